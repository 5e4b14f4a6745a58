function rows = read_filter_file (file)
% rows = read_filter_file (file): the lines of a filter file of filters/ (orthonormal_filters.txt,
% biorthogonal_filters.txt), each as a cell of its words; blank lines and comment lines (a "#"
% first) are left out. Shared by orthonormal_filter and biorthogonal_filter. For internal use.
  lines = regexp (fileread (file), '\r?\n', 'split');
  rows = {};
  for i = 1:numel (lines)
    line = strtrim (lines{i});
    if ~isempty (line) && line(1) ~= '#'
      rows{end+1} = strsplit (line);
    end
  end
end
