function [h, outline] = plot_tiling (coefficients, layout, kind)
% Time-frequency tiling of a basis, each tile shaded by the energy of its coefficient.
%
%   plot_tiling (pruned, blocks, "packets")
%   plot_tiling (pruned, blocks, "cosine")
%   plot_tiling (wc, L, "wavelet")
%   plot_tiling (pruned, blocks, "planar_packets")
%   [h, outline] = plot_tiling (...)
%
% Every coefficient of an orthonormal basis of n = 2^J samples owns one rectangle of area 1/n
% in the time-frequency plane, time t and frequency f both running from 0 to 1 (f = 1 is the
% Nyquist frequency); the rectangles of a basis tile the plane once.
%   "packets"  a wavelet packet basis: pruned and blocks as best_basis returns them for a
%              packet_decompose table. Coefficient k (from 0) of block b of level d covers
%              t in [k 2^d, (k+1) 2^d] / n and f in [b, b+1] / 2^d (blocks are in sequency
%              order, so b counts up in frequency).
%   "cosine"   a cosine packet basis of cospacket_decompose: coefficient k of block b of level
%              d, with m = n / 2^d, covers t in [b, b+1] / 2^d and f in [k, k+1] / m.
%   "wavelet"  the wavelet basis of ortho_decompose down to level L: detail k of level j covers
%              t in [k, k+1] / 2^j and f in [1, 2] 2^j / n; coarse k covers t in [k, k+1] / 2^L
%              and f in [0, 2^L / n].
%   "planar_packets"  a two-dimensional wavelet packet basis: pruned and blocks as best_basis
%              returns them for a planar_packet_decompose table (n x n*(D+1), or a
%              rectangle's R x C x (D+1)). The picture is the frequency
%              plane instead: subband (i, j) of level d covers horizontal frequencies (along the
%              rows) [j, j+1] / 2^d and vertical ones (down the columns) [i, i+1] / 2^d, drawn
%              with the vertical axis downwards so the tiles sit as the subbands do in the
%              table; one tile per subband, shaded by its mean energy per coefficient.
% For packets and cosine packets, the blocks (any order) must cover every row of the table once,
% as a basis does, and for planar packets every pixel; any other list is refused. The three are drawn in the same frame, so bases of
% different kinds compare side by side. A tile is black for the largest energy and fades to white four decades below it. Grey lines
% outline every block (the region of a packet block or of a wavelet level) and every tile wide
% and tall enough to be seen (both sides at least 1/128). Draws into the current axes and
% returns the tiles' patch handle and the outlines' line handle.
%
% Example:
%   graphics_toolkit ("gnuplot");                 % headless
%   figure ("visible", "off");
%   t = (0:511) / 512;
%   [pruned, blocks] = best_basis (cospacket_decompose (cos (2*pi*40*t.^2), 5, []), "entropy");
%   plot_tiling (pruned, blocks, "cosine");
%   print ("chirp_tiling.png", "-dpngcairo");          % -dpng needs Ghostscript
%
% See also: best_basis, plot_coefficients, packet_decompose, cospacket_decompose.
  if (nargin ~= 3)
    error ('multiscale:plot_tiling:nargin', ...
           ['plot_tiling: wrong number of inputs (%d); the call is ' ...
            'plot_tiling (pruned, blocks, "packets") or ' ...
            'plot_tiling (pruned, blocks, "cosine") or ' ...
            'plot_tiling (wc, L, "wavelet")'], nargin);
  end
  [t0, t1, f0, f1, c, regions] = tiles (coefficients, layout, kind);
  energy = c .^ 2;
  top = max (energy);
  if (top == 0)
    shade = zeros (size (energy));
  else
    shade = max (0, 1 + log10 (max (energy, realmin) / top) / 4);
  end
  X = [t0; t1; t1; t0];
  Y = [f0; f0; f1; f1];
  h = patch (X, Y, 1 - shade(:)', 'edgecolor', 'none');
  visible = min (t1 - t0, f1 - f0) >= 1 / 128;
  boxes = [regions; [t0(visible); t1(visible); f0(visible); f1(visible)]'];
  bx = [boxes(:, [1 2 2 1 1]), NaN(size (boxes, 1), 1)]';
  by = [boxes(:, [3 3 4 4 3]), NaN(size (boxes, 1), 1)]';
  hold_state = ishold ();
  hold on;
  outline = plot (bx(:), by(:), '-', 'color', [0.6 0.6 0.6], 'linewidth', 0.5);
  if (~ hold_state)
    hold off;
  end
  colormap (gray (64));
  caxis ([0 1]);
  axis ([0 1 0 1]);
  if (strcmp (kind, 'planar_packets'))
    set (gca (), 'ydir', 'reverse');
    xlabel ('horizontal frequency, along the rows (1 = Nyquist)');
    ylabel ('vertical frequency, down the columns');
  else
    xlabel ('time t');
    ylabel ('frequency f (1 = Nyquist)');
  end
end

% The rectangles of every coefficient of the basis as rows: times t0 .. t1, frequencies f0 .. f1
% and the coefficient c; regions holds one row [t0 t1 f0 f1] per block or wavelet level.
function [t0, t1, f0, f1, c, regions] = tiles (coefficients, layout, kind)
  if (~ (isnumeric (coefficients) && isreal (coefficients)))
    error ('multiscale:plot_tiling:type', 'plot_tiling: requires real coefficients');
  end
  if (~ isnumeric (layout))
    error ('multiscale:plot_tiling:type', ...
           'plot_tiling: requires a numeric blocks list or level L');
  end
  if (~ ischar (kind))
    kind = '';                                  % refused below as any other kind
  end
  coefficients = double (coefficients);
  layout = double (layout);
  switch (kind)
    case 'wavelet'
      wc = coefficients(:)';
      n = numel (wc);
      J = log2 (n);
      L = layout;
      if (n < 1 || J ~= round (J) || ~ (isscalar (L) && L == round (L) && L >= 0 && L <= J))
        error ('multiscale:plot_tiling:layout', ...
               'plot_tiling: requires n = 2^J coefficients and 0 <= L <= J');
      end
      k = 0:2^L-1;
      t0 = k / 2^L; t1 = (k + 1) / 2^L; f0 = zeros (size (k)); f1 = repmat (2^L / n, size (k));
      regions = [0 1 0 2^L/n];
      for j = L:J-1
        regions(end+1, :) = [0 1 2^j/n 2^(j+1)/n];
        k = 0:2^j-1;
        t0 = [t0, k / 2^j]; t1 = [t1, (k + 1) / 2^j];
        f0 = [f0, repmat(2^j / n, size (k))]; f1 = [f1, repmat(2^(j+1) / n, size (k))];
      end
      c = wc;
    case {'packets', 'cosine'}
      n = size (coefficients, 1);
      if (~ ismatrix (coefficients) || n < 1 || n ~= 2 ^ round (log2 (n)) ...
          || size (coefficients, 2) < 1)
        error ('multiscale:plot_tiling:length', ...
               'plot_tiling: requires a table of n = 2^J rows and D+1 columns');
      end
      blocks = layout;
      if (~ is_basis (blocks, n, size (coefficients, 2) - 1))
        error ('multiscale:plot_tiling:layout', ...
               ['plot_tiling: requires the blocks list of best_basis for the table: ' ...
                '(level, block) rows that cover every row of the table once']);
      end
      t0 = [];
      t1 = [];
      f0 = [];
      f1 = [];
      c = [];
      regions = zeros (size (blocks, 1), 4);
      for i = 1:size (blocks, 1)
        d = blocks(i, 1);
        b = blocks(i, 2);
        [values, ~, ~] = packet_block (coefficients, d, b);
        m = n / 2^d;
        k = 0:m-1;
        if (strcmp (kind, 'packets'))
          t0 = [t0, k * 2^d / n]; t1 = [t1, (k + 1) * 2^d / n];
          f0 = [f0, repmat(b / 2^d, 1, m)]; f1 = [f1, repmat((b + 1) / 2^d, 1, m)];
          regions(i, :) = [0 1 b/2^d (b+1)/2^d];
        else
          t0 = [t0, repmat(b / 2^d, 1, m)]; t1 = [t1, repmat((b + 1) / 2^d, 1, m)];
          f0 = [f0, k / m]; f1 = [f1, (k + 1) / m];
          regions(i, :) = [b/2^d (b+1)/2^d 0 1];
        end
        c = [c, values(:)'];
      end
    case 'planar_packets'
      if (ndims (coefficients) == 3)
        % A rectangle's table, R x C x (D+1): the same subbands of the frequency plane.
        [R, C, planes] = size (coefficients);
        if (R ~= 2 ^ round (log2 (R)) || C ~= 2 ^ round (log2 (C)))
          error ('multiscale:plot_tiling:length', ...
                 'plot_tiling: requires a table of R x C x (D+1) with R and C powers of two');
        end
        n = min (R, C);
      else
        [n, columns] = size (coefficients);
        if (~ ismatrix (coefficients) || n < 1 || n ~= 2 ^ round (log2 (n)) || columns < n ...
            || mod (columns, n) ~= 0)
          error ('multiscale:plot_tiling:length', ...
                 'plot_tiling: requires a table of n = 2^J rows and n*(D+1) columns');
        end
        planes = columns / n;
      end
      blocks = layout;
      if (~ is_planar_basis (blocks, n, planes - 1))
        error ('multiscale:plot_tiling:layout', ...
               ['plot_tiling: requires the blocks list of best_basis for the table: ' ...
                '(level, block row, block column) rows that cover every pixel once']);
      end
      d = blocks(:, 1)';
      i = blocks(:, 2)';
      j = blocks(:, 3)';
      t0 = j ./ 2 .^ d;  t1 = (j + 1) ./ 2 .^ d;
      f0 = i ./ 2 .^ d;  f1 = (i + 1) ./ 2 .^ d;
      c = zeros (size (d));
      for k = 1:numel (d)
        values = planar_packet_block (coefficients, d(k), i(k), j(k));
        c(k) = sqrt (mean (values(:) .^ 2));
      end
      regions = [t0; t1; f0; f1]';
    otherwise
      error ('multiscale:plot_tiling:option', ...
             'plot_tiling: kind must be "packets", "cosine", "wavelet" or "planar_packets"');
  end
end

% Whether the (level, block) rows of blocks form a basis of a table of n rows and depth D: each
% level d is an integer from 0 to D, each block b an integer from 0 to 2^d - 1, and the rows
% b n/2^d .. (b+1) n/2^d - 1 of the blocks, in any order, cover 0 .. n-1 once (no gap, no
% overlap, no block twice).
function yes = is_basis (blocks, n, D)
  yes = false;
  if (~ (ismatrix (blocks) && size (blocks, 2) == 2 && size (blocks, 1) >= 1 ...
         && all (isfinite (blocks(:))) && all (blocks(:) == round (blocks(:)))))
    return;
  end
  d = blocks(:, 1);
  b = blocks(:, 2);
  if (any (d < 0 | d > min (D, log2 (n)) | b < 0 | b >= 2 .^ d))
    return;
  end
  first = b .* n ./ 2 .^ d;
  [first, order] = sort (first);
  last = first + n ./ 2 .^ d(order);
  yes = first(1) == 0 && last(end) == n && all (first(2:end) == last(1:end-1));
end

% Whether the (level, block row, block column) rows of blocks form a basis of a two-dimensional
% table of n x n images (n the shorter side of a rectangle) and depth D: integer levels 0 .. D, block rows and columns 0 .. 2^d - 1,
% whose squares cover the 2^D x 2^D grid of the deepest subbands once.
function yes = is_planar_basis (blocks, n, D)
  yes = false;
  if (~ (ismatrix (blocks) && size (blocks, 2) == 3 && size (blocks, 1) >= 1 ...
         && all (isfinite (blocks(:))) && all (blocks(:) == round (blocks(:)))))
    return;
  end
  d = blocks(:, 1);
  if (any (d < 0 | d > min (D, log2 (n)) | any (blocks(:, 2:3) < 0, 2) ...
           | any (blocks(:, 2:3) >= 2 .^ d, 2)))
    return;
  end
  D = max (d);
  covered = zeros (2^D);
  for k = 1:numel (d)
    s = 2^(D - d(k));
    r = blocks(k, 2) * s + (1:s);
    c = blocks(k, 3) * s + (1:s);
    covered(r, c) = covered(r, c) + 1;
  end
  yes = all (covered(:) == 1);
end

%!function area = tiled_area (h)
%!  x = get (h, "xdata");
%!  y = get (h, "ydata");
%!  area = sum ((x(2, :) - x(1, :)) .* (y(3, :) - y(1, :)));
%!endfunction

%!test
%! ## Every kind tiles the unit square with n tiles of area 1/n, and shades the largest black.
%! warning ("off", "Octave:gnuplot-graphics");
%! graphics_toolkit ("gnuplot");
%! f = figure ("visible", "off");
%! unwind_protect
%!   n = 64;
%!   x = cos (2 * pi * 5 * (0:n-1) / n);
%!   h = orthonormal_filter ("daub4");
%!   [P, B] = best_basis (packet_decompose (x, 4, h), "entropy");
%!   p = plot_tiling (P, B, "packets");
%!   assert (columns (get (p, "xdata")), n);
%!   assert (tiled_area (p), 1, 1e-12);
%!   [C, B] = best_basis (cospacket_decompose (x, 3, []), "lp", 1);
%!   p = plot_tiling (C, B, "cosine");
%!   assert (tiled_area (p), 1, 1e-12);
%!   wc = ortho_decompose (x, 2, h);
%!   p = plot_tiling (wc, 2, "wavelet");
%!   assert (tiled_area (p), 1, 1e-12);
%!   [~, biggest] = max (abs (wc));
%!   assert (get (p, "cdata")(biggest), 0);
%! unwind_protect_cleanup
%!   close (f);
%! end_unwind_protect

%!test
%! ## A wavelet packet tile sits at its block's frequency band; a cosine packet tile at its
%! ## block's time.
%! warning ("off", "Octave:gnuplot-graphics");
%! graphics_toolkit ("gnuplot");
%! f = figure ("visible", "off");
%! unwind_protect
%!   P = zeros (8, 3);
%!   P(3:4, 3) = [1; 2];                          # block 1 of level 2
%!   P(5:8, 2) = [0; 0; 3; 0];                    # block 1 of level 1
%!   P(1:2, 3) = [4; 0];                          # block 0 of level 2
%!   B = [2 0; 2 1; 1 1];
%!   p = plot_tiling (P, B, "packets");
%!   y = get (p, "ydata");
%!   x = get (p, "xdata");
%!   assert (y(1, :), [0 0 1/4 1/4 1/2 1/2 1/2 1/2]);
%!   assert (x(1, :), [0 1/2 0 1/2 0 1/4 1/2 3/4]);
%!   p = plot_tiling (P, B, "cosine");
%!   assert (get (p, "xdata")(1, :), [0 0 1/4 1/4 1/2 1/2 1/2 1/2]);
%!   assert (get (p, "ydata")(1, :), [0 1/2 0 1/2 0 1/4 1/2 3/4]);
%! unwind_protect_cleanup
%!   close (f);
%! end_unwind_protect
%!error <requires the blocks list> plot_tiling (zeros (8, 3), [2 0; 2 1], "packets")
%!test
%! % Lists that are not a basis of the table are refused, whatever their sizes add up to; a
%! % basis in any order is drawn.
%! warning ("off", "Octave:gnuplot-graphics");
%! graphics_toolkit ("gnuplot");
%! f = figure ("visible", "off");
%! unwind_protect
%!   T = zeros (8, 3);
%!   refused = {[1 0; 1 0], "a block twice";
%!              [1 0; 2 0; 2 1], "overlapping blocks";
%!              [2 0; 2 0; 1 1], "a duplicate where a block is missing";
%!              [1 0; 1 2], "a block beyond its level";
%!              [3 0; 3 1; 2 1; 1 1], "a level deeper than the table";
%!              [1 0; 1.5 1], "a level that is not an integer";
%!              [1 0; 1 -1], "a negative block";
%!              [0 NaN], "NaN";
%!              zeros(0, 2), "no blocks";
%!              [1 0 1 1], "not two columns"};
%!   for k = 1:rows (refused)
%!     for kind = {"packets", "cosine"}
%!       err = struct ("identifier", "");
%!       try
%!         plot_tiling (T, refused{k, 1}, kind{1});
%!       catch err
%!       end
%!       assert (strcmp (err.identifier, "multiscale:plot_tiling:layout"), [refused{k, 2} ": " err.identifier]);
%!     endfor
%!   endfor
%!   p = plot_tiling (T, [1 1; 2 1; 2 0], "packets");
%!   assert (columns (get (p, "xdata")), 8);
%! unwind_protect_cleanup
%!   close (f);
%! end_unwind_protect
%!test
%! % Wrong types under the function's own identifiers.
%! cases = {{zeros(8, 3), {[0 0]}, "packets"}, "type"; {zeros(8, 3), "00", "cosine"}, "type";
%!          {"abcdefgh", 2, "wavelet"}, "type"; {1:8, "2", "wavelet"}, "type";
%!          {zeros(8, 3), [0 0], 5}, "option"; {zeros(8, 3), [0 0], {"packets"}}, "option";
%!          {zeros(6, 3), [0 0], "packets"}, "length"; {zeros(8, 0), [0 0], "cosine"}, "length"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "");
%!   try
%!     plot_tiling (cases{k, 1}{:});
%!   catch err
%!   end
%!   assert (strcmp (err.identifier, ["multiscale:plot_tiling:" cases{k, 2}]), [sprintf("case %d", k) ": " err.identifier]);
%! endfor
%!test
%! % A two-dimensional basis tiles the frequency plane, one tile per subband where the subband
%! % sits in its plane; lists that are not a basis of the table are refused.
%! warning ("off", "Octave:gnuplot-graphics");
%! graphics_toolkit ("gnuplot");
%! f = figure ("visible", "off");
%! unwind_protect
%!   x = cos (2 * pi * 0.4 * (0:15))' * ones (1, 16);     # a tone down the columns
%!   [P, B] = best_basis (planar_packet_decompose (x, 3, orthonormal_filter ("daub8")), "entropy");
%!   p = plot_tiling (P, B, "planar_packets");
%!   assert (columns (get (p, "xdata")), rows (B));
%!   assert (tiled_area (p), 1, 1e-12);
%!   assert (get (gca (), "ydir"), "reverse");
%!   T = zeros (4, 12);
%!   p = plot_tiling (T, [1 0 0; 1 0 1; 2 2 0; 2 2 1; 2 3 0; 2 3 1; 1 1 1], "planar_packets");
%!   assert (get (p, "xdata")(1, :), [0 1/2 0 1/4 0 1/4 1/2]);
%!   assert (get (p, "ydata")(1, :), [0 0 1/2 1/2 3/4 3/4 1/2]);
%!   refused = {[1 0 0; 1 0 1; 1 1 0], "a quarter missing";
%!              [0 0 0; 1 0 0], "overlapping subbands";
%!              [3 0 0], "a level deeper than the table";
%!              [1 0 2; 1 0 0; 1 1 0; 1 1 1], "a block column beyond its level";
%!              [1 0; 1 1], "not three columns"};
%!   for k = 1:rows (refused)
%!     err = struct ("identifier", "");
%!     try
%!       plot_tiling (T, refused{k, 1}, "planar_packets");
%!     catch err
%!     end
%!     assert (strcmp (err.identifier, "multiscale:plot_tiling:layout"), [refused{k, 2} ": " err.identifier]);
%!   end
%! unwind_protect_cleanup
%!   close (f);
%! end_unwind_protect
%!error <requires a table of n = 2\^J rows and n\*\(D\+1\) columns> plot_tiling (zeros (4, 6), [0 0 0], "planar_packets")
%!error <kind must be> plot_tiling (zeros (8, 3), [0 0], "fourier")
%!error <requires n = 2\^J coefficients> plot_tiling (1:8, 4, "wavelet")
%!error id=multiscale:plot_tiling:nargin plot_tiling ()
%!test
%! % A rectangle's table: its basis tiles the frequency plane once, as a square's does.
%! warning ("off", "Octave:gnuplot-graphics");
%! graphics_toolkit ("gnuplot");
%! f = figure ("visible", "off");
%! unwind_protect
%!   x = reshape (sin ((1:512) .^ 1.3 / 40), 16, 32);
%!   [P, B] = best_basis (planar_packet_decompose (x, 3, orthonormal_filter ("daub4")), "entropy");
%!   p = plot_tiling (P, B, "planar_packets");
%!   assert (tiled_area (p), 1, 1e-12);
%! unwind_protect_cleanup
%!   close (f);
%! end_unwind_protect
%!error <R x C x \(D\+1\) with R and C powers of two> plot_tiling (zeros (4, 6, 2), [0 0 0], "planar_packets")
