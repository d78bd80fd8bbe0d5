#!/usr/bin/env bash
# Every sample video of a few Debian packages, and each one remuxed by stream
# copy into every container that takes its codecs (and cut by stream copy into
# MP4 and MOV), through the real queue with bench_wholevideosweep. Everything
# is downloaded and written under a temporary folder, never into the tree.
#   bench/wholevideosweep.sh BUILD_DIR [--routes same,mp4,webm,mp3,gif]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?the build folder, configured with TIDALBYTE_BUILD_BENCH=ON}" && pwd)"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debs" "$work/files" "$work/videos"

(cd "$work/debs" && apt-get download opencv-doc gnome-user-docs xine-ui gem gem-doc python-kivy-examples)
for deb in "$work"/debs/*.deb; do dpkg-deb -x "$deb" "$work/files"; done

# A remux that ffmpeg cannot read back (VP8 or MJPEG in MPEG-PS: "unknown") is no video.
readable() {
    local codec
    codec="$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of csv=p=0 "$1" 2>/dev/null || true)"
    [ -n "$codec" ] && [ "$codec" != unknown ]
}
remux() {
    ffmpeg -nostdin -loglevel quiet -y "$@" || true
    local out="${*: -1}"
    [ -f "$out" ] && ! readable "$out" && rm -f "$out"
    return 0
}
while IFS= read -r -d '' source; do
    name="$(basename "$source")"
    stem="${name%.*}"
    readable "$source" && cp "$source" "$work/videos/$stem.orig.${name##*.}"
    for container in mp4 mov mkv webm ts avi mpg; do
        remux -i "$source" -map 0 -c copy "$work/videos/$stem.$container"
    done
    # Cut past a key frame by stream copy: an edit list hides the pre-roll.
    for container in mp4 mov; do
        remux -ss 1.3 -i "$source" -map 0 -c copy "$work/videos/$stem.trimmed.$container"
    done
done < <(find "$work/files" -type f \( -iname '*.avi' -o -iname '*.mov' -o -iname '*.mpg' -o -iname '*.webm' \
    -o -iname '*.mp4' -o -iname '*.mkv' -o -iname '*.ogv' \) -print0)

echo "$(ls "$work/videos" | wc -l) videos"
export PATH="$here/third_party/bin:$PATH" QT_QPA_PLATFORM=offscreen
"$here/tests/support/isolate" "$build/bench/bench_wholevideosweep" "$@" "$work/videos"
