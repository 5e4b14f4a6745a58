function [n, J, shrink] = denoise_arguments (caller, x, L, rule, kind)
% [n, J, shrink] = denoise_arguments (caller, x, L, rule, kind): the argument checks that
% ortho_denoise and stationary_denoise share, with errors naming caller; shrink is the
% thresholding function of kind. For internal use.
  n = numel (x);
  if (! (isnumeric (x) && isreal (x) && isvector (x)) || n < 2 || n != 2 ^ round (log2 (n)))
    error (["multiscale:" caller ":length"],
           "%s: requires a signal of n = 2^J samples, J >= 1", caller);
  endif
  J = round (log2 (n));
  if (! (isscalar (L) && isreal (L) && L == round (L) && L >= 0 && L < J))
    error (["multiscale:" caller ":level"], "%s: requires 0 <= L < log2(n)", caller);
  endif
  if (! any (strcmp (rule, {"universal", "sure"})))
    error (["multiscale:" caller ":option"], "%s: rule must be \"universal\" or \"sure\"", caller);
  endif
  shrinks = struct ("soft", @soft_threshold, "hard", @hard_threshold, "garrote", @garrote_threshold);
  if (! (ischar (kind) && isfield (shrinks, kind)))
    error (["multiscale:" caller ":option"],
           "%s: kind must be \"soft\", \"hard\" or \"garrote\"", caller);
  endif
  shrink = shrinks.(kind);
endfunction
