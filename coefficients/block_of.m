% [...] = block_of (setter, getter, ...): the getter's outputs for the remaining inputs, with its
% refusals renamed to the setter, so a set_* call reports its own name and identifier.
function varargout = block_of (setter, getter, varargin)
  try
    [varargout{1:nargout}] = feval (getter, varargin{:});
  catch err
    error (strrep (err.identifier, [':' getter ':'], [':' setter ':']), '%s', ...
           regexprep (err.message, ['^' getter ':'], [setter ':']));
  end
end
