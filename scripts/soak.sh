#!/usr/bin/env bash
# Plays every level of the world with three seeds in the sanitizer build and fails on any
# error line or sanitizer report. Expects the debug preset to be built (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
game=./build/debug/sparkward
levels=${SOAK_LEVELS:-6}
status=0
for seed in 1 2 3; do
    dir=$(mktemp -d)
    log="$dir/run.log"
    echo "soak: seed $seed, $levels levels"
    if ! "$game" --levels "$levels" --seed "$seed" --save-dir "$dir/save" --quiet >"$log" 2>&1; then
        echo "soak: seed $seed exited with an error" >&2
        status=1
    fi
    if grep -E "\[error\]|ERROR|runtime error|AddressSanitizer|LeakSanitizer" "$log" >/dev/null; then
        echo "soak: seed $seed logged errors:" >&2
        grep -E "\[error\]|ERROR|runtime error|AddressSanitizer|LeakSanitizer" "$log" | head -20 >&2
        status=1
    fi
    tail -n 12 "$log"
    rm -rf "$dir"
done
exit $status
