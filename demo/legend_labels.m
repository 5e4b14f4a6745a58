% labels = legend_labels (label, ...): the labels padded to one width, so that the legends the
% demos put beside stacked panels take the same room and the panels keep a common time axis.
function labels = legend_labels (varargin)
  labels = cellfun (@(s) sprintf ('%-16s', s), varargin, 'UniformOutput', false);
end
