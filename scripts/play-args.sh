# Sourced by play.sh: the game's arguments from the player's. Every argument goes on. When the
# arguments already choose what to do (headless, the content check or the help) that is that;
# otherwise the game opens its window when a display is there ($DISPLAY or $WAYLAND_DISPLAY),
# and without one it says so and plays headless. Sets the array PLAY_ARGS.
play_args() {
    local arg
    for arg in "$@"; do
        case "$arg" in
            --headless | --check-content | --help | -h)
                PLAY_ARGS=("$@")
                return
                ;;
        esac
    done
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        PLAY_ARGS=("$@")
        return
    fi
    echo "No display here (\$DISPLAY and \$WAYLAND_DISPLAY are unset), so the game plays headless:" \
        "type help for the commands. With a display, the same command opens the window." >&2
    PLAY_ARGS=(--headless "$@")
}
