#!/usr/bin/env bash
# The PDF route's time against the Ghostscript run it makes, with bench_pdfroute,
# over real PDFs of 10 to 900 pages: the manuals installed under /usr/share/doc
# (and any FOLDER named), and one of about 900 pages joined from them with qpdf.
# Everything is written under a temporary folder, never into the tree.
#   bench/pdfroute.sh BUILD_DIR [FOLDER…]      REPEAT=3 takes the fastest of three runs
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?the build folder, configured with TIDALBYTE_BUILD_BENCH=ON}" && pwd)"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/real" "$work/joined"

while IFS= read -r -d '' pdf; do
    name="$(basename "$pdf" .gz)"
    name="${name// /_}"
    case "$pdf" in
        *.gz) gzip -dc "$pdf" > "$work/real/$name" ;;
        *) cp "$pdf" "$work/real/$name" ;;
    esac
done < <(find /usr/share/doc "$@" \( -iname '*.pdf' -o -iname '*.pdf.gz' \) -print0)

# Files of 10 to 900 pages, the longest first into the joined one until it holds about 900.
parts=()
pages=0
while read -r count pdf; do
    if [ "$count" -lt 10 ] || [ "$count" -gt 900 ]; then
        rm -f "$pdf"
        continue
    fi
    if [ $((pages + count)) -le 900 ]; then
        parts+=("$pdf")
        pages=$((pages + count))
    fi
done < <(for pdf in "$work"/real/*.pdf; do
    count="$(qpdf --show-npages "$pdf" 2>/dev/null | head -n 1 || true)"
    echo "${count:-0} $pdf"
done | sort -rn)
if [ ${#parts[@]} -gt 1 ]; then
    qpdf --empty --pages "${parts[@]}" -- "$work/joined/joined-$pages-pages.pdf" 2>/dev/null || true
fi

"$here/tests/support/isolate" "$build/bench/bench_pdfroute" "$work/real" "$work/joined"
