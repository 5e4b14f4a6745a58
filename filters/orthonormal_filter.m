## h = orthonormal_filter (name)
##
## The orthonormal low-pass filter called name, as a row vector: "haar" (2 taps) or "daubN"
## with N = 4, 6, ..., 20 taps (Daubechies' extremal-phase filters, N/2 vanishing moments).
## The taps are read from orthonormal_filters.txt beside this file.
##
## names = orthonormal_filter () lists the names in a cell array.
function h = orthonormal_filter (name)
  file = fullfile (fileparts (mfilename ("fullpath")), "orthonormal_filters.txt");
  text = fileread (file);
  lines = strsplit (text, "\n");
  names = {};
  for i = 1:numel (lines)
    line = strtrim (lines{i});
    if (isempty (line) || line(1) == "#")
      continue;
    endif
    words = strsplit (line);
    if (nargin == 0)
      names{end+1} = words{1};
    elseif (strcmp (words{1}, name))
      h = str2double (words(2:end));
      return;
    endif
  endfor
  if (nargin == 0)
    h = names;
  else
    error ("orthonormal_filter: no filter named '%s'", name);
  endif
endfunction
