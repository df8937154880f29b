# shellcheck shell=sh
# Sourced by the desktop tests. start_private_x_server FILE starts an X server (Xvfb) of the
# test's own and exports DISPLAY; x_server holds its process, for the caller's trap to stop.
# The server picks a free display itself and writes its number to FILE once it accepts clients
# (-displayfd), so that runs side by side, the tests' or other programs', never share one.
# -noreset: by default the server resets when its last client leaves, as the accessibility bus
# launcher does after writing its address on the root window, and a program starting just then
# could not connect.
start_private_x_server() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$1" 2>/dev/null &
    x_server=$!
    tries=0
    while [ ! -s "$1" ]; do
        tries=$((tries + 1))
        if ! kill -0 "$x_server" 2>/dev/null || [ "$tries" -gt 300 ]; then
            echo "FAIL: Xvfb did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    DISPLAY=:$(cat "$1")
    export DISPLAY
}
