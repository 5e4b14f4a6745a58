function [x, L, J, h, rule, sigma, shrink] = denoise_arguments (caller, x, L, h, options)
% [x, L, J, h, rule, sigma, shrink] = denoise_arguments (caller, x, L, h, options): the argument
% checks that ortho_denoise and stationary_denoise share, with errors naming caller. options
% holds what follows h, {rule, kind, sigma} or the first of them; the missing (or empty) ones
% are "universal", the kind that measured best with the rule ("hard" for "universal", "soft" for
% "sure", whose threshold is made for soft shrinkage) and [] (estimate sigma). x, h and sigma come back as double (x a row); a
% level L >= J = log2 (n) warns once and comes back as J, the level that leaves the signal
% unchanged; shrink is the thresholding function of kind. For internal use.
  given = options;
  options = {'universal', [], []};
  options(1:numel (given)) = given;
  [rule, kind, sigma] = options{:};
  if (isempty (rule))
    rule = 'universal';
  end
  if (isempty (kind) && ischar (rule) && strcmp (rule, 'sure'))
    kind = 'soft';
  elseif (isempty (kind))
    kind = 'hard';
  end
  if (~ isnumeric (x))
    error (['multiscale:' caller ':type'], '%s: requires a numeric signal x', caller);
  end
  n = numel (x);
  if (~ (isreal (x) && isvector (x)) || n < 2 || n ~= 2 ^ round (log2 (n)))
    error (['multiscale:' caller ':length'], ...
           '%s: requires a signal of n = 2^J samples, J >= 1', caller);
  end
  x = double (x(:)');
  if (~ all (isfinite (x)))
    error (['multiscale:' caller ':value'], ...
           '%s: requires finite samples; x holds NaN or Inf', caller);
  end
  J = round (log2 (n));
  if (~ isnumeric (L))
    error (['multiscale:' caller ':type'], '%s: requires a numeric level L', caller);
  end
  if (~ (isscalar (L) && isreal (L) && L == round (L) && L >= 0))
    error (['multiscale:' caller ':level'], '%s: requires an integer level L >= 0', caller);
  end
  L = double (L);
  if (L >= J)
    warning (['multiscale:' caller ':level'], ...
             '%s: L = %d >= log2(n) = %d leaves the signal unchanged', caller, L, J);
    L = J;
  end
  if (~ (isnumeric (h) && isreal (h) && isvector (h) && ~ isempty (h)))
    error (['multiscale:' caller ':filter'], ...
           '%s: requires a nonempty real filter h, such as orthonormal_filter (''daub8'')', caller);
  end
  h = double (h);
  if (~ any (strcmp (rule, {'universal', 'sure'})))
    error (['multiscale:' caller ':option'], '%s: rule must be "universal" or "sure"', caller);
  end
  shrinks = struct ('soft', @soft_threshold, 'hard', @hard_threshold, 'garrote', @garrote_threshold);
  if (~ (ischar (kind) && isfield (shrinks, kind)))
    error (['multiscale:' caller ':option'], ...
           '%s: kind must be "soft", "hard" or "garrote"', caller);
  end
  shrink = shrinks.(kind);
  if (~ (isnumeric (sigma) || isempty (sigma)))
    error (['multiscale:' caller ':type'], '%s: requires a numeric noise level sigma', caller);
  end
  if (~ isempty (sigma))
    if (~ (isscalar (sigma) && isreal (sigma) && isfinite (sigma) && sigma >= 0))
      error (['multiscale:' caller ':value'], ...
             '%s: requires a noise level sigma: a finite real scalar >= 0, or empty', caller);
    end
    sigma = double (sigma);
  end
end
