#!/usr/bin/env bash
# Fails when any of the given objects or libraries contains a fused multiply-add instruction.
# The build forbids contraction (-ffp-contract=off), but some vectorizer patterns have fused
# anyway; a fused product rounds once instead of twice and breaks bit-identical results.
set -euo pipefail
found=0
for file in "$@"; do
  hits=$(objdump -d --no-show-raw-insn "$file" | grep -E '\bvfn?m(add|sub)' | head -n 5 || true)
  if [ -n "$hits" ]; then
    echo "fused multiply-add in $file:"
    echo "$hits"
    found=1
  fi
done
[ "$found" -eq 0 ] && echo "no fused multiply-add in $# files"
exit "$found"
