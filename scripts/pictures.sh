#!/usr/bin/env bash
# Draws the README's two pictures headless from a fresh run of level 1 with seed 1: the board
# phase before the first fight and a fight (docs/board.png, docs/fight.png). Builds the release
# preset when GAME is not given. Usage: scripts/pictures.sh [GAME]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${1:-}" ]; then
    game=$1
else
    bash scripts/deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release --target sparkward
    game=./build/release/sparkward
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs
for shot in board:4 fight:12; do
    name=${shot%%:*}
    at=${shot#*:}
    "$game" --levels 1 --seed 1 --save-dir "$work/$name" --quiet --screenshot "docs/$name.png" \
        --at "$at"
done
