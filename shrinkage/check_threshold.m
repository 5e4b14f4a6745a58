function [x, t] = check_threshold (caller, x, t)
% [x, t] = check_threshold (caller, x, t): the argument check the thresholding functions share;
% an error names caller unless x is a real numeric array and t a real threshold >= 0, scalar or
% of x's size. Integer arrays come back as double, so the rules compute in double. For internal
% use.
  if (~ (isnumeric (x) && isnumeric (t)))
    error (['multiscale:' caller ':type'], ...
           '%s: requires a numeric array x and a numeric threshold t', caller);
  end
  ok = isreal (x) && isreal (t) && ~ isempty (t) ...
       && (isscalar (t) || isequal (size (t), size (x))) && all (t(:) >= 0);
  if (~ ok)
    error (['multiscale:' caller ':threshold'], ...
           '%s: requires a real array and a threshold t >= 0', caller);
  end
  if (isinteger (x))
    x = double (x);
  end
  if (isinteger (t))
    t = double (t);
  end
end
