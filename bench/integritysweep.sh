#!/usr/bin/env bash
# The container structure check over real videos: every video under the folders
# given, and each one remuxed by stream copy into every container that takes its
# codecs, is checked whole (none may be refused), then cut at 31, 53 and 77 % of
# its bytes (a cut is counted as caught or let through, by container). Work
# files go under a temporary folder, never into the tree; with SWEEP_WORK set,
# into that folder, kept, and a second run checks the files made by the first.
#   bench/integritysweep.sh BUILD_DIR FOLDER…   (BUILD_DIR configured with TIDALBYTE_BUILD_BENCH=ON)
#   CUTS="5 10 15" cuts at those shares instead.
set -euo pipefail
build="$(cd "${1:?the build folder}" && pwd)"
shift
if [ -n "${SWEEP_WORK:-}" ]; then
    work="$SWEEP_WORK"
else
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/whole" "$work/cut"
checker="$work/bench_integritysweep"
cp "$build/bench/bench_integritysweep" "$checker" # a rebuild beside a long sweep must not pull it away

readable() {
    local codec
    codec="$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of csv=p=0 "$1" 2>/dev/null | head -1 || true)"
    [ -n "$codec" ] && [ "$codec" != unknown ]
}
remux() {
    ffmpeg -nostdin -loglevel quiet -y "$@" || true
    local out="${*: -1}"
    if [ -f "$out" ] && ! readable "$out"; then rm -f "$out"; fi
    return 0
}

n=0
[ -n "$(ls -A "$work/whole")" ] || while IFS= read -r -d '' source; do
    readable "$source" || continue
    n=$((n + 1))
    name="$(basename "$source")"
    ext="${name##*.}"
    stem="$n-${name%.*}"
    cp "$source" "$work/whole/$stem.orig.${ext,,}"
    for container in mp4 mov mkv webm avi ts mpg flv asf ogv 3gp; do
        remux -i "$source" -map 0:v -map 0:a? -c copy "$work/whole/$stem.$container"
    done
done < <(find "$@" -type f \( -iname '*.avi' -o -iname '*.mov' -o -iname '*.mpg' -o -iname '*.mpeg' -o -iname '*.webm' \
    -o -iname '*.mp4' -o -iname '*.m4v' -o -iname '*.mkv' -o -iname '*.ogv' -o -iname '*.flv' -o -iname '*.wmv' \
    -o -iname '*.asf' -o -iname '*.dv' -o -iname '*.3gp' -o -iname '*.mts' -o -iname '*.m2ts' -o -iname '*.vob' \) -print0)

[ -n "$(ls -A "$work/cut")" ] || for file in "$work"/whole/*; do
    size=$(stat -c %s "$file")
    for percent in ${CUTS:-31 53 77}; do
        base="$(basename "$file")"
        head -c $((size * percent / 100)) "$file" > "$work/cut/${base%.*}.cut$percent.${base##*.}"
    done
done

echo "$(ls "$work/whole" | grep -c '\.orig\.') source videos, $(ls "$work/whole" | wc -l) whole files, $(ls "$work/cut" | wc -l) cuts"
"$checker" "$work"/whole/* > "$work/whole.txt"
"$checker" "$work"/cut/* > "$work/cut.txt"
echo "whole files refused: $(grep -c '^cut' "$work/whole.txt" || true)"
grep '^cut' "$work/whole.txt" | sed "s|$work/whole/||" || true
echo "cuts let through, by container (caught/all):"
awk -F'\t' '{ n = split($2, parts, "."); ext = parts[n]; all[ext]++; if ($1 ~ /^cut/) caught[ext]++ }
    END { for (e in all) printf "  %s %d/%d\n", e, caught[e], all[e] }' "$work/cut.txt" | sort
