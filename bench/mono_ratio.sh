#!/usr/bin/env bash
# Encodes and decodes the same game record with our code (bench_save) and with Mono's
# BinaryFormatter (tests/platform/serialization/mono/SaveTool.cs) in one run, and prints how
# many times faster ours is. Goal: at least 20 for both. MONO_RATIO_STRICT=1 fails below it.
#   bench/mono_ratio.sh [build-dir]      (default build/dev, configured with the dev preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
goal=20

command -v mcs >/dev/null && command -v mono >/dev/null || { echo "mono_ratio: Mono (mcs, mono) is not installed"; exit 1; }
if [ ! -f "$build/build.ninja" ]; then cmake --preset dev >/dev/null; fi
cmake --build "$build" --target bench_save >/dev/null 2>&1 || cmake --build "$build" --target bench_save

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lib=$(sed -n 's/.*"serializerLibrary": *"\([^"]*\)".*/\1/p' assets/settings.json)
name=${lib%%,*}
version=$(printf '%s' "$lib" | sed -n 's/.*Version=\([^,]*\).*/\1/p')
printf '[assembly: System.Reflection.AssemblyVersion("%s")]\n' "$version" > "$work/AssemblyInfo.cs"
(cd "$work" && mcs -nologo -optimize+ -target:library -out:"$name.dll" AssemblyInfo.cs "$OLDPWD/tests/platform/serialization/mono/SaveInfo.cs" &&
  mcs -nologo -optimize+ -out:SaveTool.exe -r:"$name.dll" "$OLDPWD/tests/platform/serialization/mono/SaveTool.cs")

# The record of bench_save's gameRecord().
record='save_soundOnChk=true
save_firstChk=true
save_languageNum=12
save_lastPlayTime=0
save_freeLifeTimer=0
save_MinigameChk=true
save_Gen=3
save_Day=30
save_Life=53
save_Hungry=131
save_Stress=7
save_Dirty=200
save_Power=999
save_Charm=0
save_Int=1000
save_Gamsu=15'

# The machine may be busy: both sides run five rounds, and the fastest round of each counts.
ours=$("$build/bench/bench_save" --benchmark_filter='GameRecord' --benchmark_format=csv \
         --benchmark_repetitions=5 2>/dev/null |
  awk -F, '$1 == "\"BM_EncodeGameRecord\"" && (e == "" || $3 < e) {e = $3}
           $1 == "\"BM_DecodeGameRecord\"" && (d == "" || $3 < d) {d = $3}
           END {print e, d}')
theirs=$(printf '%s\n' "$record" | mono "$work/SaveTool.exe" bench 20000 | sed 's/encode_ns=\([0-9]*\) decode_ns=\([0-9]*\)/\1 \2/')
read -r our_enc our_dec <<< "$ours"
read -r mono_enc mono_dec <<< "$theirs"

awk -v oe="$our_enc" -v od="$our_dec" -v me="$mono_enc" -v md="$mono_dec" -v goal="$goal" 'BEGIN {
  re = me / oe; rd = md / od
  printf "encode: ours %.0f ns, Mono %.0f ns, ratio %.1fx\n", oe, me, re
  printf "decode: ours %.0f ns, Mono %.0f ns, ratio %.1fx\n", od, md, rd
  ok = (re >= goal && rd >= goal)
  printf "goal (%dx faster): %s\n", goal, ok ? "met" : "NOT met"
  exit ok ? 0 : 3
}' || { [ "${MONO_RATIO_STRICT:-0}" = 1 ] && exit 1; true; }
