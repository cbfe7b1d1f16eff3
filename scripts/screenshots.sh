#!/usr/bin/env bash
# Photographs the splash, the main menu and a sniper mission (its fly-in, briefing, scope, bullet
# flight and success panel) into docs/screenshots/ (1280x720),
# off screen, through the driver's screenshot command. Builds the optimised game first unless
# LONGSHOT is the game to run.
set -euo pipefail
cd "$(dirname "$0")/.."

game=${LONGSHOT:-}
if [ -z "$game" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target longshot
    game=build/release/longshot
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=docs/screenshots
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$game" --data-dir "$data" --now "2026-03-14 09:00:00" --script /dev/stdin <<SCRIPT
tick 1
screenshot $out/splash.png
wait MenuTitle 5
tick 1
screenshot $out/main-menu.png
mission 0 0 0
tick 0.3
screenshot $out/mission.png
tick 10
screenshot $out/briefing.png
click StartBtn
tick 1
slider ZoomSlider 4
aim Target1 head
screenshot $out/scope.png
fire
tick 3
screenshot $out/bullet-flight.png
wait SuccessPanel 30
screenshot $out/success.png
quit
SCRIPT
