#!/usr/bin/env bash
# Checks which arguments scripts/play.sh gives the game: each case is the player's arguments,
# then what the game must get, arguments separated by "|".
set -uo pipefail
source "$(dirname "$0")/../../scripts/play-args.sh"

failures=0
check() {
    local expected=$1
    shift
    play_args "$@"
    local actual
    actual=$(IFS='|'; echo "${PLAY_ARGS[*]}")
    if [ "$actual" != "$expected" ]; then
        echo "play.sh $*: the game gets \"$actual\", expected \"$expected\""
        failures=$((failures + 1))
    fi
}

# Without a display the game plays headless (and play.sh says so on standard error).
unset DISPLAY WAYLAND_DISPLAY
exec 3>&2 2>/dev/null
check "--headless"
check "--headless|--echo" --echo
check "--headless|--seed|7|--echo" --seed 7 --echo
check "--echo|--headless" --echo --headless
check "--check-content" --check-content
check "--resources|mods|--check-content" --resources mods --check-content
check "--help" --help
check "-h" -h
check "--headless|--script|my run.script" --script "my run.script"
check "--headless|" ""
exec 2>&3

# With one it opens the window, unless the arguments choose otherwise.
for display in DISPLAY WAYLAND_DISPLAY; do
    export "$display=:0"
    check ""
    check "--echo" --echo
    check "--script|my run.script" --script "my run.script"
    check "--echo|--headless" --echo --headless
    check "--check-content" --check-content
    unset "$display"
done

[ "$failures" -eq 0 ]
