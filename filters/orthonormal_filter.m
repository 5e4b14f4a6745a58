function h = orthonormal_filter (name)
% Orthonormal wavelet low-pass filter by name: haar or daub4 .. daub20.
%
%   h = orthonormal_filter (name)
%   names = orthonormal_filter ()
%
%   Returns the filter called name as a row vector: "haar" (2 taps) or "daubN"
%   with N = 4, 6, ..., 20 taps (Daubechies' extremal-phase filters, N/2
%   vanishing moments). The taps are read from orthonormal_filters.txt beside
%   this file. Without an input it lists the names in a cell array.
%
%   The taps sum to sqrt(2) and their squares to 1. daubN equals PyWavelets'
%   pywt.Wavelet ("db" + N/2).rec_lo to within a few units in the last place
%   (daub8 is db4).
%
%   Example
%     h = orthonormal_filter ("daub4")
%     % h = 0.4830  0.8365  0.2241  -0.1294
%
%   See also ortho_decompose, planar_decompose, stationary_decompose,
%   packet_decompose.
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

%!test
%! % Every filter is orthonormal: unit energy, sum sqrt(2), orthogonal to its even shifts.
%! names = orthonormal_filter ();
%! assert (names(1:2), {"haar", "daub4"});
%! for k = 1:numel (names)
%!   h = orthonormal_filter (names{k});
%!   m = numel (h);
%!   assert (sum (h), sqrt (2), 1e-12);
%!   for shift = 0:2:m-2
%!     assert (h(1:m-shift) * h(1+shift:m)', double (shift == 0), 1e-12);
%!   endfor
%! endfor
%!test
%! % pywt.Wavelet ("db2").rec_lo
%! assert (orthonormal_filter ("daub4"), [0.48296291314453416 0.83651630373780794 ...
%!         0.22414386804201339 -0.12940952255126037], 1e-15);
%!error <no filter named 'daub5'> orthonormal_filter ("daub5")
