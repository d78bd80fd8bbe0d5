#!/usr/bin/env bash
# Every picture codec × sound codec × container that this ffmpeg writes, made
# small (1 s, 160×120) with ffmpeg, through the real queue on "Same as input",
# MP4, MOV and WebM with bench_wholevideosweep, three runs at a time. A file
# ffmpeg refuses to write, or cannot decode whole, is no input and is left out.
# Prints each run and the counts of each share; work files go under a temporary folder.
#   bench/soundsweep.sh BUILD_DIR   (BUILD_DIR configured with TIDALBYTE_BUILD_BENCH=ON)
#   PICTURES="libx264 mpeg4" SOUNDS="aac flac" CONTAINERS="mp4 mkv" narrow the sweep.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?the build folder, configured with TIDALBYTE_BUILD_BENCH=ON}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pictures=(${PICTURES:-libx264 libx265 mpeg4 mpeg2video mpeg1video msmpeg4v2 wmv2 flv1 libvpx libvpx-vp9 libtheora mjpeg
    prores ffv1 huffyuv dvvideo h263 libaom-av1})
sounds=(${SOUNDS:-aac ac3 eac3 mp2 libmp3lame libopus libvorbis flac alac pcm_s16le pcm_s24le pcm_alaw wmav2 adpcm_ms
    adpcm_ima_wav dca libspeex})
containers=(${CONTAINERS:-mp4 mov m4v 3gp mkv webm avi ts mts m2ts mpg vob flv wmv asf ogv dv})

for picture in "${pictures[@]}"; do
    size=160x120
    case "$picture" in
    dvvideo) size=720x576 ;;
    h263) size=176x144 ;;
    esac
    for sound in "${sounds[@]}"; do
        rate=48000
        case "$sound" in
        libspeex) rate=16000 ;;
        esac
        for container in "${containers[@]}"; do
            out="$work/files/$(( RANDOM % 3 ))/$picture-$sound.$container"
            mkdir -p "$(dirname "$out")"
            if ! ffmpeg -nostdin -v quiet -y -f lavfi -i "testsrc2=size=$size:rate=25" -f lavfi -i "sine=sample_rate=$rate" \
                -t 1 -strict -2 -c:v "$picture" -pix_fmt yuv420p -c:a "$sound" "$out" 2>/dev/null \
                && ! ffmpeg -nostdin -v quiet -y -f lavfi -i "testsrc2=size=$size:rate=25" -f lavfi \
                    -i "sine=sample_rate=$rate" -t 1 -strict -2 -c:v "$picture" -c:a "$sound" "$out" 2>/dev/null; then
                rm -f "$out"
                continue
            fi
            # Whole means ffmpeg reads all of it without a word.
            if [ -n "$(ffmpeg -nostdin -v error -i "$out" -f null - 2>&1)" ]; then rm -f "$out"; fi
        done
    done
done
echo "$(find "$work/files" -type f | wc -l) inputs"

export PATH="$here/third_party/bin:$PATH" QT_QPA_PLATFORM=offscreen
for part in 0 1 2; do
    [ -d "$work/files/$part" ] || continue
    "$here/tests/support/isolate" "$build/bench/bench_wholevideosweep" --routes same,mp4,mov,webm "$work/files/$part" \
        > "$work/runs.$part.txt" 2>/dev/null &
done
wait
cat "$work"/runs.*.txt | grep -v '^runs '
echo "runs: $(cat "$work"/runs.*.txt | grep -cE '^(same|mp4|mov|webm) ')"
echo "saved or original kept: $(cat "$work"/runs.*.txt | grep -c ': saved$\|: kept original$' || true)"
echo "whole inputs failed: $(cat "$work"/runs.*.txt | grep -c 'REFUSED' || true)"
echo "crashes: $(cat "$work"/runs.*.txt | grep -c 'REFUSED (kind 6)' || true)"
echo "results short: $(cat "$work"/runs.*.txt | grep -c 'RESULT SHORT' || true)"
