#!/usr/bin/env bash
# scripts/check-m-syntax on two fixtures: every line of octave_only.m holds one construct MATLAB
# does not read and must be reported, by its line number; both_read.m holds what looks like them
# inside strings, comments and %! blocks and must pass. Then the tree itself must pass.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
check="$here/../../scripts/check-m-syntax"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/octave_only.m" <<'M'
function y = f (x, k = 2)
  if (x != 1)
  endif
  y = ! x;
  k++;
  k += 1;
  printf ('%d\n', k);
  y = x ** 2;            # a comment
  y = "text";
  a = b = 1;
  y = g (x)(1);
  y = [1 2 3](2);
  error ('f:x', 'text %d',
         k);
  unwind_protect
  end_try_catch
endfunction
M
cat >"$work/both_read.m" <<'M'
function y = f (x, k)
% help with # and ! and endif and printf ("a") in it
  if (x ~= 1 && k >= 2 && k <= 3 && k == 4)
    y = 'a # b ! c != d ++ e += f " g';
  end
  y = [x' x'];                  % transposes, not strings
  y = x.';
  s.('name'){1} = 2;
  c{1}(2) = 3;
  error ('f:x', 'text %d %s', ...
         k, 'it''s');
  fprintf ('%d\n', k);
end
%!test
%! assert (f (1, 2) != 3);  # Octave syntax inside a test block
%!error <x> f ("a")
M
if "$check" "$work/both_read.m" >"$work/good.txt"; then :; else
  echo "both_read.m was refused:"; cat "$work/good.txt"; exit 1
fi
if "$check" "$work/octave_only.m" >"$work/bad.txt"; then
  echo "octave_only.m passed"; exit 1
fi
reported="$(cut -d: -f2 "$work/bad.txt" | grep -E '^[0-9]+$' | sort -un | tr '\n' ' ')"
expected="1 2 3 4 5 6 7 8 9 10 11 12 13 15 16 17 "
if [ "$reported" != "$expected" ]; then
  echo "lines reported: $reported"; echo "lines expected: $expected"; cat "$work/bad.txt"; exit 1
fi
"$check"
