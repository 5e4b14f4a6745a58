function x = set_block_values (caller, x, index, values, rows_only)
% x = set_block_values (caller, x, index, values, rows_only): x with the block at index replaced
% by values, which must hold as many elements as the block; the setters of the coefficient
% helpers share it. index lists linear positions, or rows of every column when rows_only is
% true. For internal use.
  if (rows_only)
    count = numel (index) * size (x, 2);
  else
    count = numel (index);
  end
  if (~ (isnumeric (values) && numel (values) == count))
    error (['multiscale:' caller ':block'], '%s: requires %d values for the block', caller, count);
  end
  if (rows_only)
    x(index, :) = reshape (values, numel (index), size (x, 2));
  else
    x(index) = values(:);
  end
end
