#!/usr/bin/env bash
# level_symbols.sh LEVEL OBJECT... : fails when an object compiled for LEVEL (kernels/levels.h)
# defines an external symbol outside a namespace <subsystem>::LEVEL. Such a symbol, an inline
# function or template instance the object shares with others by name, may be the copy the linker
# keeps for every object, and run LEVEL's instructions on a CPU that lacks them. Objects may come
# as one list separated by semicolons.
set -euo pipefail
level="$1"
shift
IFS=";" read -r -a objects <<<"$(IFS=";"; echo "$*")"
found=0
for object in "${objects[@]}"; do
  # Defined symbols of external or weak linkage: nm's upper-case types, and u, v, w, i; but for
  # DW.ref.*, a word holding the address of the exception personality routine, no code.
  hits=$(nm -C --defined-only "$object" | awk '$2 ~ /^[A-Zuvwi]$/' | cut -d' ' -f3- |
    grep -v -e "::${level}::" -e '^DW\.ref\.' | head -n 5 || true)
  if [ -n "$hits" ]; then
    echo "$object defines symbols outside any namespace ::$level:: :"
    echo "$hits"
    found=1
  fi
done
[ "$found" -eq 0 ] && echo "every symbol of ${#objects[@]} $level objects is in a ::$level namespace"
exit "$found"
