#!/usr/bin/env bash
# Fails when a C++ file of the repository is not laid out as .clang-format says, naming the
# places that differ. `scripts/format-check.sh --fix` lays them out.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--fix" ]; then
    git ls-files -z '*.cpp' '*.hpp' | xargs -0 -P 8 -n 50 clang-format -i
    exit 0
fi
if ! git ls-files -z '*.cpp' '*.hpp' | xargs -0 -P 8 -n 50 clang-format --dry-run -Werror; then
    echo "format-check: the files above are not formatted (scripts/format-check.sh --fix)" >&2
    exit 1
fi
echo "format-check: $(git ls-files '*.cpp' '*.hpp' | wc -l) files formatted"
