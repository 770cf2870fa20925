#!/usr/bin/env bash
# One script and one seed give one trace: runs a walkthrough twice and compares.
# Usage: same_twice.sh PLAYTEST SCRIPT
set -uo pipefail
first=$(mktemp) second=$(mktemp)
trap 'rm -f "$first" "$second"' EXIT
"$1" "$2" > "$first" 2>&1 || { cat "$first"; exit 1; }
"$1" "$2" > "$second" 2>&1 || { cat "$second"; exit 1; }
diff "$first" "$second" && echo "same trace twice: $(wc -l < "$first") lines"
