function [h, f] = biorthogonal_filter (name)
% Symmetric biorthogonal wavelet filter pair by name: CDF 5/3, 9/7 and the spline pairs.
%
%   [h, f] = biorthogonal_filter (name)
%   names = biorthogonal_filter ()
%
%   Returns the analysis low-pass filter h and its dual f of the pair called name,
%   in the form symmetric_decompose and symmetric_reconstruct take: odd lengths,
%   centred (the middle tap is the centre), no padding zeros. Given in this order to
%   both, the pair reconstructs the signal exactly (up to rounding). Each filter is
%   symmetric and sums to sqrt (2); each tap is the double nearest the exact value.
%
%   Input
%     name  a string, PyWavelets' and MATLAB's name of the pair, "biorA.B":
%             name        taps of h, f   zeros at pi of h, f
%             "bior2.2"      5, 3           2, 2       (CDF 5/3)
%             "bior2.4"      9, 3           4, 2
%             "bior2.6"     13, 3           6, 2
%             "bior2.8"     17, 3           8, 2
%             "bior4.4"      9, 7           4, 4       (CDF 9/7)
%             "bior5.5"      9, 11          4, 6
%             "bior6.8"     17, 11          8, 6
%             "rbioA.B"     the pair biorA.B reversed: its f as h, its h as f
%           f has A zeros at pi, so the analysis wavelet has A vanishing moments;
%           h has B, so the synthesis wavelet has B (bior5.5 is the name of its
%           table, not a count). In the bior2.B pairs f is the linear B-spline
%           [1 2 1] sqrt(2)/4.
%
%   Outputs
%     h      1 x m_h row, the analysis low-pass filter (PyWavelets' dec_lo without
%            its padding zeros).
%     f      1 x m_f row, the dual filter, also the synthesis low-pass filter
%            (PyWavelets' rec_lo without its padding zeros).
%     names  with no input: the names of the pairs, a 1 x 14 cell of strings,
%            the bior pairs in the order above, then the rbio pairs.
%
%   Example
%     [h, f] = biorthogonal_filter ("bior4.4");
%     x = cumsum (randn (1, 256));
%     wc = symmetric_decompose (x, 3, h, f);
%     max (abs (symmetric_reconstruct (wc, 3, h, f) - x)) / max (abs (x))   % a few eps
%
%   See also orthonormal_filter, symmetric_decompose, symmetric_reconstruct.
  persistent bank
  if isempty (bank)
    bank = read_bank (fullfile (fileparts (mfilename ('fullpath')), 'biorthogonal_filters.txt'));
  end
  if nargin == 0
    h = bank.names;
    return;
  end
  if isstring (name) && isscalar (name)   % MATLAB's "..." literals
    name = char (name);
  end
  if ~ischar (name) || size (name, 1) > 1
    error ('multiscale:biorthogonal_filter:type', ...
           'biorthogonal_filter: name must be a string, such as "bior4.4"');
  end
  k = find (strcmp (bank.names, name), 1);
  if isempty (k)
    error ('multiscale:biorthogonal_filter:name', ...
           'biorthogonal_filter: no filter pair named ''%s''; the pairs are %s', ...
           name, strjoin (bank.names, ', '));
  end
  h = bank.h{k};
  f = bank.f{k};
end

% The rows of read_filter_file: "name h tap tap ..." and "name f tap tap ...".
function bank = read_bank (file)
  rows = read_filter_file (file);
  bank = struct ('names', {{}}, 'h', {{}}, 'f', {{}});
  for i = 1:numel (rows)
    words = rows{i};
    k = find (strcmp (bank.names, words{1}));
    if isempty (k)
      bank.names{end+1} = words{1};
      k = numel (bank.names);
    end
    bank.(words{2}){k} = str2double (words(3:end));
  end
end

%!test
%! % Odd lengths, symmetric, sums sqrt(2); centred even shifts biorthogonal; the 5/3 pair exact.
%! names = biorthogonal_filter ();
%! bior = {"bior2.2", "bior2.4", "bior2.6", "bior2.8", "bior4.4", "bior5.5", "bior6.8"};
%! assert (names, [bior, strrep(bior, "bior", "rbio")]);
%! lengths = [5 3; 9 3; 13 3; 17 3; 9 7; 9 11; 17 11];
%! lengths = [lengths; fliplr(lengths)];
%! for k = 1:numel (names)
%!   [h, f] = biorthogonal_filter (names{k});
%!   assert ([numel(h) numel(f)], lengths(k,:));
%!   assert (h, fliplr (h));
%!   assert (f, fliplr (f));
%!   assert ([sum(h) sum(f)], sqrt ([2 2]), 1e-15);
%!   c = conv (h, fliplr (f));     % the lag between the centres is 0 at c(centre)
%!   centre = (numel (h) + numel (f)) / 2;
%!   first = 2 - mod (centre, 2);
%!   expected = zeros (1, numel (first:2:numel (c)));
%!   expected((centre - first) / 2 + 1) = 1;
%!   assert (c(first:2:end), expected, 1e-15);
%! endfor
%! [h, f] = biorthogonal_filter ("bior2.2");
%! assert (h, [-1 2 6 2 -1] * sqrt (2) / 8, eps);
%! assert (f, [1 2 1] * sqrt (2) / 4, eps);
%! [hr, fr] = biorthogonal_filter ("rbio2.2");
%! assert ({hr, fr}, {f, h});

%!test
%! % Every pair reconstructs through the plug-ins at every level, also with filters longer
%! % than the coarsest signal, and for matrices column by column.
%! x = [sin(1:32)' + (1:32)'/8, cos((1:32)'/3)];
%! for name = biorthogonal_filter ()
%!   [h, f] = biorthogonal_filter (name{1});
%!   for L = 0:4
%!     wc = symmetric_decompose (x, L, h, f);
%!     assert (symmetric_reconstruct (wc, L, h, f), x, 1e-13);
%!   endfor
%! endfor

%!test
%! % A program can tell the two refusals apart by identifier.
%! cases = {@() biorthogonal_filter ("bior3.3"), "name"; @() biorthogonal_filter (8), "type"; @() biorthogonal_filter ({"haar"}), "type"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "");
%!   try
%!     cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:biorthogonal_filter:" cases{k, 2}]);
%! endfor
%!error <no filter pair named 'bior3.3'; the pairs are bior2.2, bior2.4, .*bior6.8, rbio2.2, .*rbio6.8> biorthogonal_filter ("bior3.3")
%!error <no filter pair named 'rbio1.1'> biorthogonal_filter ("rbio1.1")
%!error <name must be a string> biorthogonal_filter ({"bior2.2"})
