#!/usr/bin/env bash
# Cut and changed copies of files of every kind through the real queue with
# bench_cutsweep ("remove input files" on): TIFFs made with ImageMagick (strips
# and tiles; LZW, Deflate, PackBits, JPEG, none; 8 and 16 bits; grey and CMYK),
# an animated GIF from ffmpeg, a few small PDFs under /usr/share/doc and a book
# made with zip. Each is cut at 20 points spread over it and has a byte changed
# at 30, 60 and 90 %. Every whole file must give an output or keep its original;
# a cut one must not be saved; every saved output must decode fully (ImageMagick,
# qpdf and Ghostscript, Python's zipfile), and an input is gone only beside a
# saved output. Everything is written under a temporary folder.
#   bench/cutsweep.sh BUILD_DIR   (configured with TIDALBYTE_BUILD_BENCH=ON)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?the build folder}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/whole" "$work/cut" "$work/outputs" "$work/book/META-INF" "$work/book/OEBPS"
cd "$work/whole"

convert -size 320x240 -seed 3 plasma:fractal -depth 8 "$work/source.png"
s="$work/source.png"
convert "$s" -compress LZW strip-lzw.tif
convert "$s" -compress Zip strip-zip.tif
convert "$s" -compress RLE strip-packbits.tif
convert "$s" -compress JPEG strip-jpeg.tif
convert "$s" -compress None strip-none.tif
convert "$s" -type Grayscale -compress Zip strip-grey.tif
convert "$s" -colorspace CMYK -compress LZW strip-cmyk.tif
convert -size 320x240 gradient:'#102030-#f0e0d0' -depth 16 -compress LZW strip-lzw16.tif
convert "$s" -define tiff:tile-geometry=64x64 -compress LZW tile-lzw.tif
convert "$s" -define tiff:tile-geometry=64x64 -compress Zip tile-zip.tif
convert "$s" -define tiff:tile-geometry=64x64 -compress JPEG tile-jpeg.tif
ffmpeg -nostdin -v error -f lavfi -i testsrc=size=160x120:rate=10 -t 1.5 anim.gif
find /usr/share/doc -name '*.pdf' -size -40k | sort | head -5 | while read -r pdf; do cp "$pdf" "doc-$(basename "$pdf")"; done

(cd "$work/book" && printf 'application/epub+zip' > mimetype \
    && echo '<?xml version="1.0"?><container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>' > META-INF/container.xml \
    && echo '<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="3.0"><metadata/><manifest><item id="c" href="c.xhtml" media-type="application/xhtml+xml"/></manifest><spine><itemref idref="c"/></spine></package>' > OEBPS/content.opf \
    && echo '<html xmlns="http://www.w3.org/1999/xhtml"><body><p>Text.</p><img src="a.png"/><img src="b.jpg"/></body></html>' > OEBPS/c.xhtml \
    && convert "$s" -resize 800% OEBPS/a.png && convert "$s" -resize 800% -quality 95 OEBPS/b.jpg \
    && zip -X -0 -q "$work/whole/book.epub" mimetype && zip -X -9 -q -r "$work/whole/book.epub" META-INF OEBPS)

cd "$work/cut"
for file in "$work"/whole/*; do
    base="$(basename "$file")"
    size=$(stat -c %s "$file")
    for k in $(seq 1 20); do head -c $((size * k / 21)) "$file" > "${base%.*}.cut$k.${base##*.}"; done
    for share in 30 60 90; do
        changed="${base%.*}.changed$share.${base##*.}"
        cp "$file" "$changed"
        offset=$((size * share / 100))
        byte=$(od -An -tu1 -j"$offset" -N1 "$file")
        printf "$(printf '\\%03o' $((byte ^ 255)))" | dd of="$changed" bs=1 seek="$offset" conv=notrunc status=none
    done
done

SWEEP_OUTPUTS="$work/outputs" "$here/tests/support/isolate" "$build/bench/bench_cutsweep" "$work"/whole/* "$work"/cut/* \
    2>/dev/null | grep -P '^(saved|kept|failed|unsupported|not-started)\t' > "$work/results.txt" || true

decodes() {
    case "${1,,}" in
    *.pdf) qpdf --check "$1" > /dev/null 2>&1 && gs -q -dNOPAUSE -dBATCH -dPDFSTOPONERROR -sDEVICE=nullpage "$1" > /dev/null 2>&1 ;;
    *.epub) python3 -c 'import sys, zipfile; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)' "$1" 2>/dev/null ;;
    *) convert -regard-warnings "$1" null: > /dev/null 2>&1 ;;
    esac
}

while IFS=$'\t' read -r outcome reason input output source; do
    what="$(basename "$source")"
    case "$what" in *.cut*) kind=cut ;; *.changed*) kind=changed ;; *) kind=whole ;; esac
    note=
    [ "$kind" = whole ] && [ "$outcome" = failed ] && note="WHOLE FILE REFUSED"
    [ "$kind" = cut ] && [ "$outcome" = saved ] && note="CUT FILE SAVED"
    if [ "$outcome" = saved ]; then
        decodes "$output" || note="$note OUTPUT DAMAGED"
        [ "$input" = input-gone ] || note="$note INPUT NOT REMOVED"
    elif [ "$input" != input-kept ]; then
        note="$note INPUT LOST"
    fi
    printf '%s\t%s\t%s\t%s\t%s\n' "$kind" "$outcome" "$what" "$reason" "${note:-ok}"
done < "$work/results.txt" > "$work/verdicts.txt"
echo "by kind of copy and outcome:"
cut -f1,2 "$work/verdicts.txt" | sort | uniq -c
echo "faults:"
if grep -vP '\tok$' "$work/verdicts.txt"; then exit 1; fi
echo "none"
