## run_function_tests (names): the %!test and %!error blocks of each named function, run by
## Octave's test; fails when any block fails or a function has none.
function run_function_tests (varargin)
  failed = {};
  for k = 1:numel (varargin)
    name = varargin{k};
    [passed, total] = test (name, "quiet", stdout);
    printf ("%s: %d of %d passed\n", name, passed, total);
    if (total == 0 || passed < total)
      failed{end+1} = name;
    endif
  endfor
  if (! isempty (failed))
    error ("run_function_tests: failures in %s", strjoin (failed, ", "));
  endif
endfunction
