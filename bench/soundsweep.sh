#!/usr/bin/env bash
# Every picture codec × sound codec × container that this ffmpeg writes, made
# small (1 s, 160×120) with ffmpeg, through the real queue on "Same as input",
# MP4, MOV and WebM with bench_wholevideosweep. One picture codec a process,
# three at once: its inputs made, then swept. A file ffmpeg
# refuses to write, or cannot decode whole, is no input and is left out.
# Prints each run and the counts of each share; work files go under a temporary folder.
#   bench/soundsweep.sh BUILD_DIR   (BUILD_DIR configured with TIDALBYTE_BUILD_BENCH=ON)
#   PICTURES="libx264 mpeg4" SOUNDS="aac flac" CONTAINERS="mp4 mkv" narrow the sweep.
#   INPUTS=DIR keeps the inputs in DIR, a folder a picture codec; those made before are swept again.
#   RESULTS=DIR keeps the run lines of each picture codec in DIR, written as they come.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?the build folder, configured with TIDALBYTE_BUILD_BENCH=ON}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
files="${INPUTS:-$work/files}"
results="${RESULTS:-$work}"
mkdir -p "$files" "$results"
pictures=(${PICTURES:-libx264 libx265 mpeg4 mpeg2video mpeg1video msmpeg4v2 wmv2 flv1 libvpx libvpx-vp9 libtheora mjpeg
    prores ffv1 huffyuv dvvideo h263 libaom-av1})
sounds=(${SOUNDS:-aac ac3 eac3 mp2 libmp3lame libopus libvorbis flac alac pcm_s16le pcm_s24le pcm_alaw wmav2 adpcm_ms
    adpcm_ima_wav dca libspeex})
containers=(${CONTAINERS:-mp4 mov m4v 3gp mkv webm avi ts mts m2ts mpg vob flv wmv asf ogv dv})

# make OUT PICTURE SOUND: one input, or none where ffmpeg cannot write it whole.
make() {
    local out="$1" picture="$2" sound="$3" size=160x120 rate=48000
    case "$picture" in
    dvvideo) size=720x576 ;;
    h263) size=176x144 ;;
    esac
    case "$sound" in
    libspeex) rate=16000 ;;
    esac
    mkdir -p "$(dirname "$out")"
    if ! ffmpeg -nostdin -v quiet -y -threads 1 -f lavfi -i "testsrc2=size=$size:rate=25" -f lavfi \
        -i "sine=sample_rate=$rate" -t 1 -strict -2 -c:v "$picture" -pix_fmt yuv420p -c:a "$sound" "$out" 2>/dev/null \
        && ! ffmpeg -nostdin -v quiet -y -threads 1 -f lavfi -i "testsrc2=size=$size:rate=25" -f lavfi \
            -i "sine=sample_rate=$rate" -t 1 -strict -2 -c:v "$picture" -c:a "$sound" "$out" 2>/dev/null; then
        rm -f "$out"
        return 0
    fi
    # Whole means ffmpeg reads all of it without a word. A picture that ffmpeg
    # writes as data it cannot read back (FLV1 in MPEG-TS) makes no video.
    local codec
    codec="$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of csv=p=0 "$out" 2>/dev/null || true)"
    if [ -z "$codec" ] || [ "$codec" = unknown ] \
        || [ -n "$(ffmpeg -nostdin -v error -threads 1 -i "$out" -f null - 2>&1)" ]; then rm -f "$out"; fi
    return 0
}
export -f make

# sweep PICTURE: its inputs made (unless a run before made them), then each through the routes.
sweep() {
    local picture="$1" dir="$FILES/$1" sound container
    if [ ! -e "$dir/.made" ]; then
        for sound in $SOUNDS_SWEPT; do
            for container in $CONTAINERS_SWEPT; do make "$dir/$picture-$sound.$container" "$picture" "$sound"; done
        done
        mkdir -p "$dir" && touch "$dir/.made"
    fi
    "$HERE/tests/support/isolate" "$BUILD/bench/bench_wholevideosweep" --routes same,mp4,mov,webm "$dir" \
        > "$RESULTS/runs.$picture.txt" 2>/dev/null || true
}
export -f sweep
export HERE="$here" BUILD="$build" FILES="$files" RESULTS="$results" SOUNDS_SWEPT="${sounds[*]}" CONTAINERS_SWEPT="${containers[*]}"
export PATH="$here/third_party/bin:$PATH" QT_QPA_PLATFORM=offscreen

# One picture codec a process, three at once: its runs start as soon as its inputs are made.
printf '%s\0' "${pictures[@]}" | xargs -0 -n 1 -P 3 bash -c 'sweep "$1"' sweep
echo "$(find "$files" -type f ! -name .made | wc -l) inputs"
cat "$results"/runs.*.txt | grep -v '^runs '
echo "runs: $(cat "$results"/runs.*.txt | grep -cE '^(same|mp4|mov|webm) ')"
echo "saved or original kept: $(cat "$results"/runs.*.txt | grep -c ': saved$\|: kept original$' || true)"
echo "whole inputs failed: $(cat "$results"/runs.*.txt | grep -c 'REFUSED' || true)"
echo "crashes: $(cat "$results"/runs.*.txt | grep -c 'REFUSED (kind 6)' || true)"
echo "results short: $(cat "$results"/runs.*.txt | grep -c 'RESULT SHORT' || true)"
