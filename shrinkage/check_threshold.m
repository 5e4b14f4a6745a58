function check_threshold (caller, x, t)
% check_threshold (caller, x, t): the argument check the thresholding functions share; an error
% names caller unless x is a real numeric array and t a real threshold >= 0, scalar or of x's
% size. For internal use.
  ok = isnumeric (x) && isreal (x) && isnumeric (t) && isreal (t) && ! isempty (t) ...
       && (isscalar (t) || isequal (size (t), size (x))) && all (t(:) >= 0);
  if (! ok)
    error (["multiscale:" caller ":threshold"],
           "%s: requires a real array and a threshold t >= 0", caller);
  endif
endfunction
