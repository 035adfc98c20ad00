#!/usr/bin/env bash
# Plays every level of the world with three seeds in the sanitizer build (a seed's levels side
# by side), then plays two levels of the kit's sample course with the same seeds, and a third
# on the same save (the course built again, the mill kept at its top: nothing paid into it),
# and fails on any error line, sanitizer report or run
# that does not complete. Each level starts from a save that has reached it, so a level the
# autoplayer cannot win does not hide the ones after it. A level that the autoplayer loses with
# every seed fails the soak too: the world must stay winnable by good play.
# Expects the debug preset to be built (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${SOAK_GAME:-./build/debug/sparkward}
levels=${SOAK_LEVELS:-7}
seeds=${SOAK_SEEDS:-1 2 3}
status=0
declare -A wins
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A save that has reached level $1 of the first world. The menu opens the bag's seventh slot
# at the fourth level and its eighth at the seventh, and the battle waits until they are
# filled: such a save has the slots opened before it, the player's third level (which unlocks
# the Zap Coil on the menu's start) and, from the seventh level, the Wellspring unlocked at
# the second.
reached() {
    local level=$1
    local extra=""
    local slots=$((6 + (level > 4) + (level > 7)))
    if [ "$slots" -gt 6 ]; then
        extra=', "MaxSlots": {"type": "int", "value": '"$slots"'}'
    fi
    if [ "$level" -ge 4 ]; then
        extra="$extra"', "PlayerResources": {"type": "record", "value": {"resources": [{"resourceId": 6, "resourceValue": 3.0}]}}'
    fi
    if [ "$level" -ge 7 ]; then
        local items="" name active
        for entry in Lantern:false Wellspring:false Mirror:true Conduit:false Barracks:true \
            "Brute Pit:true" "Archery Range:true" "Zap Coil:false" "Arrow Post:false" \
            "Beam Post:false" "Stone Wall:false" Mint:true Ward:true; do
            name=${entry%%:*}
            active=${entry#*:}
            locked=false
            [ "$name" = "Zap Coil" ] && locked=true
            items="$items${items:+, }{\"currentLevel\": 1, \"isActive\": $active, \"isLocked\": $locked, \"name\": \"$name\"}"
        done
        extra="$extra"', "BagItems": {"type": "record", "value": ['"$items"']}'
    fi
    printf '{"World": {"type": "int", "value": 0}, "Level": {"type": "int", "value": %d}, "Progression": {"type": "int", "value": %d}%s}\n' \
        $((level - 1)) "$level" "$extra"
}

# A seed's levels run side by side; each is checked once they have all ended.
for seed in $seeds; do
    pids=()
    for level in $(seq 1 "$levels"); do
        dir="$work/seed$seed-level$level"
        mkdir -p "$dir/save"
        reached "$level" >"$dir/save/save.json"
        "$game" --levels 1 --seed "$seed" --save-dir "$dir/save" --quiet >"$dir/run.log" 2>&1 &
        pids+=($!)
    done
    for level in $(seq 1 "$levels"); do
        dir="$work/seed$seed-level$level"
        log="$dir/run.log"
        failed=0
        if ! wait "${pids[$((level - 1))]}"; then
            echo "soak: seed $seed, level $level: the run did not complete" >&2
            failed=1
        fi
        if grep -E "\[error\]|runtime error|AddressSanitizer|LeakSanitizer" "$log" >/dev/null; then
            echo "soak: seed $seed, level $level logged errors:" >&2
            grep -E "\[error\]|runtime error|AddressSanitizer|LeakSanitizer" "$log" | head -20 >&2
            failed=1
        fi
        echo "soak: seed $seed: $(grep -E '^Level [0-9]+: ' "$log" | tr '\n' ' ')"
        if grep -qx "Level $level: won" "$log"; then wins[$level]=$((${wins[$level]:-0} + 1)); fi
        if [ $failed -ne 0 ]; then
            status=1
            tail -n 20 "$log" >&2
        fi
    done
done
for level in $(seq 1 "$levels"); do
    echo "soak: level $level won with ${wins[$level]:-0} of the seeds $seeds"
    if [ "${wins[$level]:-0}" -eq 0 ]; then
        echo "soak: level $level was lost with every seed" >&2
        status=1
    fi
done
for seed in $seeds; do
    dir="$work/kit-seed$seed"
    mkdir -p "$dir/save"
    log="$dir/run.log"
    if ! "$game" --kit-sample --levels 2 --seed "$seed" --save-dir "$dir/save" >"$log" 2>&1; then
        echo "soak: seed $seed, kit course: the run did not complete" >&2
        status=1
    fi
    if grep -E "\[error\]|runtime error|AddressSanitizer|LeakSanitizer" "$log" >/dev/null; then
        echo "soak: seed $seed, kit course logged errors:" >&2
        grep -E "\[error\]|runtime error|AddressSanitizer|LeakSanitizer" "$log" | head -20 >&2
        status=1
    fi
    if [ ! -f "$dir/save/kit/save.json" ] || [ -e "$dir/save/save.json" ]; then
        echo "soak: seed $seed, kit course: its save is not kit/save.json alone" >&2
        status=1
    fi
    if ! grep -x "progress saved: next level 3" "$log" >/dev/null; then
        echo "soak: seed $seed, kit course: two levels were not completed" >&2
        status=1
    fi
    echo "soak: seed $seed: $(grep -E '^Kit course: ' "$log")"
    if [ $status -ne 0 ]; then tail -n 20 "$log" >&2; fi
    # Again on what the first run saved: the third level, its buildings to pay again, the mill at
    # its top.
    rerun="$dir/rerun.log"
    if ! "$game" --kit-sample --seed "$seed" --save-dir "$dir/save" >"$rerun" 2>&1; then
        echo "soak: seed $seed, kit course again: the run did not complete" >&2
        status=1
    fi
    if grep -E "\[error\]|runtime error|AddressSanitizer|LeakSanitizer" "$rerun" >/dev/null; then
        echo "soak: seed $seed, kit course again logged errors:" >&2
        grep -E "\[error\]|runtime error|AddressSanitizer|LeakSanitizer" "$rerun" | head -20 >&2
        status=1
    fi
    if [ "$(head -n 1 "$rerun")" != "Kit level 3 started" ] ||
        ! grep -x "progress saved: next level 4" "$rerun" >/dev/null; then
        echo "soak: seed $seed, kit course again: level 3 was not played to its end" >&2
        status=1
    fi
    if grep -E "^  kit: paid .* into Mill$" "$rerun" >/dev/null; then
        echo "soak: seed $seed, kit course again: paid into the mill the save holds at its top" >&2
        status=1
    fi
    echo "soak: seed $seed, again: $(grep -E '^Kit course: ' "$rerun")"
    if [ $status -ne 0 ]; then tail -n 20 "$rerun" >&2; fi
done
exit $status
