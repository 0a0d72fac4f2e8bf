#!/usr/bin/env bash
# Runs every fuzz target of a VESKA_FUZZ build for a time budget each, seeded from the data
# folder, and prints the executions and the time per target.
#   tests/fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# The corpus grows in BUILD_DIR/fuzz/corpus/TARGET; a crash input lands in BUILD_DIR/fuzz/
# (minimise it with -minimize_crash=1, then add it to tests/fuzz/regressions/TARGET).
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(ScenarioFolder SlotFolder Picture Senzyutu Help Kanime)

declare -A max_len=([ScenarioFolder]=131072 [SlotFolder]=131072 [Picture]=262144 [Senzyutu]=200000 [Help]=16384 [Kanime]=65536)
out=$build/fuzz
mkdir -p "$out"
failed=0
summary=()
for t in "${targets[@]}"; do
  seeds=$out/seeds/$t corpus=$out/corpus/$t log=$out/$t.log
  rm -rf "$seeds"
  mkdir -p "$corpus"
  VESKA_DATA_DIR=$build/data "$build/fuzz_${t}_seeds" --write "$seeds" >/dev/null
  echo "== $t: ${seconds}s"
  if VESKA_DATA_DIR=$build/data SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      "$build/fuzz_$t" -max_total_time="$seconds" -max_len="${max_len[$t]}" -timeout=20 -rss_limit_mb=4096 -reload=0 \
      -print_final_stats=1 -artifact_prefix="$out/$t-" "$corpus" "$seeds" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    failed=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  time=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo "$seconds")
  summary+=("$(printf '%-15s %10s runs %6s s  %s' "$t" "$runs" "$time" "$result")")
  [ "$result" = ok ] || tail -n 40 "$log"
done
printf '%s\n' "${summary[@]}"
exit $failed
