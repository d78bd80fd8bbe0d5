#!/usr/bin/env bash
# Every EPUB of a few Debian packages, with copies cut at 60 % and 97 %, through
# the real queue with "remove input files" on (bench_pdfsweep). Each saved book
# is then judged by its file against its input: every entry under the same name
# and UTF-8 flag (folder entries too), "mimetype" first and stored, the same
# spine, every other entry but images byte for byte, every changed image
# decodable (ImageMagick), and no larger than the input. Cut copies must fail
# with their input kept. Everything is downloaded and written under a temporary
# folder, never into the tree.
#   bench/epubsweep.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?the build folder, configured with TIDALBYTE_BUILD_BENCH=ON}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debs" "$work/files" "$work/real" "$work/cut" "$work/outputs"

(cd "$work/debs" && apt-get download libmxml-dev live-manual-epub debian-policy debmake-doc developers-reference \
    developers-reference-de developers-reference-fr developers-reference-it developers-reference-ja \
    developers-reference-ru debian-edu-doc-en debian-edu-doc-de debian-edu-doc-fr ubuntu-packaging-guide-epub \
    ubuntu-packaging-guide-epub-de ubuntu-packaging-guide-epub-es ubuntu-packaging-guide-epub-fr \
    ubuntu-packaging-guide-epub-pt-br ubuntu-packaging-guide-epub-ru ubuntu-packaging-guide-epub-uk)
for deb in "$work"/debs/*.deb; do dpkg-deb -x "$deb" "$work/files"; done
while IFS= read -r -d '' book; do
    cp "$book" "$work/real/$(echo "${book#"$work/files/"}" | tr / _)"
done < <(find "$work/files" -iname '*.epub' -print0)

for book in "$work"/real/*.epub; do
    name="$(basename "$book" .epub)"
    size="$(stat -c %s "$book")"
    head -c $((size * 60 / 100)) "$book" > "$work/cut/$name.plain60.cut.epub"
    head -c $((size * 97 / 100)) "$book" > "$work/cut/$name.plain97.cut.epub"
done

status=0
SWEEP_OUTPUTS="$work/outputs" "$here/tests/support/isolate" "$build/bench/bench_pdfsweep" "$work/real" "$work/cut" \
    || status=1

python3 - "$work/real" "$work/outputs" <<'EOF' || status=1
import os, subprocess, sys, tempfile, zipfile
import xml.etree.ElementTree as ET

IMAGES = ('.jpg', '.jpeg', '.png', '.webp', '.gif')
real, outputs = sys.argv[1], sys.argv[2]


def spine(book):
    try:
        container = ET.fromstring(book.read('META-INF/container.xml'))
        opf = next(e.get('full-path') for e in container.iter() if e.tag.endswith('rootfile'))
        package = ET.fromstring(book.read(opf))
        hrefs = {e.get('id'): e.get('href') for e in package.iter() if e.tag.endswith('}item')}
        return [hrefs.get(e.get('idref')) for e in package.iter() if e.tag.endswith('itemref')]
    except Exception as error:
        return 'unreadable: %s' % error


def decodable(data, suffix):
    with tempfile.NamedTemporaryFile(suffix=suffix) as image:
        image.write(data)
        image.flush()
        return subprocess.run(['convert', '-regard-warnings', image.name, 'null:'],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


totals = dict(books=0, entries=0, lost=0, flags=0, folders=0, changed=0, images=0, broken=0, larger=0, order=0,
              spine=0)
for name in sorted(os.listdir(outputs)):
    before_path, after_path = os.path.join(real, name), os.path.join(outputs, name)
    faults = []
    with zipfile.ZipFile(before_path) as before, zipfile.ZipFile(after_path) as after:
        totals['books'] += 1
        kept = {info.filename: info for info in after.infolist()}
        for info in before.infolist():
            totals['entries'] += 1
            out = kept.get(info.filename)
            if out is None:
                totals['lost'] += 1
                totals['folders'] += info.filename.endswith('/')
                faults.append('lost ' + info.filename)
                continue
            if (out.flag_bits ^ info.flag_bits) & 0x800:
                totals['flags'] += 1
                faults.append('UTF-8 flag of ' + info.filename)
            if info.filename.endswith('/'):
                continue
            old, new = before.read(info), after.read(out)
            if info.filename.lower().endswith(IMAGES):
                if old != new:
                    totals['images'] += 1
                    if not decodable(new, os.path.splitext(info.filename)[1]):
                        totals['broken'] += 1
                        faults.append('undecodable ' + info.filename)
            elif old != new:
                totals['changed'] += 1
                faults.append('changed ' + info.filename)
        first = after.infolist()[0]
        if first.filename != 'mimetype' or first.compress_type != zipfile.ZIP_STORED:
            totals['order'] += 1
            faults.append('mimetype not first and stored')
        if spine(before) != spine(after):
            totals['spine'] += 1
            faults.append('spine')
    if os.path.getsize(after_path) > os.path.getsize(before_path):
        totals['larger'] += 1
        faults.append('larger than its input')
    print('%s: %s' % (name, 'LOST ' + ', '.join(faults) if faults else 'whole'))

print('books judged %(books)d, entries %(entries)d: lost %(lost)d (folders %(folders)d), UTF-8 flags changed '
      '%(flags)d, other entries changed %(changed)d, images changed %(images)d (undecodable %(broken)d), '
      'mimetype not first and stored %(order)d, spines changed %(spine)d, larger than the input %(larger)d' % totals)
sys.exit(1 if any(totals[k] for k in ('lost', 'flags', 'changed', 'broken', 'order', 'spine', 'larger')) else 0)
EOF
exit "$status"
