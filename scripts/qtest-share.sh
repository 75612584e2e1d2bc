#!/usr/bin/env bash
# Runs one share of a Qt Test program's cases, so that a long test can run
# as several processes side by side. The program lists its cases itself
# (-datatags), so a case added later falls into some share without more.
# Usage: scripts/qtest-share.sh SHARE SHARES PROGRAM [ARGUMENT...]
# runs the cases SHARE, SHARE + SHARES, SHARE + 2 SHARES, … (from 0).
set -euo pipefail
share=$1 shares=$2 program=$3
shift 3

# Each line is "Class function [data tag]"; a case is "function" or
# "function:data tag".
mapfile -t cases < <("$program" -datatags | awk -v share="$share" -v shares="$shares" '
    NF >= 2 {
        name = $2
        if (NF > 2) {
            tag = $0
            sub(/^[^ ]+ [^ ]+ /, "", tag)
            name = name ":" tag
        }
        if (n++ % shares == share)
            print name
    }')
if [ ${#cases[@]} -eq 0 ]; then
    echo "$program lists no case for share $share of $shares" >&2
    exit 1
fi
exec "$program" "$@" "${cases[@]}"
