#!/usr/bin/env bash
# level_symbols.sh LEVEL OBJECT... : fails when an object compiled for LEVEL (kernels/levels.h)
# shares code with other objects that only LEVEL's CPUs run. An external or weak function outside
# a namespace <subsystem>::LEVEL (an inline function or template instance of a header, such as
# std::function's destructor) is one copy of many the linker may keep for every object: it must
# hold no AVX instruction (VEX or EVEX encoded, ymm, zmm or mask registers), so that whichever copy
# the linker keeps runs on the baseline too. Objects may come as one list separated by semicolons.
set -euo pipefail
level="$1"
shift
IFS=";" read -r -a objects <<<"$(IFS=";"; echo "$*")"
found=0
shared=0
for object in "${objects[@]}"; do
  # Defined functions of external or weak linkage (nm's T, W, i) outside the level's namespaces.
  mapfile -t foreign < <(nm --defined-only "$object" | awk '$2 ~ /^[TWi]$/ { print $3 }' |
    while read -r symbol; do
      case "$(echo "$symbol" | c++filt)" in *"::$level::"*) ;; *) echo "$symbol" ;; esac
    done)
  [ ${#foreign[@]} -eq 0 ] && continue
  shared=$((shared + ${#foreign[@]}))
  hits=$(objdump -d --no-show-raw-insn "$object" | awk -v names="${foreign[*]}" '
    BEGIN { n = split(names, list, " "); for (i = 1; i <= n; i++) wanted[list[i]] = 1 }
    /^[0-9a-f]+ <.*>:$/ { name = $2; gsub(/^<|>:$/, "", name); inside = (name in wanted); next }
    inside && ($2 ~ /^v/ || $2 ~ /^k[a-z]+[bwdq]$/ || /%[yz]mm/) { print name; inside = 0 }' |
    c++filt | head -n 5)
  if [ -n "$hits" ]; then
    echo "$object shares functions holding AVX instructions:"
    echo "$hits"
    found=1
  fi
done
[ "$found" -eq 0 ] &&
  echo "${#objects[@]} $level objects: $shared shared functions, none with an AVX instruction"
exit "$found"
