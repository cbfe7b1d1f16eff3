#!/usr/bin/env bash
# Installs what is missing, builds the optimised game (build/release/longshot) and starts it.
# Every argument goes on to the game. With a display it opens the game's window; without one it
# says so and runs headless, reading driver commands from standard input (as --headless does).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target longshot
# shellcheck source=scripts/play-args.sh
source scripts/play-args.sh
play_args "$@"
exec build/release/longshot "${PLAY_ARGS[@]}"
