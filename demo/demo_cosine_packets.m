## demo_cosine_packets (outdir): a best local cosine basis against the plain DCT-IV.
##
## 1024 samples: a low tone in the first quarter, a high one in the second, a chirp in the second
## half. cospacket_decompose builds the table to depth 6; a bottom-up search keeps, block by
## block, the parent or its two children, whichever has the smaller l1 norm (the usual sparsity
## cost). Keeping the largest 3% of coefficients, cospacket_reconstruct rebuilds the signal from
## the best basis, and cosine_type4 from the DCT-IV; the errors are printed. Writes
## cosine_packets.png (signal, both approximations).
function demo_cosine_packets (outdir)
  n = 1024;
  D = 6;
  t = ((1:n) - 0.5) / n;
  x = zeros (1, n);
  x(1:256) = sin (2 * pi * 20 * t(1:256));
  x(257:512) = sin (2 * pi * 180 * t(257:512));
  x(513:n) = sin (2 * pi * 200 * t(513:n) .^ 2);   # 200 .. 400 cycles per unit
  x = x .* (0.5 - 0.5 * cos (2 * pi * t));        # soft start and end

  T = cospacket_decompose (x, D, []);
  ## best(d+1, b+1): cost of the best basis below block b of level d, chosen(d+1, b+1): kept whole.
  cost = @(v) sum (abs (v));
  best = zeros (D + 1, 2^D);
  keep = false (D + 1, 2^D);
  for d = D:-1:0
    L = n / 2^d;
    for b = 0:2^d-1
      own = cost (T(b*L+1:(b+1)*L, d+1));
      if (d == D || own <= best(d+2, 2*b+1) + best(d+2, 2*b+2))
        best(d+1, b+1) = own;
        keep(d+1, b+1) = true;
      else
        best(d+1, b+1) = best(d+2, 2*b+1) + best(d+2, 2*b+2);
      endif
    endfor
  endfor
  ## Walk down from the root: a kept block ends its branch.
  B = zeros (n, D + 1);
  stack = [0 0];
  tiles = {};
  while (! isempty (stack))
    d = stack(end, 1); b = stack(end, 2); stack(end, :) = [];
    if (keep(d+1, b+1))
      L = n / 2^d;
      B(b*L+1:(b+1)*L, d+1) = T(b*L+1:(b+1)*L, d+1);
      tiles{end+1} = sprintf ("%d:%d", d, b);
    else
      stack = [stack; d+1, 2*b+1; d+1, 2*b];
    endif
  endwhile
  assert (cospacket_reconstruct (B), x, 1e-12);

  m = round (0.03 * n);
  truncate = @(c) c .* (abs (c) >= max (sort (abs (c(:)), "descend")(m), eps));
  from_basis = cospacket_reconstruct (truncate (B));
  from_dct = cosine_type4 (truncate (cosine_type4 (x')))';
  relerr = @(y) norm (y - x) / norm (x);
  printf ("  best basis: %d blocks (level:block) %s\n", numel (tiles), strjoin (tiles, " "));
  printf ("  l1 cost: DCT-IV %.1f, best basis %.1f\n", cost (T(:, 1)), best(1, 1));
  printf ("  largest %d coefficients: relative error DCT-IV %.4f, best basis %.4f\n", m, ...
          relerr (from_dct), relerr (from_basis));

  figure ("visible", "off", "position", [0 0 900 720]);
  subplot (3, 1, 1); plot (t, x); title ("two tones and a chirp, n = 1024"); axis tight;
  subplot (3, 1, 2); plot (t, from_dct);
  title (sprintf ("largest %d DCT-IV coefficients", m)); axis tight;
  subplot (3, 1, 3); plot (t, from_basis);
  title (sprintf ("largest %d coefficients of the best local cosine basis", m)); axis tight;
  file = fullfile (outdir, "cosine_packets.png");
  print (file, "-dpngcairo", "-r96");
  close all;
  printf ("  wrote %s\n", file);
endfunction
