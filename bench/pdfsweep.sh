#!/usr/bin/env bash
# Every PDF of a few Debian packages, with cut copies (linearized and cut at
# 99 %, plain ones cut at 60 % and 97 %) and protected copies (a password;
# restrictions with AES-256 and with RC4), through the real queue with
# bench_pdfsweep. Everything is downloaded and written under a temporary
# folder, never into the tree.
#   bench/pdfsweep.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?the build folder, configured with TIDALBYTE_BUILD_BENCH=ON}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debs" "$work/files" "$work/real" "$work/cut" "$work/protected"

(cd "$work/debs" && apt-get download debian-history debian-edu-doc-en golang-github-jung-kurt-gofpdf-dev eyes17 \
    cups-filters texlive-lang-european debian-reference-en)
for deb in "$work"/debs/*.deb; do dpkg-deb -x "$deb" "$work/files"; done
while IFS= read -r -d '' pdf; do
    cp "$pdf" "$work/real/$(echo "${pdf#"$work/files/"}" | tr / _)"
done < <(find "$work/files" -iname '*.pdf' -print0)

for pdf in "$work"/real/*.pdf; do
    name="$(basename "$pdf" .pdf)"
    size="$(stat -c %s "$pdf")"
    qpdf --linearize "$pdf" "$work/linearized.pdf" 2>/dev/null || true
    if [ -s "$work/linearized.pdf" ]; then
        linear="$(stat -c %s "$work/linearized.pdf")"
        head -c $((linear * 99 / 100)) "$work/linearized.pdf" > "$work/cut/$name.lin99.cut.pdf"
    fi
    rm -f "$work/linearized.pdf"
    head -c $((size * 60 / 100)) "$pdf" > "$work/cut/$name.plain60.cut.pdf"
    head -c $((size * 97 / 100)) "$pdf" > "$work/cut/$name.plain97.cut.pdf"
    qpdf --encrypt user1 owner1 256 -- "$pdf" "$work/protected/$name.password.pdf" 2>/dev/null || true
    qpdf --encrypt "" owner1 256 --print=none --modify=none --extract=n -- "$pdf" \
        "$work/protected/$name.restricted.pdf" 2>/dev/null || true
    qpdf --allow-weak-crypto --encrypt "" owner1 128 --print=low --modify=annotate --use-aes=n -- "$pdf" \
        "$work/protected/$name.restricted-rc4.pdf" 2>/dev/null || true
done

"$here/tests/support/isolate" "$build/bench/bench_pdfsweep" "$work/real" "$work/cut" "$work/protected"
