function j = check_level (caller, j, lowest, highest)
% j = check_level (caller, j, lowest, highest): the level check the coefficient helpers share; an
% error names caller unless j is an integer from lowest to highest, which comes back as a double.
% For internal use.
  if (~ isnumeric (j))
    error (['multiscale:' caller ':type'], '%s: requires a numeric level', caller);
  end
  if (~ (isscalar (j) && isnumeric (j) && isreal (j) && j == round (j) && j >= lowest && j <= highest))
    error (['multiscale:' caller ':level'], ...
           '%s: requires a level from %d to %d', caller, lowest, highest);
  end
  j = double (j);
end
