#!/usr/bin/env bash
# The real program on one animation handed over by a link, in a sandbox of its
# own: the peak of the resident memory of the program and every process under
# it (readers, ffmpeg, gifski) summed, sampled every 0.1 s, and the seconds
# until its output is in place; the processor seconds its readers used, as the
# job's bound on its reading counts them; the output kept at KEEP where given.
# Usage: bench/animationroutes.sh BUILD_DIR INPUT [FORMAT [KEEP]]   (FORMAT: same, webp or png; default same)
set -euo pipefail
build="$(cd "$1" && pwd)"; input="$(realpath "$2")"; format="${3:-same}"; keep="${4:-}"
sandbox="$(mktemp -d)"; trap 'kill "$pid" 2>/dev/null || true; rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox"/{home,config/tidalbyte,data,cache,state,runtime,work}; chmod 700 "$sandbox/runtime"
export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data"
export XDG_CACHE_HOME="$sandbox/cache" XDG_STATE_HOME="$sandbox/state" XDG_RUNTIME_DIR="$sandbox/runtime"
export QT_QPA_PLATFORM=offscreen
cat > "$sandbox/config/tidalbyte/tidalbyte.conf" <<EOF
[General]
ffmpegPath=$(command -v ffmpeg)
gifskiPath=$(command -v gifski)
pngquantPath=$(command -v pngquant || true)
EOF
cp "$input" "$sandbox/work/"
in="$sandbox/work/$(basename "$input")"
start=$(date +%s.%N)
"$build/tidalbyte" "tidalbyte://open?path=$in&imageFormat=$format" >"$sandbox/log" 2>&1 &
pid=$!
peak=0
descendants() { local p; for p in $(pgrep -P "$1" || true); do echo "$p"; descendants "$p"; done; }
# Sums the resident memory (kB) of the program and all its descendants.
tree_rss() {
    local all; all=$(echo "$1" $(descendants "$1") | tr ' ' ',')
    { ps -o rss= -p "$all" 2>/dev/null || true; } | awk '{s+=$1} END {print s+0}'
}
# Processor seconds of the readers under the program, each as last seen.
declare -A reader_ticks
count_readers() {
    local p
    for p in $(descendants "$1"); do
        [ "$(cat /proc/"$p"/comm 2>/dev/null)" = tidalbyte-reade ] || continue
        reader_ticks[$p]=$(awk '{print $14 + $15}' /proc/"$p"/stat 2>/dev/null || echo "${reader_ticks[$p]:-0}")
    done
}
done_at=""
while kill -0 "$pid" 2>/dev/null; do
    count_readers "$pid"
    rss=$(tree_rss "$pid"); if [ "$rss" -gt "$peak" ]; then peak=$rss; fi
    outputs=$(find "$sandbox/work" -maxdepth 1 -type f ! -name '.*' ! -path "$in" | wc -l)
    partials=$(find "$sandbox/work" -maxdepth 1 -name '*.partial' | wc -l)
    if [ "$outputs" -gt 0 ] && [ "$partials" -eq 0 ]; then done_at=$(date +%s.%N); break; fi
    # A job that kept its original or failed writes no output: its line says so.
    if said=$(grep -E '^(Kept original|Failed): ' "$sandbox/log"); then
        ticks=0; for t in "${reader_ticks[@]}"; do ticks=$((ticks + t)); done
        printf '%s: %.1f s, peak %d MB, readers %.1f processor s; %s\n' "$(basename "$input")" \
            "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {print b - a}')" $((peak / 1024)) \
            "$(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {print t / hz}')" "$said"
        exit 2
    fi
    sleep 0.1
done
if [ -z "$done_at" ]; then echo "no output; the program said:"; tail -20 "$sandbox/log"; exit 1; fi
out=$(find "$sandbox/work" -maxdepth 1 -type f ! -name '.*' ! -path "$in")
ticks=0; for t in "${reader_ticks[@]}"; do ticks=$((ticks + t)); done
printf '%s -> %s: %.1f s, peak %d MB (program, readers and tools together), readers %.1f processor s, output %d bytes\n' \
    "$(basename "$input")" "$(basename "$out")" "$(awk -v a="$start" -v b="$done_at" 'BEGIN {print b - a}')" $((peak / 1024)) \
    "$(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {print t / hz}')" "$(stat -c %s "$out")"
if [ -n "$keep" ]; then cp "$out" "$keep"; fi
