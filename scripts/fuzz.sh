#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and runs each
# one for the given number of seconds (default 600), starting from its seed corpus in
# fuzz/corpus/<target>/, which is copied first so that the tree stays as it is. Exits non-zero
# when any target finds something; the input that did it is kept under the run folder.
# Usage: scripts/fuzz.sh [seconds] [target ...]
# ORVALEN_FUZZ_PARALLEL=N runs N targets at once (default 1); ORVALEN_FUZZ_BUILD_DIR names the
# build folder (default build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
ORVALEN_EXTRA_PACKAGES="clang libclang-rt-14-dev" bash scripts/deps.sh

seconds=${1:-600}
shift || true
build=${ORVALEN_FUZZ_BUILD_DIR:-build-fuzz}
parallel=${ORVALEN_FUZZ_PARALLEL:-1}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVALEN_FUZZ=ON -DORVALEN_SANITIZE=ON -DORVALEN_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets

# The longest input each target takes: a few screens of a data file, a name, a hive, rows.
declare -A max_len=(
  [fuzz_text_file]=4096
  [fuzz_data_folder]=16384
  [fuzz_value_notation]=512
  [fuzz_registry]=4096
  [fuzz_ref_rows]=4096
)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_text_file fuzz_data_folder fuzz_value_notation
                                     fuzz_registry fuzz_ref_rows)
runs="$build/fuzz-runs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen

run_one() {
  local t=$1 dir="$runs/$1"
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/findings"
  cp fuzz/corpus/"$t"/* "$dir/corpus/"
  local rc=0
  "$build/fuzz/$t" -max_total_time="$seconds" -max_len="${max_len[$t]}" -timeout=25 \
    -rss_limit_mb=4096 -dict="fuzz/dict/$t.dict" -artifact_prefix="$dir/findings/" \
    -print_final_stats=1 "$dir/corpus" >"$dir/log" 2>&1 || rc=$?
  echo "$rc" >"$dir/rc"
}

for t in "${targets[@]}"; do
  [ -n "${max_len[$t]:-}" ] || { echo "unknown fuzz target: $t" >&2; exit 2; }
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  echo "fuzzing $t for ${seconds}s"
  run_one "$t" &
done
wait

failed=0
for t in "${targets[@]}"; do
  dir="$runs/$t"
  rc=$(cat "$dir/rc")
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  findings=$(find "$dir/findings" -type f | wc -l)
  echo "$t: ${seconds}s, ${execs:-?} runs, corpus $(find "$dir/corpus" -type f | wc -l)," \
       "exit $rc, findings $findings"
  if [ "$rc" -ne 0 ] || [ "$findings" -ne 0 ]; then
    failed=1
    find "$dir/findings" -type f | sed 's/^/  kept: /'
    grep -m5 -E "ERROR|check failed|runtime error" "$dir/log" | sed 's/^/  /' || true
  fi
done
exit "$failed"
