/*
 * Writes small PDFs by hand, object by object, and reads files back through qpdf to count what
 * they hold. The make functions compose object bodies as text and pass them in order to
 * writeObjects(), which numbers them from 1 and adds the cross-reference table, so a reference
 * such as "5 0 R" is right only while the fifth body stays fifth. The first body has to be the
 * catalog. They return the path, or an empty string when the file could not be made. counts() and
 * encryption() go the other way, through qpdf().
 */
#include "support/pdfsamples.h"

#include "support/fixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <zlib.h>

namespace PdfSamples {

namespace {

int outlineItems(const QJsonArray &items)
{
    int count = 0;
    for (const QJsonValue &item : items)
        count += 1 + outlineItems(item.toObject().value("kids").toArray());
    return count;
}

// Objects 3 to 6 of the hand-made files: a page of text over a photo-like
// image that Ghostscript shrinks, its content, its font and the image.
QByteArray textPage(const QByteArray &extra = {})
{
    // The numbers are fixed: a file that uses this page puts the page tree at 2, the content at 4,
    // the font at 5 and the image at 6. `extra` lands in the page dictionary, after /Resources is
    // closed, and starts with a space.
    return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
           "/Resources << /Font << /F1 5 0 R >> /XObject << /Im1 6 0 R >> >>"
        + extra + " >>";
}

const QByteArray kText
    = "q 400 0 0 300 72 300 cm /Im1 Do Q BT /F1 24 Tf 72 700 Td (Quarterly figures for the board) Tj ET";
const QByteArray kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// Bytes of a fixed pseudo-random sequence: image data that compresses badly.
QByteArray noise(int count, quint32 seed)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        // Unsigned 32-bit overflow wraps, so a seed gives the same bytes in each run. The byte
        // comes from bits 16 to 23, since the low bits of such a generator repeat after short
        // cycles.
        seed = seed * 1103515245 + 12345;
        bytes += char(seed >> 16);
    }
    return bytes;
}

QByteArray image()
{
    return stream(noise(128 * 3, 12345).repeated(128),
                  " /Type /XObject /Subtype /Image /Width 128 /Height 128 /ColorSpace /DeviceRGB "
                  "/BitsPerComponent 8");
}

} // namespace

QByteArray photo()
{
    // One byte a pixel: 450 * 450 = 202500. Drawn 108 points wide, as the callers do, that is 450
    // pixels on 1.5 inches, or 300 per inch.
    return stream(noise(450 * 450, 2024),
                  " /Type /XObject /Subtype /Image /Width 450 /Height 450 /ColorSpace /DeviceGray "
                  "/BitsPerComponent 8");
}

QByteArray stream(const QByteArray &data, const QByteArray &dictionary)
{
    // /Length counts the data alone, not the line break before endstream. `dictionary` is appended
    // as it stands and so begins with a space; a filter named there must already have been applied
    // to `data`.
    return "<< /Length " + QByteArray::number(data.size()) + dictionary + " >>\nstream\n" + data + "\nendstream";
}

QString writeObjects(const QString &path, const QList<QByteArray> &objects)
{
    QByteArray pdf = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // The offset is where "N 0 obj" begins. The header takes 15 bytes, so object 1 is entered
        // as 0000000015.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    // Entry 0 is the head of the free list, so the table has one entry more than there are
    // objects. An entry must be 20 bytes long, which is why a space stands before the line break.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(table) + "\n%%EOF\n";
    return Fixtures::writeFile(path, pdf) ? path : QString();
}

QString makeMarked(const QString &dir, const QString &fileName, int pages, bool marked)
{
    // Bookmarks and links go to named destinations through GoTo actions, as
    // LaTeX and DocBook tools write them: the kind Ghostscript 10.0's new
    // interpreter drops.
    QByteArray names;
    QByteArray outlines = "<< /Type /Outlines";
    QList<QByteArray> perPage;
    // Four objects a page follow the five shared ones: page, content, bookmark and link, in the
    // order they are added to perPage below. The content of the second page is 6 + 4 * 1 + 1 = 11.
    auto id = [](int page, int part) { return QByteArray::number(6 + 4 * page + part) + " 0 R"; };
    for (int p = 0; p < pages; ++p) {
        const QByteArray number = QByteArray::number(p + 1);
        // A name tree must be sorted by key. With three digits p002 comes before p010, so the
        // order holds up to 999 pages.
        names += "(p" + number.rightJustified(3, '0') + ") [" + id(p, 0) + " /XYZ null null null] ";
        // Without `marked` the bookmarks and links are still written, so the numbering stays, but
        // neither the catalog nor a page refers to them.
        const QByteArray annotations = marked ? " /Annots [" + id(p, 3) + "]" : QByteArray();
        perPage << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + id(p, 1)
                + " /Resources << /Font << /F1 4 0 R >> /XObject << /Im1 5 0 R >> >>" + annotations + " >>";
        perPage << stream("q 108 0 0 108 72 300 cm /Im1 Do Q BT /F1 24 Tf 72 720 Td (Chapter " + number
                          + " of the report) Tj ET");
        perPage << "<< /Title (Chapter " + number + ") /Parent 3 0 R" + (p > 0 ? " /Prev " + id(p - 1, 2) : "")
                + (p + 1 < pages ? " /Next " + id(p + 1, 2) : "") + " /A << /S /GoTo /D (p"
                + number.rightJustified(3, '0') + ") >> >>";
        // Each page links to the next and the last goes round to the first: of three pages, p = 2
        // gives (2 + 1) % 3 + 1 = 1, the name p001.
        const QByteArray next = QByteArray::number((p + 1) % pages + 1).rightJustified(3, '0');
        perPage << "<< /Type /Annot /Subtype /Link /Rect [72 710 400 750] /Border [0 0 0] /P " + id(p, 0)
                + " /A << /S /GoTo /D (p" + next + ") >> >>";
    }
    if (marked)
        outlines += " /First " + id(0, 2) + " /Last " + id(pages - 1, 2) + " /Count " + QByteArray::number(pages);
    outlines += " >>";
    QByteArray kids;
    for (int p = 0; p < pages; ++p)
        kids += id(p, 0) + ' ';
    QList<QByteArray> objects {
        "<< /Type /Catalog /Pages 2 0 R"
            + (marked ? " /Outlines 3 0 R /Names << /Dests << /Names [" + names + "] >> >>" : QByteArray()) + " >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>", outlines, kFont, photo()};
    return writeObjects(QDir(dir).filePath(fileName), objects + perPage);
}

namespace {

// A zlib stream of `mebibytes` MiB of zeros. Each MiB is deflated on its own (a
// full flush), so that all but the first come out alike and are written as they
// are: a few GiB take no longer to make than one MiB.
QByteArray deflatedZeros(int mebibytes)
{
    const QByteArray zeros(1 << 20, '\0');
    z_stream deflating {};
    deflateInit(&deflating, Z_BEST_COMPRESSION);
    const auto flushed = [&] {
        QByteArray out(deflateBound(&deflating, uLong(zeros.size())) + 64, Qt::Uninitialized);
        deflating.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        deflating.avail_in = uInt(zeros.size());
        deflating.next_out = reinterpret_cast<Bytef *>(out.data());
        deflating.avail_out = uInt(out.size());
        // A full flush ends on a byte boundary and forgets earlier data, so a chunk does not point
        // back into the one before and can be repeated.
        deflate(&deflating, Z_FULL_FLUSH);
        out.truncate(out.size() - qsizetype(deflating.avail_out));
        return out;
    };
    QByteArray data = flushed(); // with the zlib header
    // Taken second, so it lacks the header; this is the chunk that gets repeated.
    const QByteArray each = flushed();
    deflateEnd(&deflating);
    uLong checksum = adler32(0, nullptr, 0);
    const uLong ofEach
        = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(zeros.constData()), uInt(zeros.size()));
    // The Adler-32 of joined data follows from the sums of the parts and the length of the second,
    // so the zeros need not be run through again. For 3 MiB the first chunk is combined here and
    // two more in the loop.
    checksum = adler32_combine(checksum, ofEach, zeros.size());
    for (int part = 1; part < mebibytes; ++part) {
        data += each;
        checksum = adler32_combine(checksum, ofEach, zeros.size());
    }
    // The last block, empty, and the checksum of all, as zlib ends a stream.
    data += QByteArray("\x03\x00", 2);
    for (int shift = 24; shift >= 0; shift -= 8)
        data += char((checksum >> shift) & 0xff);
    return data;
}

} // namespace

QString makeInflatingPages(const QString &dir, const QString &fileName, int mebibytes, int pages)
{
    QByteArray kids;
    // The second body waits for `kids`, which is known only after the loop; its place is held so
    // that the content stays object 3 and the pages start at 4.
    QList<QByteArray> objects {
        "<< /Type /Catalog /Pages 2 0 R >>", {}, stream(deflatedZeros(mebibytes), " /Filter /FlateDecode")};
    for (int page = 0; page < pages; ++page) {
        kids += QByteArray::number(4 + page) + " 0 R ";
        // The pages share one content stream, so a reader that inflates it for each page handles
        // mebibytes * pages: 1024 and 4 make 4 GiB. Zero bytes are white space in PDF, so nothing
        // is drawn.
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 3 0 R >>";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    return writeObjects(QDir(dir).filePath(fileName), objects);
}

QString makeInflatingMetadata(const QString &dir, const QString &fileName, int mebibytes)
{
    return writeObjects(QDir(dir).filePath(fileName),
                        {"<< /Type /Catalog /Pages 2 0 R /Metadata 7 0 R >>",
                         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", textPage(), stream(kText), kFont, image(),
                         stream(deflatedZeros(mebibytes), " /Type /Metadata /Subtype /XML /Filter /FlateDecode")});
}

QString makeForm(const QString &dir, const QString &fileName)
{
    auto field = [](const QByteArray &name, int y, const QByteArray &value) {
        // One dictionary serves as both field and widget, so 7 and 8 are listed in /Fields and in
        // the page's /Annots. There is no appearance stream: a viewer has to draw the value from
        // /DA, whose /Helv is found through /DR.
        return "<< /Type /Annot /Subtype /Widget /FT /Tx /T (" + name + ") /V (" + value + ") /Rect [72 "
            + QByteArray::number(y) + " 372 " + QByteArray::number(y + 24) + "] /P 3 0 R /F 4 /DA (/Helv 12 Tf 0 g) >>";
    };
    return writeObjects(QDir(dir).filePath(fileName),
                        {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [7 0 R 8 0 R] /DA (/Helv 12 Tf 0 g) "
                         "/DR << /Font << /Helv 5 0 R >> >> >> >>",
                         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", textPage(" /Annots [7 0 R 8 0 R]"),
                         stream("q 108 0 0 108 72 300 cm /Im1 Do Q BT /F1 24 Tf 72 700 Td (Quarterly figures for "
                                "the board) Tj ET"),
                         kFont, photo(), field("name", 600, "Ada"), field("city", 560, "London")});
}

namespace {

// Thirty lines of text drawn with /F1.
QByteArray minutesLines()
{
    QByteArray lines;
    // The baselines run from 760 down to 760 - 16 * 29 = 296, which leaves the foot of the page
    // free for what callers add at 200 and below.
    for (int line = 0; line < 30; ++line)
        lines += "BT /F1 11 Tf 72 " + QByteArray::number(760 - 16 * line) + " Td (Line " + QByteArray::number(line + 1)
            + " of the minutes, kept for the record by the board) Tj ET\n";
    return lines;
}

} // namespace

QString makeMappedWordPage(const QString &dir, const QString &fileName, const QString &word, bool withPhoto)
{
    QByteArray lines = minutesLines();
    QByteArray codes;
    QByteArray glyphs;
    QByteArray map;
    const QList<uint> characters = word.toUcs4();
    // The word is written in codes 1, 2, 3 and so on, whose glyphs are called a, b, c, so neither
    // codes nor glyph names spell it: the /ToUnicode map does. For "żó" the codes are 0102, the
    // glyphs /a /b, and the map pairs 01 with 017c and 02 with 00f3. Glyph names stay letters up
    // to 26 characters.
    for (int i = 0; i < characters.size(); ++i) {
        const QByteArray code = QByteArray::number(i + 1, 16).rightJustified(2, '0');
        codes += code;
        glyphs += " /" + QByteArray(1, char('a' + i));
        map += "<" + code + "> <" + QByteArray::number(characters.at(i), 16).rightJustified(4, '0') + ">\n";
    }
    lines += "BT /F2 24 Tf 72 200 Td <" + codes + "> Tj ET\n";
    if (withPhoto)
        lines += "q 108 0 0 108 300 60 cm /Im1 Do Q\n";
    // Compressed as a writer would: without the photo, Ghostscript's rewrite is larger.
    const QByteArray content = stream(qCompress(lines).mid(4), " /Filter /FlateDecode");
    const QByteArray toUnicode = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << "
                                 "/Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS "
                                 "def /CMapType 2 def 1 begincodespacerange <00> <FF> endcodespacerange "
        + QByteArray::number(characters.size()) + " beginbfchar\n" + map
        + "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end";
    QList<QByteArray> objects {"<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << "
                               "/Font << /F1 5 0 R /F2 6 0 R >>"
                                   + QByteArray(withPhoto ? " /XObject << /Im1 8 0 R >>" : "") + " >> >>",
                               content,
                               kFont,
                               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [1"
                                   + glyphs + "] >> /ToUnicode 7 0 R >>",
                               stream(toUnicode)};
    if (withPhoto)
        objects << photo();
    return writeObjects(QDir(dir).filePath(fileName), objects);
}

QString makeMacRomanLigaturePage(const QString &dir, const QString &fileName, const QString &trueTypeFont)
{
    const QByteArray font = Fixtures::readFile(trueTypeFont);
    if (font.isEmpty()) {
        std::fprintf(stderr, "no font at \"%s\"\n", qPrintable(trueTypeFont));
        return {};
    }
    // Octal 336 is the ligature "fi" in MacRoman, "Þ" in WinAnsi.
    const QByteArray content = minutesLines() + "BT /F2 14 Tf 72 200 Td (papers=\\336nal \\336les pd\\336nfo) Tj ET\n";
    // One width for each code from /FirstChar 32 to /LastChar 255: 255 - 32 + 1 = 224.
    const QByteArray widths = QByteArray("600 ").repeated(224);
    // No /ToUnicode map is given, so a reader has to go by /MacRomanEncoding; the last word reads
    // "pdfinfo" only when code 336 becomes the ligature "fi". /Length1 is the size of the font
    // program before any filter, here the same as its /Length.
    return writeObjects(QDir(dir).filePath(fileName),
                        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font "
                         "<< /F1 5 0 R /F2 6 0 R >> >> >>",
                         stream(content), kFont,
                         "<< /Type /Font /Subtype /TrueType /BaseFont /Embedded /FirstChar 32 /LastChar 255 /Widths ["
                             + widths + "] /Encoding /MacRomanEncoding /FontDescriptor 7 0 R >>",
                         "<< /Type /FontDescriptor /FontName /Embedded /Flags 32 /FontBBox [-1021 -463 1793 1232] "
                         "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 8 0 R >>",
                         stream(font, " /Length1 " + QByteArray::number(font.size()))});
}

QString makePageTurningLinks(const QString &dir, const QString &fileName)
{
    // Objects 3 to 5: the font, the photo and the pages' content; the pages from 6 on.
    QList<QByteArray> objects {"<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [6 0 R 7 0 R 8 0 R] /Count 3 >>", kFont, photo(),
                               stream("q 108 0 0 108 72 300 cm /Im1 Do Q BT /F1 24 Tf 72 720 Td (A slide of the "
                                      "lecture) Tj ET")};
    QByteArray links;
    int y = 100;
    // Four links name a move and the fifth names a page by reference: object 8, the third page. A
    // link is 20 points high and starts 30 above the one before, so they do not touch.
    for (const QByteArray action : {"/S /Named /N /FirstPage", "/S /Named /N /PrevPage", "/S /Named /N /NextPage",
                                    "/S /Named /N /LastPage", "/S /GoTo /D [8 0 R /Fit]"}) {
        links += "<< /Type /Annot /Subtype /Link /Rect [72 " + QByteArray::number(y) + " 200 "
            + QByteArray::number(y + 20) + "] /Border [0 0 0] /A << " + action + " >> >> ";
        y += 30;
    }
    // The links stand on the middle page, the one from which first, previous, next and last each
    // lead to another page.
    for (int page = 0; page < 3; ++page)
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R /Resources << /Font << /F1 "
                   "3 0 R >> /XObject << /Im1 4 0 R >> >>"
                + (page == 1 ? " /Annots [" + links + "]" : QByteArray()) + " >>";
    return writeObjects(QDir(dir).filePath(fileName), objects);
}

QString makePdfAClaim(const QString &dir, const QString &fileName)
{
    // The claim is in the metadata alone: part 2, conformance B. The font is named but not
    // embedded, which PDF/A demands, so the file does not keep what it says.
    const QByteArray xmp
        = "<?xpacket begin=\"\xef\xbb\xbf\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
          "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" pdfaid:part=\"2\" "
          "pdfaid:conformance=\"B\"/></rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return writeObjects(QDir(dir).filePath(fileName),
                        {"<< /Type /Catalog /Pages 2 0 R /Metadata 7 0 R >>",
                         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", textPage(), stream(kText), kFont, image(),
                         stream(xmp, " /Type /Metadata /Subtype /XML")});
}

QString makeInlineStreamPage(const QString &dir, const QString &fileName)
{
    QByteArray lines;
    for (int line = 0; line < 40; ++line)
        lines += "BT /F1 12 Tf 72 " + QByteArray::number(760 - 16 * line) + " Td (Line " + QByteArray::number(line + 1)
            + " of the minutes, kept for the record) Tj ET\n";
    // The appearance is a stream written straight inside the annotation's dictionary, while PDF
    // asks for streams to be objects of their own that are referred to. The page's text and font
    // are ordinary.
    const QByteArray note = "<< /Type /Annot /Subtype /Text /Rect [72 72 96 96] /AP << /N << /Type /XObject "
                            "/Subtype /Form /BBox [0 0 24 24] /Length 0 >>\nstream\nendstream>> >>";
    return writeObjects(QDir(dir).filePath(fileName),
                        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + note
                             + "] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
                         stream(lines), kFont});
}

QString makeHolding(const QString &dir, const QString &fileName, const QByteArray &part)
{
    // A part adds to up to four places: `catalog` and `page` are appended to those dictionaries,
    // `content` is what the page draws and `more` holds further objects. The shared ones take 1 to
    // 6, so the first in `more` is object 7.
    QByteArray catalog;
    QByteArray page;
    QByteArray content = kText;
    QList<QByteArray> more;
    if (part == "attachments") {
        // Two ways lead to the same file: the name tree and the note on the page, object 9, both
        // refer to the file specification 7, whose data is object 8.
        catalog = " /Names << /EmbeddedFiles << /Names [(minutes.txt) 7 0 R] >> >>";
        page = " /Annots [9 0 R]";
        more = {"<< /Type /Filespec /F (minutes.txt) /UF (minutes.txt) /EF << /F 8 0 R >> >>",
                stream("Minutes of the board, attached", " /Type /EmbeddedFile"),
                "<< /Type /Annot /Subtype /FileAttachment /Rect [72 72 92 92] /FS 7 0 R /Contents (Minutes) >>"};
    } else if (part == "a file attached to a note") {
        // With a link beside it, as a document with links of its own holds it.
        catalog = " /AF [11 0 R]";
        page = " /Annots [7 0 R 10 0 R]";
        // Objects 7 to 9 are the note, its file and the data, and 10 is the link. 11 and 12 are a
        // second file that hangs on the catalog by /AF and on no annotation.
        more = {"<< /Type /Annot /Subtype /FileAttachment /Rect [72 72 92 92] /FS 8 0 R /Contents (Data) >>",
                "<< /Type /Filespec /F (data.csv) /UF (data.csv) /EF << /F 9 0 R >> >>",
                stream("quarter,sales\n1,20\n2,31\n", " /Type /EmbeddedFile /Subtype /text#2Fcsv"),
                "<< /Type /Annot /Subtype /Link /Rect [200 72 300 92] /Border [0 0 0] /Dest [3 0 R /Fit] >>",
                "<< /Type /Filespec /F (source.txt) /UF (source.txt) /AFRelationship /Source /EF << /F 12 0 R >> >>",
                stream("The source of the figures", " /Type /EmbeddedFile")};
    } else if (part == "navigation") {
        catalog = " /OpenAction [3 0 R /FitH 700] /PageMode /UseThumbs /PageLayout /SinglePage /ViewerPreferences "
                  "<< /DisplayDocTitle true /Direction /L2R >> /Lang (en-GB) /Names << /JavaScript << /Names [(init) "
                  "7 0 R] >> >>";
        page = " /Annots [8 0 R 9 0 R] /Trans << /S /Wipe /Di 90 /D 1.5 >> /Dur 4";
        more
            = {"<< /S /JavaScript /JS (this.zoomType = zoomtype.fitW;) >>",
               "<< /Type /Annot /Subtype /Link /Rect [72 72 144 96] /Border [0 0 0] /A << /S /Named /N /NextPage >> >>",
               "<< /Type /Annot /Subtype /Link /Rect [150 72 222 96] /Border [0 0 0] /A << /S /Named /N /GoBack >> "
               ">>"};
    } else if (part == "opening on a page of no page tree") {
        catalog = " /OpenAction [7 0 R /Fit]";
        // This page has no /Parent and /Kids does not list it, yet the document opens on it.
        more = {"<< /Type /Page /MediaBox [0 0 612 792] >>"};
    } else if (part == "named destinations") {
        // Both homes of named destinations are used: the catalog's /Dests dictionary with one and
        // the name tree with two. They go to page 3 0 R, so counts() finds three.
        catalog = " /Dests << /top [3 0 R /Fit] >> /Names << /Dests << /Names [(figures) [3 0 R /XYZ 72 720 0] "
                  "(intro) [3 0 R /FitH 700]] >> >>";
    } else if (part == "title") {
        catalog = " /Metadata 7 0 R";
        more = {stream("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                       "rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title><rdf:Alt><rdf:li "
                       "xml:lang=\"x-default\">Minutes &amp; figures of May</rdf:li></rdf:Alt></dc:title>"
                       "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>",
                       " /Type /Metadata /Subtype /XML")};
    } else if (part == "media") {
        page = " /Annots [7 0 R]";
        more = {"<< /Type /Annot /Subtype /Screen /Rect [72 72 272 222] /T (Clip) /P 3 0 R >>"};
    } else if (part == "shapes and a lone widget") {
        page = " /Annots [7 0 R 8 0 R]";
        // The widget is a form field by its own entries, but the catalog has no /AcroForm that
        // lists it.
        more
            = {"<< /Type /Annot /Subtype /Polygon /Rect [72 72 272 222] /Vertices [72 72 272 72 172 222] /C [1 0 0] >>",
               "<< /Type /Annot /Subtype /Widget /FT /Btn /T (Seen) /Rect [300 72 320 92] /P 3 0 R >>"};
    } else if (part == "layers") {
        catalog = " /OCProperties << /OCGs [7 0 R] /D << /Order [7 0 R] >> >>";
        page = " /Properties << /Notes 7 0 R >>";
        content += " /OC /Notes BDC BT /F1 12 Tf 72 100 Td (A note on its own layer) Tj ET EMC";
        more = {"<< /Type /OCG /Name (Notes) >>"};
    } else if (part == "hidden layers") {
        // A page that shows its text one layer at a time, as slides do: none is on when it opens.
        catalog = " /OCProperties << /OCGs [7 0 R 8 0 R] /D << /Order [7 0 R 8 0 R] /OFF [7 0 R 8 0 R] >> >>";
        page = " /Properties << /Step1 7 0 R /Step2 8 0 R >>";
        // This replaces the usual text, so with both layers off only the image is left on the
        // page.
        content = "q 400 0 0 300 72 300 cm /Im1 Do Q /OC /Step1 BDC BT /F1 24 Tf 72 700 Td (The square of A) Tj ET EMC "
                  "/OC /Step2 BDC BT /F1 24 Tf 72 660 Td (is A times A) Tj ET EMC";
        more = {"<< /Type /OCG /Name (Step 1) >>", "<< /Type /OCG /Name (Step 2) >>"};
    } else if (part == "tagged") {
        catalog = " /MarkInfo << /Marked true >> /StructTreeRoot 7 0 R";
        page = " /StructParents 0";
        content = "/P << /MCID 0 >> BDC " + kText + " EMC";
        // The two directions have to agree: the paragraph, object 9, names mark 0 on page 3 0 R by
        // /K 0, and the parent tree leads back, from /StructParents 0 to the array whose entry 0
        // is object 9.
        more = {"<< /Type /StructTreeRoot /K 8 0 R /ParentTree << /Nums [0 [9 0 R]] >> >>",
                "<< /Type /StructElem /S /Document /P 7 0 R /K [9 0 R] >>",
                "<< /Type /StructElem /S /P /P 8 0 R /Pg 3 0 R /K 0 >>"};
    } else if (part == "looping bookmarks") {
        // Three items: the kids of the first go round by /Next.
        catalog = " /Outlines 7 0 R";
        more = {"<< /Type /Outlines /First 8 0 R /Last 8 0 R /Count 3 >>",
                "<< /Title (Minutes) /Parent 7 0 R /First 9 0 R /Last 10 0 R /Count 2 /Dest [3 0 R /Fit] >>",
                "<< /Title (Figures) /Parent 8 0 R /Next 10 0 R /Dest [3 0 R /XYZ 72 720 0] >>",
                "<< /Title (Notes) /Parent 8 0 R /Prev 9 0 R /Next 9 0 R /Dest [3 0 R /FitH 700] >>"};
    } else if (part == "bookmarks holding their outline") {
        // Two items: the kid's /First is the outline itself.
        catalog = " /Outlines 7 0 R";
        more = {"<< /Type /Outlines /First 8 0 R /Last 8 0 R /Count 2 >>",
                "<< /Title (Minutes) /Parent 7 0 R /First 9 0 R /Last 9 0 R /Count 1 /Dest [3 0 R /Fit] >>",
                "<< /Title (Figures) /Parent 8 0 R /First 7 0 R /Last 7 0 R /Count 1 /Dest [3 0 R /XYZ 72 720 0] "
                ">>"};
    } else {
        std::fprintf(stderr, "no sample holds \"%s\"\n", part.constData());
        return {};
    }
    // Resources of the page are written whole where the part adds to them.
    QByteArray pageObject = textPage(page);
    // textPage() closes /Resources before the additions, and /Properties belongs inside. The test
    // looks at the start of the text, so a part that needs it puts it first, with the leading
    // space.
    if (page.startsWith(" /Properties"))
        pageObject = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font "
                     "<< /F1 5 0 R >> /XObject << /Im1 6 0 R >>"
            + page + " >> >>";
    return writeObjects(QDir(dir).filePath(fileName),
                        QList<QByteArray> {"<< /Type /Catalog /Pages 2 0 R" + catalog + " >>",
                                           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", pageObject, stream(content),
                                           kFont, image()}
                            + more);
}

bool qpdf(const QStringList &arguments, QString *output)
{
    QProcess process;
    // Standard error goes into the same output, so callers that parse JSON pass --no-warn to keep
    // warnings out of it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Fixtures::toolPath("qpdf"), arguments);
    // Also false when the program could not be started. After the kill the second wait lets the
    // process end before `process` is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAll());
    // Exit code 3 means qpdf finished with warnings; the output is set whatever the code.
    return process.exitStatus() == QProcess::NormalExit && (process.exitCode() == 0 || process.exitCode() == 3);
}

Counts counts(const QString &path)
{
    QString text;
    Counts counts;
    if (!qpdf({"--no-warn", "--json=1", "--json-key=pages", "--json-key=outlines", "--json-key=acroform",
               "--json-key=objects", path},
              &text))
        return counts;
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonObject objects = json.value("objects").toObject();
    // In this JSON form references are plain keys such as "3 0 R"; a string that is no key stays
    // as it is.
    auto resolved = [&](const QJsonValue &value) {
        return value.isString() && objects.contains(value.toString()) ? objects.value(value.toString()) : value;
    };
    const QJsonArray pages = json.value("pages").toArray();
    counts.pages = int(pages.size());
    for (const QJsonValue &page : pages) {
        const QJsonObject object = resolved(page.toObject().value("object")).toObject();
        // /Annots may be an array or a reference to one, and so may its items be references, hence
        // both lookups. The comparison adds 1 for a link and 0 otherwise.
        for (const QJsonValue &annotation : resolved(object.value("/Annots")).toArray())
            counts.links += resolved(annotation).toObject().value("/Subtype").toString() == "/Link";
    }
    counts.outlineItems = outlineItems(json.value("outlines").toArray());
    QStringList pageIds;
    for (const QJsonValue &page : pages)
        pageIds << page.toObject().value("object").toString();
    // A destination is an array or a dictionary that holds one under /D. It counts only when its
    // first element is one of the file's pages, so a name left pointing at a dropped page adds
    // nothing.
    auto toPage = [&](const QJsonValue &destination) {
        const QJsonValue resolvedDestination = resolved(destination);
        const QJsonArray array = resolvedDestination.isObject()
            ? resolved(resolvedDestination.toObject().value("/D")).toArray()
            : resolvedDestination.toArray();
        return !array.isEmpty() && pageIds.contains(array.first().toString());
    };
    const QJsonObject catalog
        = resolved(json.value("objects").toObject().value("trailer").toObject().value("/Root")).toObject();
    const QJsonObject dests = resolved(catalog.value("/Dests")).toObject();
    for (const QJsonValue &destination : dests)
        counts.namedDestinations += toPage(destination);
    const QJsonArray named
        = resolved(resolved(resolved(catalog.value("/Names")).toObject().value("/Dests")).toObject().value("/Names"))
              .toArray();
    // Keys and destinations alternate in the array, so destinations sit at 1, 3, 5. Just the names
    // in the root of the tree are read, not those under /Kids.
    for (int i = 1; i < named.size(); i += 2)
        counts.namedDestinations += toPage(named.at(i));
    counts.formFields = int(json.value("acroform").toObject().value("fields").toArray().size());
    return counts;
}

QStringList encryption(const QString &path)
{
    QString text;
    // The result is not checked: what qpdf printed is returned even when it ended with an error,
    // and the list is empty when it did not finish.
    qpdf({"--show-encryption", path}, &text);
    return text.split('\n', Qt::SkipEmptyParts);
}

} // namespace PdfSamples
