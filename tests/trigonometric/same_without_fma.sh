#!/usr/bin/env bash
# The trigonometric plug-ins give the same bytes whether or not glibc believes that the CPU has
# FMA and AVX2: their sines and cosines must not depend on which code libm picks for the CPU.
# Usage: same_without_fma.sh <trig_outputs program>
set -euo pipefail
native=$("$1")
without=$(GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA "$1")
differing=$(diff <(echo "$native") <(echo "$without") | grep -c '^<' || true)
echo "$(echo "$native" | wc -l) calls, $differing differ"
[ "$differing" -eq 0 ]
