#!/usr/bin/env bash
# A 2-minute run of the endurance script (scripts/soak) against the real program: a scripted user
# with rotating fault rules; at the end the synthesizer holds what the editor says it holds and
# nothing was printed. Long runs (30 minutes) are made by hand with scripts/soak.
#   soak_test.sh <program> <folder for screenshots>
set -euo pipefail
exec "$(dirname "$0")/../../scripts/soak" 2 "$1" "$2/soak"
