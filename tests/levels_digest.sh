#!/usr/bin/env bash
# levels_digest.sh PLUGIN_DIGEST CPU_LEVELS COMPARE_DIGESTS DIR : every plug-in's outputs on the
# digest table under each instruction-set level this build has and this CPU runs (MULTISCALE_CPU,
# kernels/levels.h), compared with those of the baseline byte for byte but for NaN signs (which of
# two NaNs an add passes on depends on the form of its instruction). The levels run side by side.
set -euo pipefail
digest="$1"
levels="$2"
compare="$3"
dir="$4"
mkdir -p "$dir"
pids=()
names=()
for level in $("$levels"); do
  MULTISCALE_CPU="$level" "$digest" "$dir/plugin_digest_$level.txt" --ignore-nan-sign >/dev/null &
  pids+=($!)
  names+=("$level")
done
for pid in "${pids[@]}"; do wait "$pid"; done
status=0
for level in "${names[@]}"; do
  [ "$level" = baseline ] && continue
  "$compare" "$dir/plugin_digest_baseline.txt" "$dir/plugin_digest_$level.txt" || status=1
done
exit "$status"
