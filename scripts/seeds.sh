#!/usr/bin/env bash
# Plays seven levels (the world's count) from a fresh save with seeds that once stalled (a level
# decided while the skill cards were up left both screens waiting at time scale 0) and fails
# unless every run completes all seven. The runs go side by side. Uses the release build when there is one, else
# the debug build; pass a binary to choose.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-}
if [ -z "$game" ]; then
    game=./build/debug/sparkward
    [ -x ./build/release/sparkward ] && game=./build/release/sparkward
fi
seeds=${SEEDS:-"5 88 106 129 243 258"}
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pids=()
for seed in $seeds; do
    "$game" --levels 7 --seed "$seed" --save-dir "$work/save$seed" --quiet \
        >"$work/seed$seed.log" 2>&1 &
    pids+=($!)
done
i=0
for seed in $seeds; do
    log="$work/seed$seed.log"
    if ! wait "${pids[$i]}"; then
        echo "seeds: seed $seed: the run did not complete" >&2
        tail -n 5 "$log" >&2
        status=1
    elif ! grep -q '^Played 7 levels' "$log"; then
        echo "seeds: seed $seed: seven levels were not played" >&2
        status=1
    fi
    if grep -E "\[error\]|runtime error|AddressSanitizer|LeakSanitizer" "$log" >/dev/null; then
        echo "seeds: seed $seed logged errors:" >&2
        grep -E "\[error\]|runtime error|AddressSanitizer|LeakSanitizer" "$log" | head -20 >&2
        status=1
    fi
    echo "seeds: seed $seed: $(grep -E '^Played ' "$log" || echo 'no summary')"
    i=$((i + 1))
done
exit $status
