#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it. Extra arguments go to the
# game; without any it runs headless, reading driver commands from standard input.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target longshot
if [ $# -eq 0 ]; then
    set -- --headless
fi
exec build/release/longshot "$@"
