#!/usr/bin/env bash
# The balance simulator (tools/balance), built first when needed:
#   scripts/balance.sh [--plans FILE] [--runs N] [--generations G] [--out DIR] [--search] [--docs]
# Plays the plans (default tools/balance/plans/shipped.plan) on the real game across the cores,
# prints the reach table and writes the tables (Markdown, CSV) and charts (SVG) to DIR (default
# build/balance). --search also looks for the soonest plan per ending and the plan that collects
# them all; --docs writes the result into docs/balance.md and its charts. See docs/balance.md.
# Build folder: $BALANCE_BUILD or build/dev (the dev preset).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BALANCE_BUILD:-$root/build/dev}
if [ ! -f "$build/build.ninja" ]; then
  (cd "$root" && cmake --preset dev >/dev/null)
fi
cmake --build "$build" --target balance >/dev/null 2>&1 || cmake --build "$build" --target balance >&2
args=()
out="$root/build/balance"
while [ $# -gt 0 ]; do
  case "$1" in
    --docs) args+=(--docs "$root/docs/balance.md") ;;
    --out) out="$2"; shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
cd "$root"
exec "$build/tools/balance/balance" --out "$out" "${args[@]}"
