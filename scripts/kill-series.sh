#!/usr/bin/env bash
# The kill series: plays two levels from a fresh save and kills the host with SIGKILL right
# before and right after each of its save writes, one run per point, then restarts the host on
# what each kill left. Every restart must find a save of one moment:
#   - readable, and the restart logs no warning or error (a level that disagrees with its
#     progression, an entry set aside...) and starts the level the save's progression names;
#   - its place, rewards, chests and fixed outcomes those of its progression and failed
#     attempts, the same in every save of them (a level kept with its reward but not its
#     progress would be played again and granted twice);
#   - holding the progress the killed run had printed as saved.
# Then the same for the kit's sample course (see below).
# Needs the debug preset built (scripts/test.sh): its store kills at the write named by
# SPARKWARD_TEST_KILL_AT_WRITE, a hook that only the test builds have.
set -euo pipefail
cd "$(dirname "$0")/.."
game=./build/debug/sparkward
seed=${KILL_SEED:-2}
jobs=${KILL_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v jq >/dev/null || { echo "kill series: jq is missing (scripts/deps.sh --ci)" >&2; exit 1; }

# What a save holds of the game's results, with absent entries as their defaults: the
# progression, the failed attempts, the talents bought on the menu (base and advanced counters),
# the chests claimed on the menu, the collection's progress (the player's level, 0 before the
# menu grants the first, and the item types upgraded past level 1: a level-up and an upgrade
# each write their price with what they buy), then the place (world, level, rollovers), the
# wallet (amounts held), the player's stats once a talent has raised them (before, saved or
# not, they are the defaults), the fixed outcomes' position and the levels' chests and
# completions.
moment() {
    local file=$1
    if [ ! -e "$file" ]; then
        echo '1 0 1 1 0 [0,[]] {"place":[0,0,0],"wallet":[],"stats":[],"converter":[],"levels":[]}'
        return
    fi
    jq -c -r '[(.Progression.value // 1), (.AttemptFailed.value // 0),
        (.ActiveBaseLevel.value // 1), (.ActiveAdvancedLevel.value // 1),
        ([(.LevelProgress.value // [])[] | .chestStates[] | select(. == 2)] | length),
        ([([(.PlayerResources.value.resources // [])[] | select(.resourceId == 6)
            | .resourceValue] | first // 0),
          [(.BagItems.value // [])[] | select(.currentLevel > 1)
           | "\(.name):\(.currentLevel)"]] | tojson | gsub(" "; "_")),
        ({place: [(.World.value // 0), (.Level.value // 0), (.WorldProgressive.value // 0)],
          wallet: [(.PlayerResources.value.resources // [])[] | select(.resourceValue != 0)
                   | [.resourceId, .resourceValue]] | sort,
          stats: (if (.ActiveBaseLevel.value // 1) == 1 and (.ActiveAdvancedLevel.value // 1) == 1
                  then [] else [(.PlayerStats.value // [])[] | .currentValue] end),
          converter: (.ConvertibleResources.value // []),
          levels: [(.LevelProgress.value // []) | to_entries[]
                   | select(.value.isFullCompleted or any(.value.chestStates[]; . != 0))
                   | [.key, .value.chestStates, .value.isFullCompleted]]} | tojson)]
        | map(tostring) | join(" ")' "$file"
}

# Starts the host on the save and stops it once its first level has started; prints the number
# of that level, or nothing.
restart() {
    local dir=$1 out=$2 err=$3 pid waited=0
    : >"$out"
    "$game" --levels 1 --seed "$seed" --save-dir "$dir" >"$out" 2>"$err" &
    pid=$!
    while kill -0 "$pid" 2>/dev/null && ! grep -q '^Level [0-9]* started' "$out"; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -lt 1200 ] || break
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    sed -n 's/^Level \([0-9]*\) started\( with .*\)\{0,1\}$/\1/p' "$out" | head -1
}

# The game run with the options after $4 into "$3/save", killed at write $1, $2 = before or
# after its rename. Fails with "$3/verdict" written when that settles the point: "beyond" when
# the run ended before that write, or what went wrong (a run that failed on its own, a save at
# $4 that cannot be read).
killed_run() {
    local n=$1 when=$2 dir=$3 file=$4 status
    shift 4
    mkdir -p "$dir/save"
    set +e
    # The shell's own word on the kill goes nowhere; the run's output is kept.
    {
        SPARKWARD_TEST_KILL_AT_WRITE="$n:$when" "$game" "$@" --seed "$seed" \
            --save-dir "$dir/save" >"$dir/run.out" 2>"$dir/run.err"
    } 2>/dev/null
    status=$?
    set -e
    if [ $status -eq 0 ]; then
        echo beyond >"$dir/verdict"
        return 1
    fi
    if [ $status -ne 137 ]; then
        echo "the killed run failed with status $status: $(tail -n 3 "$dir/run.err")" >"$dir/verdict"
        return 1
    fi
    if [ -e "$file" ] && ! jq -e 'type == "object"' "$file" >/dev/null 2>&1; then
        echo "the save is not readable" >"$dir/verdict"
        return 1
    fi
}

# One kill point: write $1, $2 = before or after its rename. Leaves "<point>/verdict": "beyond"
# when the run ended before that write, "ok", or what went wrong.
point() {
    local n=$1 when=$2 dir="$work/$1-$2"
    killed_run "$n" "$when" "$dir" "$dir/save/save.json" --levels 2 || return 0
    moment "$dir/save/save.json" >"$dir/moment"
    local progression printed left started
    progression=$(cut -d' ' -f1 "$dir/moment")
    printed=$(sed -n 's/^  progress saved: next level \([0-9]*\)$/\1/p' "$dir/run.out" | tail -1)
    if [ -n "$printed" ] && [ "$printed" -gt "$progression" ]; then
        echo "printed \"next level $printed\" but the save holds progression $progression" >"$dir/verdict"
        return
    fi
    left=$(cd "$dir/save" && ls -A | grep '^save\.json\.tmp-' || true)
    started=$(restart "$dir/save" "$dir/restart.out" "$dir/restart.err")
    if [ -s "$dir/restart.err" ]; then
        echo "the restart logged: $(head -n 3 "$dir/restart.err")" >"$dir/verdict"
        return
    fi
    if [ "$started" != "$progression" ]; then
        echo "the restart started level '$started', the save's progression is $progression" >"$dir/verdict"
        return
    fi
    for tmp in $left; do
        if [ -e "$dir/save/$tmp" ]; then
            echo "the restart left the stale $tmp" >"$dir/verdict"
            return
        fi
    done
    echo ok >"$dir/verdict"
}

[ -x "$game" ] || { echo "kill series: $game is not built (scripts/test.sh)" >&2; exit 1; }
start=$(date +%s)
n=0
reached_end=0
while [ $reached_end -eq 0 ]; do
    batch=()
    for _ in $(seq 1 $(((jobs + 1) / 2))); do
        n=$((n + 1))
        batch+=("$n")
        point "$n" before &
        point "$n" after &
    done
    wait
    for k in "${batch[@]}"; do
        if [ "$(cat "$work/$k-after/verdict")" = beyond ]; then reached_end=1; fi
    done
    [ $n -lt 500 ] || { echo "kill series: the run never ended" >&2; exit 1; }
done

status=0
points=0
for dir in "$work"/*-*/; do
    verdict=$(cat "$dir/verdict")
    [ "$verdict" = beyond ] && continue
    points=$((points + 1))
    if [ "$verdict" != ok ]; then
        echo "kill series: killed $(basename "$dir" | tr '-' ' ') write: $verdict" >&2
        status=1
    fi
done
# Every save of one progression, failed-attempt count, talents bought, chests claimed and
# collection progress holds the same results (a purchase writes its price, raise and counter
# together; a claim its rewards and its chest's state).
sort -u "$work"/*/moment >"$work/moments"
split=$(awk '{key = $1 " " $2 " " $3 " " $4 " " $5 " " $6} seen[key]++ {print key}' "$work/moments" | sort -u)
if [ -n "$split" ]; then
    echo "kill series: saves of the same progression, failed attempts, talents, claimed chests and collection hold different results:" >&2
    printf '%s\n' "$split" | awk 'NR == FNR {want[$0] = 1; next} ($1 " " $2 " " $3 " " $4 " " $5 " " $6) in want' - "$work/moments" >&2
    status=1
fi
[ $points -gt 0 ] || { echo "kill series: no save write was reached" >&2; status=1; }
echo "kill series: seed $seed, $points kill points, $(wc -l <"$work/moments") moments, $(($(date +%s) - start)) s"

# The kit's sample course, one level of it, killed right before and right after every
# KIT_KILL_EVERY-th of its save writes (each landing unit writes the wallet's debit with the
# zone's receipt; the next level is stored when asked for): every kill must leave a readable
# save holding the next level the killed run printed as saved, on which a restart plays the
# level the save names to its end without a warning or an error, paying no more than what is
# left to pay.
kit_every=${KIT_KILL_EVERY:-10}
kit_point() {
    local n=$1 when=$2 dir="$work/kit-$1-$2"
    local file="$dir/save/kit/save.json"
    killed_run "$n" "$when" "$dir" "$file" --kit-sample || return 0
    # The level the save names and what it holds as paid toward that level's bridge and tower.
    local level=1 paid="0 0" printed
    if [ -e "$file" ]; then
        level=$(jq -r '.CurrentLevel.value // 1' "$file")
        paid=$(jq -r --arg l "$level" '[(.["KitBridgePaid_" + $l].value.submittedAmount // 0),
            (.["KitTowerPaid_" + $l].value.submittedAmount // 0)] | map(tostring) | join(" ")' "$file")
    fi
    printed=$(sed -n 's/^progress saved: next level \([0-9]*\)$/\1/p' "$dir/run.out" | tail -1)
    if [ -n "$printed" ] && [ "$printed" -gt "$level" ]; then
        echo "printed \"next level $printed\" but the save holds level $level" >"$dir/verdict"
        return
    fi
    if ! "$game" --kit-sample --seed "$seed" --save-dir "$dir/save" >"$dir/restart.out" 2>"$dir/restart.err"; then
        echo "the restart did not complete: $(tail -n 3 "$dir/restart.err")" >"$dir/verdict"
        return
    fi
    if grep -E "\[(warning|error)\]" "$dir/restart.err" >/dev/null; then
        echo "the restart logged: $(grep -E "\[(warning|error)\]" "$dir/restart.err" | head -n 3)" >"$dir/verdict"
        return
    fi
    if [ "$(head -n 1 "$dir/restart.out")" != "Kit level $level started" ]; then
        echo "the restart began with \"$(head -n 1 "$dir/restart.out")\", not level $level" >"$dir/verdict"
        return
    fi
    local bridge tower
    read -r bridge tower <<<"$paid"
    for entry in "Bridge:$bridge" "Tower:$tower"; do
        local name=${entry%%:*} had=${entry#*:} more
        more=$(sed -n "s/^  kit: paid \([0-9.]*\) [A-Za-z]* into $name\$/\1/p" "$dir/restart.out" |
            awk '{sum += $1} END {print sum + 0}')
        if awk -v had="$had" -v more="$more" 'BEGIN {exit !(had + more > 10)}'; then
            echo "the restart paid $more into $name, which the save held as paid $had of 10" >"$dir/verdict"
            return
        fi
    done
    echo ok >"$dir/verdict"
}
kit_start=$(date +%s)
k=1
kit_end=0
while [ $kit_end -eq 0 ]; do
    batch=()
    for _ in $(seq 1 $(((jobs + 1) / 2))); do
        batch+=("$k")
        kit_point "$k" before &
        kit_point "$k" after &
        k=$((k + kit_every))
    done
    wait
    for n in "${batch[@]}"; do
        if [ "$(cat "$work/kit-$n-after/verdict")" = beyond ]; then kit_end=1; fi
    done
    [ $k -lt 5000 ] || { echo "kill series: the kit course never ended" >&2; exit 1; }
done
kit_points=0
for dir in "$work"/kit-*-*/; do
    verdict=$(cat "$dir/verdict")
    [ "$verdict" = beyond ] && continue
    kit_points=$((kit_points + 1))
    if [ "$verdict" != ok ]; then
        echo "kill series: kit course killed at $(basename "$dir" | cut -d- -f2-3 | tr '-' ' ') write: $verdict" >&2
        status=1
    fi
done
[ $kit_points -gt 0 ] || { echo "kill series: no save write of the kit course was reached" >&2; status=1; }
echo "kill series: kit course, seed $seed, $kit_points kill points, $(($(date +%s) - kit_start)) s"
exit $status
