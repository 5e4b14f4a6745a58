function [h, aliases] = orthonormal_filter (name)
% Orthonormal wavelet low-pass filter by name: Haar, Daubechies, Symmlets, Coiflets, Meyer.
%
%   h = orthonormal_filter (name)
%   [names, aliases] = orthonormal_filter ()
%
%   Returns the taps of the orthonormal low-pass filter called name, for the
%   orthogonal transforms (ortho_decompose, planar_decompose, stationary_decompose,
%   packet_decompose, ...). Even shifts of h are orthonormal and sum (h) = sqrt (2);
%   each tap is the double nearest the exact value.
%
%   Input
%     name  a string: a filter named by its number of taps, or an alias that counts
%           vanishing moments:
%             "haar"                         2 taps                 alias "db1"
%             "daubN",    N = 4, 6, .., 76   Daubechies, extremal phase, N/2 vanishing
%                                            moments                alias "db<N/2>"
%             "symmletN", N = 4, 6, .., 40   least-asymmetric Daubechies, N/2 vanishing
%                                            moments                alias "sym<N/2>"
%                                            (symmlet4 and symmlet6 are daub4 and daub6)
%             "coifletN", N = 6, 12, .., 102 Coiflet, N/3 vanishing moments, scaling
%                                            moments 1 .. N/3 vanish about h(N/3+1)
%                                                                   alias "coif<N/6>"
%             "meyer62"                      the discrete Meyer table, 62 taps,
%                                            orthonormal only to 2.2e-3; alias "dmey"
%           The names by taps and the aliases use different prefixes, so no name
%           means two filters ("sym4" is "symmlet8", "symmlet4" is "sym2").
%
%   Outputs
%     h        1 x N row of taps h(1) .. h(N), the form every orthogonal plug-in
%              takes (each derives its high-pass filter from it).
%     names    with no input: the filter names, a 1 x 75 cell of strings, in the
%              order above.
%     aliases  with no input: the alias of each name, a cell of the same size.
%
%   The aliases and their taps agree with PyWavelets' dbK, symK, coifK and dmey
%   (its rec_lo): db, coif and dmey to 1e-16, sym to its own accuracy of about 1e-11.
%
%   Example
%     h = orthonormal_filter ("db2")     % the same as orthonormal_filter ("daub4")
%     % h = 0.4830  0.8365  0.2241  -0.1294
%     wc = ortho_decompose (randn (1, 64), 2, orthonormal_filter ("symmlet8"));
%
%   See also biorthogonal_filter, ortho_decompose, ortho_reconstruct.
  persistent bank
  if isempty (bank)
    bank = read_bank (fullfile (fileparts (mfilename ('fullpath')), 'orthonormal_filters.txt'));
  end
  if nargin == 0
    h = bank.names;
    aliases = bank.aliases;
    return;
  end
  if isstring (name) && isscalar (name)   % MATLAB's "..." literals
    name = char (name);
  end
  if ~ischar (name) || size (name, 1) > 1
    error ('multiscale:orthonormal_filter:type', ...
           'orthonormal_filter: name must be a string, such as "daub8" or "db4"');
  end
  k = find (strcmp (bank.names, name) | strcmp (bank.aliases, name), 1);
  if isempty (k)
    error ('multiscale:orthonormal_filter:name', ...
           'orthonormal_filter: no filter named ''%s''; the filters are %s; their aliases are %s', ...
           name, strjoin (bank.names, ', '), strjoin (bank.aliases, ', '));
  end
  h = bank.taps{k};
end

% The rows of read_filter_file: "name tap tap ..." and "alias = name".
function bank = read_bank (file)
  rows = read_filter_file (file);
  bank = struct ('names', {{}}, 'aliases', {{}}, 'taps', {{}});
  for i = 1:numel (rows)
    words = rows{i};
    if numel (words) == 3 && strcmp (words{2}, '=')
      bank.aliases{strcmp (bank.names, words{3})} = words{1};
    else
      bank.names{end+1} = words{1};
      bank.aliases{end+1} = '';
      bank.taps{end+1} = str2double (words(2:end));
    end
  end
end

%!test
%! % Each family by taps and by vanishing moments; the names listed come back as filters.
%! [names, aliases] = orthonormal_filter ();
%! assert (numel (names), 75);
%! assert (size (aliases), size (names));
%! cases = {"haar", "db1", 2; "daub4", "db2", 4; "daub40", "db20", 40; "daub64", "db32", 64;
%!          "daub76", "db38", 76; "symmlet4", "sym2", 4; "symmlet6", "sym3", 6;
%!          "symmlet8", "sym4", 8; "symmlet40", "sym20", 40; "coiflet6", "coif1", 6;
%!          "coiflet30", "coif5", 30; "coiflet36", "coif6", 36; "coiflet102", "coif17", 102;
%!          "meyer62", "dmey", 62};
%! for k = 1:rows (cases)
%!   h = orthonormal_filter (cases{k,1});
%!   assert (size (h), [1 cases{k,3}]);
%!   assert (orthonormal_filter (cases{k,2}), h);
%!   assert (aliases{strcmp (names, cases{k,1})}, cases{k,2});
%! endfor
%! assert (orthonormal_filter ("haar"), [1 1] / sqrt (2), eps);
%! r = sqrt (3);
%! assert (orthonormal_filter ("daub4"), [1+r, 3+r, 3-r, 1-r] / (4*sqrt (2)), eps);
%! % the shortest Symmlets are the Daubechies filters of their length
%! assert (orthonormal_filter ("sym2"), orthonormal_filter ("db2"));
%! assert (orthonormal_filter ("sym3"), orthonormal_filter ("db3"));

%!test
%! % Every filter is orthonormal and sums to sqrt(2); its high-pass filter has as many
%! % vanishing moments as its alias counts (Coiflets twice that), and not one more. The
%! % Meyer table is orthonormal only to 2.2e-3 and has no vanishing moments to count.
%! [names, aliases] = orthonormal_filter ();
%! for k = 1:numel (names)
%!   h = orthonormal_filter (names{k});
%!   m = numel (h);
%!   c = conv (h, fliplr (h));
%!   if (strcmp (names{k}, "meyer62"))
%!     assert (c(m:2:end), [1 zeros(1, m/2-1)], 2.5e-3);
%!     assert (sum (h), sqrt (2), 1e-15);
%!     assert (h(1:61), fliplr (h(1:61)));
%!     continue;
%!   endif
%!   % conv's sums of up to 76 products round to a few ulps
%!   assert (c(m:2:end), [1 zeros(1, m/2-1)], 4e-16 * max (1, m / 8));
%!   assert (sum (h), sqrt (2), 1e-15);
%!   vanishing = str2double (regexp (aliases{k}, '\d+', 'match', 'once'));
%!   if (strncmp (names{k}, "coif", 4))
%!     vanishing *= 2;
%!   endif
%!   % each moment relative to the sum of its terms' magnitudes
%!   t = (0:m-1)' - (m-1)/2;
%!   g = (-1) .^ (0:m-1) .* h;
%!   moment = @(p) abs (g * t .^ p) ./ (abs (g) * abs (t) .^ p);
%!   assert (moment (0:vanishing-1) < 1e-15);
%!   assert (moment (vanishing) > 1e-13);   % 2.3e-13 for db38
%! endfor

%!test
%! % Long filters on short signals reconstruct through the plug-ins.
%! x = sin (1:64) + (1:64) / 10;
%! for name = {"daub40", "symmlet40", "coiflet30", "sym9", "db38", "coif17", "sym2"}
%!   h = orthonormal_filter (name{1});
%!   assert (ortho_reconstruct (ortho_decompose (x, 0, h), 0, h), x, 1e-12);
%! endfor

%!test
%! % A program can tell the two refusals apart by identifier.
%! cases = {@() orthonormal_filter ("daub78"), "name"; @() orthonormal_filter (8), "type"; @() orthonormal_filter ({"haar"}), "type"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "");
%!   try
%!     cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:orthonormal_filter:" cases{k, 2}]);
%! endfor
%!error <no filter named 'daub78'; the filters are haar, daub4.*coiflet102, meyer62; their aliases are db1.*coif17, dmey> orthonormal_filter ("daub78")
%!error <no filter named 'symmlet2'> orthonormal_filter ("symmlet2")
%!error <no filter named 'sym1'> orthonormal_filter ("sym1")
%!error <no filter named 'coif18'> orthonormal_filter ("coif18")
%!error <no filter named 'db39'> orthonormal_filter ("db39")
%!error <name must be a string> orthonormal_filter (8)
%!error <called with too many inputs> orthonormal_filter ("daub8", "daub4")
