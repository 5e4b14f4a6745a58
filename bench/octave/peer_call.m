% handle = peer_call (f, a) or peer_call (f, a, b): f (a) or f (a, b) behind as many handles as
% plugin_calls puts before a plug-in, so that short calls compare what the functions do and not
% how they are reached (an extra anonymous function costs about 5 us a call).
function handle = peer_call (f, varargin)
  if (numel (varargin) == 1)
    a = varargin{1};
    call = @(g, t) g (a);
  else
    [a, b] = varargin{:};
    call = @(g, t) g (a, b);
  end
  handle = @() call (f, []);
end
