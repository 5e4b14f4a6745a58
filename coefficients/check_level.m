function check_level (caller, j, lowest, highest)
% check_level (caller, j, lowest, highest): the level check the coefficient helpers share; an
% error names caller unless j is an integer from lowest to highest. For internal use.
  if (! (isscalar (j) && isnumeric (j) && isreal (j) && j == round (j) && j >= lowest && j <= highest))
    error (["multiscale:" caller ":level"],
           "%s: requires a level from %d to %d", caller, lowest, highest);
  endif
endfunction
