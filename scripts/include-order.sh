#!/usr/bin/env bash
# Fails when a file of engine/ or a game folder includes a folder later in the order
# engine < framework < combat < battle < flow < board < meta < tutorial < kit < content < app,
# listing file:line and the rule broken. The installers' sources (framework/composition/*.cpp)
# may include every game folder; content/ anything but app/; app/, tests/, bench/ and fuzz/ are
# not checked. `--self-test` runs the check on a scratch tree with known breaks.
set -euo pipefail

order=(engine framework combat battle flow board meta tutorial kit content app)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

# The one exception: the level record keeps its progress by value and its authoring tools walk
# the level's waves and units, so it reads those records of battle/ and flow/.
allowed=(
    "framework/records/LevelSetting.hpp battle/lanes/LevelWaveData.hpp"
    "framework/records/LevelSetting.hpp flow/LevelProgressData.hpp"
    "framework/records/LevelSetting.cpp battle/units/UnitData.hpp"
)

is_allowed() {
    local entry
    for entry in "${allowed[@]}"; do
        [ "$entry" = "$1 $2" ] && return 0
    done
    return 1
}

# Checks the tree rooted at the current directory; prints each break, returns 1 if any.
check_tree() {
    local failed=0 folder file line include target
    for folder in engine framework combat battle flow board meta tutorial kit content; do
        [ -d "$folder" ] || continue
        while IFS= read -r match; do
            file=${match%%:*}
            line=${match#*:}
            line=${line%%:*}
            include=$(sed -E 's/^[^:]*:[^:]*:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$match")
            target=${include%%/*}
            [ -n "${rank[$target]+x}" ] || continue
            if [ "$folder" = content ]; then
                [ "$target" = app ] || continue
            elif [[ $file == framework/composition/*.cpp ]]; then
                [ "$target" = app ] || continue
            elif ((rank[$target] <= rank[$folder])); then
                continue
            fi
            is_allowed "$file" "$include" && continue
            echo "$file:$line: $folder/ may not include $target/ ($include): $target/ comes later"
            failed=1
        done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$folder" \
            --include='*.hpp' --include='*.cpp' || true)
    done
    return $failed
}

if [ "${1:-}" = "--self-test" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch"/{engine/core,framework/composition,framework/records,combat,flow,content}
    printf '#include "engine/core/A.hpp"\n' >"$scratch/combat/Fine.cpp"
    printf '#include "flow/B.hpp"\n' >"$scratch/combat/Up.cpp"
    printf '#include "framework/C.hpp"\n' >"$scratch/engine/core/Game.hpp"
    printf '#include "flow/B.hpp"\n' >"$scratch/framework/composition/AInstaller.cpp"
    printf '#include "flow/B.hpp"\n' >"$scratch/framework/composition/AInstaller.hpp"
    printf '#include "meta/D.hpp"\n#include "app/E.hpp"\n' >"$scratch/content/F.cpp"
    printf '#include "battle/lanes/LevelWaveData.hpp"\n#include "battle/lanes/Wave.hpp"\n' \
        >"$scratch/framework/records/LevelSetting.hpp"
    expected='combat/Up.cpp:1: combat/ may not include flow/ (flow/B.hpp): flow/ comes later
content/F.cpp:2: content/ may not include app/ (app/E.hpp): app/ comes later
engine/core/Game.hpp:1: engine/ may not include framework/ (framework/C.hpp): framework/ comes later
framework/composition/AInstaller.hpp:1: framework/ may not include flow/ (flow/B.hpp): flow/ comes later
framework/records/LevelSetting.hpp:2: framework/ may not include battle/ (battle/lanes/Wave.hpp): battle/ comes later'
    status=0
    actual=$(cd "$scratch" && check_tree) || status=$?
    actual=$(sort <<<"$actual")
    if [ "$status" -ne 1 ] || [ "$actual" != "$expected" ]; then
        echo "include-order: self-test failed (status $status); reported:" >&2
        echo "$actual" >&2
        exit 1
    fi
    echo "include-order: self-test passed"
    exit 0
fi

cd "$(dirname "$0")/.."
if ! check_tree; then
    echo "include-order: the includes above run against the folder order" >&2
    exit 1
fi
echo "include-order: every include follows the folder order"
