#!/usr/bin/env bash
# The balance simulator (tools/balance), built first when needed:
#   scripts/balance.sh [--plans FILE] [--runs N] [--generations G] [--videos | --no-videos]
#                      [--out DIR] [--search] [--docs]
# Plays the plans (default tools/balance/plans/shipped.plan) on the real game across the cores,
# prints the goals with what was reached and shown, and writes the tables (Markdown, CSV) and
# charts (SVG) to DIR (default build/balance, or build/balance/videos and build/balance/no-videos).
# --no-videos plays every plan as a player who watches no rewarded video (waits for life, no
# rest, the restart that keeps a third); --videos as one who watches them for life and for the
# restart. --search also looks for the soonest plan per ending and the plan that collects them
# all; --docs writes the result into its part of docs/balance.md and its charts. See docs/balance.md.
# Build folder: $BALANCE_BUILD or build/dev (the dev preset).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BALANCE_BUILD:-$root/build/dev}
if [ ! -f "$build/build.ninja" ]; then
  (cd "$root" && cmake --preset dev >/dev/null)
fi
cmake --build "$build" --target balance >/dev/null 2>&1 || cmake --build "$build" --target balance >&2
args=()
out=""
way=""
while [ $# -gt 0 ]; do
  case "$1" in
    --docs) args+=(--docs "$root/docs/balance.md") ;;
    --out) out="$2"; shift ;;
    --videos|--no-videos) way="${1#--}"; args+=("$1") ;;
    *) args+=("$1") ;;
  esac
  shift
done
[ -n "$out" ] || out="$root/build/balance${way:+/$way}"
cd "$root"
exec "$build/tools/balance/balance" --out "$out" "${args[@]}"
