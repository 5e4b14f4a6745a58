function x = set_block_values (caller, x, index, values, rows_only)
% x = set_block_values (caller, x, index, values, rows_only): x with the block at index replaced
% by values, which must hold as many elements as the block; the setters of the coefficient
% helpers share it. index lists linear positions, or rows of every column when rows_only is
% true. For internal use.
  if (rows_only)
    count = numel (index) * columns (x);
  else
    count = numel (index);
  endif
  if (! (isnumeric (values) && numel (values) == count))
    error (["multiscale:" caller ":block"], "%s: requires %d values for the block", caller, count);
  endif
  if (rows_only)
    x(index, :) = reshape (values, numel (index), columns (x));
  else
    x(index) = values(:);
  endif
endfunction
