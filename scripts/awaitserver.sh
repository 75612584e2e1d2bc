# Sourced by the scripts that start a display server for one command.
# awaitserver NAME PID LOG CONDITION...: waits, up to 30 seconds, until the
# command CONDITION succeeds while the server PID runs; when it does not,
# says so with the server's LOG and fails.
awaitserver() {
    local name="$1" pid="$2" log="$3"
    shift 3
    for _ in $(seq 300); do
        "$@" && return 0
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "$name did not start:" >&2
            cat "$log" >&2
            return 1
        fi
        sleep 0.1
    done
    "$@" && return 0
    echo "$name was not ready after 30 seconds:" >&2
    cat "$log" >&2
    return 1
}
