#!/usr/bin/env bash
# Installs what is missing, builds the debug preset (address and undefined-behaviour
# sanitizers) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug
