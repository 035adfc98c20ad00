#!/usr/bin/env bash
# Shows that a change leaves the game's play as it was: plays `--levels 7` from a fresh save
# with seeds 1, 2 and 3 on two builds of the host and compares the printed runs, all but the
# speed line and the save path.
# Usage: scripts/compare-runs.sh BEFORE_BINARY AFTER_BINARY
#        scripts/compare-runs.sh --record BINARY FOLDER   (keeps the three runs for later)
#        scripts/compare-runs.sh --against FOLDER BINARY  (compares with kept runs)
set -euo pipefail
seeds=${SEEDS:-"1 2 3"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The printed run of one seed, without what differs from run to run.
play() {
    local game=$1 seed=$2 out=$3
    "$game" --levels 7 --seed "$seed" --save-dir "$work/save-$seed-$RANDOM" 2>&1 |
        grep -v -E '^(Saved to |Simulated )' >"$out" || true
}

record() {
    local game=$1 folder=$2
    mkdir -p "$folder"
    for seed in $seeds; do play "$game" "$seed" "$folder/seed$seed.txt" & done
    wait
}

compare() {
    local before=$1 after=$2 status=0
    for seed in $seeds; do
        if diff -u "$before/seed$seed.txt" "$after/seed$seed.txt" >"$work/diff$seed"; then
            echo "compare-runs: seed $seed: the same ($(grep -c . "$after/seed$seed.txt") lines)"
        else
            echo "compare-runs: seed $seed differs:" >&2
            head -40 "$work/diff$seed" >&2
            status=1
        fi
    done
    return $status
}

case "${1:-}" in
--record) record "$2" "$3" ;;
--against) record "$3" "$work/after" && compare "$2" "$work/after" ;;
"" | -h | --help) sed -n 2,7p "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
*) record "$1" "$work/before" && record "$2" "$work/after" && compare "$work/before" "$work/after" ;;
esac
