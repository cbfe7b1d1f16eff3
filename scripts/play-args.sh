# Sourced by play.sh: the game's arguments from the player's. Every argument goes on; headless is
# the only mode for now, so --headless comes first unless the arguments already choose what to
# do (a mode, the content check or the help). Sets the array PLAY_ARGS.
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
    PLAY_ARGS=(--headless "$@")
}
