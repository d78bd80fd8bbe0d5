#include "platform/pdfstructure.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

// Only the standard smart pointers in libqpdf's interface.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// Readers look for "startxref" in the last kilobyte; twice that leaves room for
// a few stray bytes after "%%EOF".
constexpr qint64 kTailBytes = 2048;
// Past this a cross-reference table is not read whole to find its trailer.
constexpr qint64 kLongestTableBytes = 64 * 1024 * 1024;

std::unique_ptr<QPDF> openQuietly(const QString &path)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processFile(QFile::encodeName(path).constData());
    return pdf;
}

// The length that a linearized file's first object states, counted from its header.
std::optional<qint64> linearizedLength(const QByteArray &head)
{
    const qsizetype at = head.indexOf("/Linearized");
    if (at < 0)
        return std::nullopt;
    const qsizetype open = head.lastIndexOf("<<", at);
    const qsizetype close = head.indexOf(">>", at);
    if (open < 0 || close < 0)
        return std::nullopt;
    static const QRegularExpression length(QStringLiteral("/L\\s+(\\d+)"));
    const QRegularExpressionMatch match = length.match(QString::fromLatin1(head.mid(open, close - open)));
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The number after "startxref", or none when the file ends before it.
std::optional<qint64> startxrefValue(const QByteArray &tail, qsizetype at)
{
    qsizetype i = at + qsizetype(sizeof("startxref") - 1);
    while (i < tail.size() && QByteArrayView(" \t\r\n\f").contains(tail.at(i)))
        ++i;
    const qsizetype first = i;
    while (i < tail.size() && tail.at(i) >= '0' && tail.at(i) <= '9')
        ++i;
    if (i == first || i - first > 18)
        return std::nullopt;
    return tail.mid(first, i - first).toLongLong();
}

// Whether the cross-reference table at `offset` has its trailer before `end`.
bool tableHasTrailer(QFile &file, qint64 offset, qint64 end)
{
    if (end - offset > kLongestTableBytes || !file.seek(offset))
        return true;
    return file.read(end - offset).contains("trailer");
}

// Where `needle` last stands in the file before `before`, read backwards a chunk at a time.
qint64 lastIndexOf(QFile &file, const QByteArray &needle, qint64 before)
{
    constexpr qint64 kChunk = 1 << 20;
    qint64 end = std::min(before, file.size());
    while (end >= needle.size()) {
        const qint64 start = std::max<qint64>(0, end - kChunk);
        if (!file.seek(start))
            return -1;
        const qsizetype at = file.read(end - start).lastIndexOf(needle);
        if (at >= 0)
            return start + at;
        if (start == 0)
            return -1;
        end = start + needle.size() - 1; // a needle across the chunks' border
    }
    return -1;
}

// Whether objects, a table or a trailer follow the %%EOF after the "startxref" at
// `keyword`: the file was being updated, and that update's own end is missing.
bool structureFollows(QFile &file, qint64 keyword)
{
    constexpr qint64 kChunk = 1 << 20;
    if (!file.seek(keyword))
        return true;
    QByteArray rest = file.read(kChunk);
    const qsizetype eof = rest.indexOf("%%EOF");
    qint64 at = eof < 0 ? keyword + qint64(sizeof("startxref") - 1) : keyword + eof + 5;
    // An object's header or a table at the start of a line, or a trailer's dictionary:
    // not words a mail or a web page appended to the file would hold.
    static const QRegularExpression structure(QStringLiteral(
        "(^|[\\r\\n])[ \\t]*\\d+[ \\t]+\\d+[ \\t]+obj\\b|(^|[\\r\\n])xref[ \\t]*[\\r\\n]|trailer\\s*<<"));
    while (file.seek(at)) {
        const QByteArray chunk = file.read(kChunk + 64);
        if (chunk.isEmpty())
            return false;
        if (structure.match(QString::fromLatin1(chunk)).hasMatch())
            return true;
        at += kChunk;
    }
    return false;
}

// Whether the `missing` bytes a linearized file states beyond its length can only be
// the line break after its last %%EOF, which tools strip.
bool endsWithin(QFile &file, qint64 missing)
{
    if (missing > 2 || !file.seek(std::max<qint64>(0, file.size() - 16)))
        return false;
    return file.read(16).trimmed().endsWith("%%EOF");
}

int outlineItems(const std::vector<QPDFOutlineObjectHelper> &items, int depth)
{
    // The helper stops at loops; the depth bound keeps a deep tree off the stack.
    if (depth > 64)
        return 0;
    int count = 0;
    for (QPDFOutlineObjectHelper item : items)
        count += 1 + outlineItems(item.getKids(), depth + 1);
    return count;
}

template<typename Count> int countOrZero(Count count)
{
    // A damaged part counts as absent: it is then neither kept nor missed.
    try {
        return count();
    } catch (const std::exception &) {
        return 0;
    }
}

bool claimsPDFA(QPDF &pdf)
{
    try {
        QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
        if (!metadata.isStream())
            return false;
        const std::shared_ptr<Buffer> data = metadata.getStreamData(qpdf_dl_generalized);
        const QByteArrayView xmp(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
        return xmp.contains("pdfaid:part");
    } catch (const std::exception &) {
        return false;
    }
}

PDFStructure::Permissions permissionsOf(QPDF &pdf)
{
    PDFStructure::Permissions permissions;
    permissions.printLowResolution = pdf.allowPrintLowRes();
    permissions.printHighResolution = pdf.allowPrintHighRes();
    permissions.extractAll = pdf.allowExtractAll();
    permissions.extractForAccessibility = pdf.allowAccessibility();
    permissions.modifyAssembly = pdf.allowModifyAssembly();
    permissions.modifyForms = pdf.allowModifyForm();
    permissions.modifyAnnotations = pdf.allowModifyAnnotation();
    permissions.modifyOther = pdf.allowModifyOther();
    return permissions;
}

// Forms draw forms; past this depth a page is judged by what was found so far.
constexpr int kDeepestForm = 16;

// Reads a content stream up to its first operator that shows a non-empty string,
// and notes the XObjects it draws on the way.
class TextFinder : public QPDFObjectHandle::ParserCallbacks
{
public:
    bool found = false;
    std::vector<std::string> drawn;

    void handleObject(QPDFObjectHandle object) override
    {
        if (!object.isOperator()) {
            m_operands.push_back(object);
            return;
        }
        const std::string op = object.getOperatorValue();
        if (!m_operands.empty()) {
            QPDFObjectHandle last = m_operands.back();
            if (op == "Tj" || op == "'" || op == "\"")
                found = last.isString() && !last.getStringValue().empty();
            else if (op == "TJ")
                found = showsString(last);
            else if (op == "Do" && last.isName())
                drawn.push_back(last.getName());
        }
        m_operands.clear();
        if (found)
            terminateParsing();
    }
    void handleEOF() override { }

private:
    static bool showsString(QPDFObjectHandle array)
    {
        if (!array.isArray())
            return false;
        for (QPDFObjectHandle item : array.aitems()) {
            if (item.isString() && !item.getStringValue().empty())
                return true;
        }
        return false;
    }

    std::vector<QPDFObjectHandle> m_operands;
};

// Whether the page or form `owner` shows text itself or through the forms it
// draws. Only forms drawn count: resources are often shared by every page.
bool drawsText(QPDFObjectHandle owner, QPDFObjectHandle resources, int depth, std::set<QPDFObjGen> &visited)
{
    TextFinder finder;
    QPDFPageObjectHelper(owner).parseContents(&finder);
    if (finder.found)
        return true;
    if (depth >= kDeepestForm || !resources.isDictionary())
        return false;
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    for (const std::string &name : finder.drawn) {
        QPDFObjectHandle form = xobjects.isDictionary() ? xobjects.getKey(name) : QPDFObjectHandle::newNull();
        if (!form.isStream() || !form.getDict().getKey("/Subtype").isNameAndEquals("/Form")
            || !visited.insert(form.getObjGen()).second)
            continue;
        // A form without resources of its own uses those of what draws it.
        QPDFObjectHandle own = form.getDict().getKey("/Resources");
        if (drawsText(form, own.isDictionary() ? own : resources, depth + 1, visited))
            return true;
    }
    return false;
}

} // namespace

PDFStructure::Facts PDFStructure::read(const QString &path)
{
    Facts facts;
    facts.cut = isCut(path);
    std::unique_ptr<QPDF> pdf;
    try {
        pdf = openQuietly(path);
    } catch (const QPDFExc &error) {
        facts.access = error.getErrorCode() == qpdf_e_password ? Access::needsPassword : Access::unreadable;
        return facts;
    } catch (const std::exception &) {
        return facts;
    }
    try {
        facts.encrypted = pdf->isEncrypted();
        if (facts.encrypted)
            facts.permissions = permissionsOf(*pdf);
    } catch (const std::exception &) {
        return facts; // protection that cannot be read: the file cannot be read as it states
    }
    facts.access = Access::open;
    facts.outlineItems = countOrZero([&] {
        QPDFOutlineDocumentHelper outlines(*pdf);
        return outlineItems(outlines.getTopLevelOutlines(), 0);
    });
    facts.linkAnnotations = countOrZero([&] {
        int links = 0;
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*pdf).getAllPages())
            links += int(page.getAnnotations("/Link").size());
        return links;
    });
    facts.formFields = countOrZero([&] {
        QPDFAcroFormDocumentHelper form(*pdf);
        return form.hasAcroForm() ? int(form.getFormFields().size()) : 0;
    });
    facts.claimsPDFA = claimsPDFA(*pdf);
    return facts;
}

bool PDFStructure::isCut(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const QByteArray head = file.read(4096);
    const qsizetype header = head.indexOf("%PDF-");
    if (header < 0)
        return false; // not a PDF at all, which is another fault
    const qint64 length = size - header;
    if (const std::optional<qint64> stated = linearizedLength(head.mid(header));
        stated && *stated > length && !endsWithin(file, *stated - length))
        return true;
    // Where the last "startxref" stands; most files end with it, but padding or a mail's
    // tail may follow a PDF's end.
    qint64 keyword = -1;
    const qint64 tailStart = std::max<qint64>(0, size - kTailBytes);
    if (file.seek(tailStart)) {
        const qsizetype at = file.read(kTailBytes).lastIndexOf("startxref");
        if (at >= 0)
            keyword = tailStart + at;
    }
    if (keyword < 0) {
        keyword = lastIndexOf(file, "startxref", tailStart + qint64(sizeof("startxref")));
        // None at all: the end every PDF states is gone. One followed by more of the
        // document's own structure: an update whose end is gone.
        if (keyword < 0 || structureFollows(file, keyword))
            return true;
    }
    if (!file.seek(keyword))
        return true;
    const QByteArray end = file.read(64);
    const std::optional<qint64> offset = startxrefValue(end, 0);
    if (!offset || *offset >= length)
        return true;
    if (!file.seek(header + *offset))
        return true;
    if (!file.read(16).trimmed().startsWith("xref"))
        return false; // a cross-reference stream, which libqpdf reads itself
    return !tableHasTrailer(file, header + *offset, keyword);
}

std::optional<QList<bool>> PDFStructure::pagesDrawingText(const QString &path)
{
    std::unique_ptr<QPDF> pdf;
    std::vector<QPDFPageObjectHelper> pages;
    try {
        pdf = openQuietly(path);
        pages = QPDFPageDocumentHelper(*pdf).getAllPages();
    } catch (const std::exception &) {
        return std::nullopt;
    }
    QList<bool> drawing;
    for (QPDFPageObjectHelper &page : pages) {
        // A page whose content cannot be read is not said to draw text.
        try {
            std::set<QPDFObjGen> visited;
            drawing.append(drawsText(page.getObjectHandle(), page.getAttribute("/Resources", false), 0, visited));
        } catch (const std::exception &) {
            drawing.append(false);
        }
    }
    return drawing;
}

bool PDFStructure::copyEncryption(const QString &source, const QString &path, QString *error)
{
    const QFileInfo target(path);
    QTemporaryFile written(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                           + QStringLiteral(".XXXXXX"));
    if (!written.open()) {
        if (error)
            *error = written.errorString();
        return false;
    }
    written.close();
    try {
        std::unique_ptr<QPDF> encrypted = openQuietly(source);
        std::unique_ptr<QPDF> plain = openQuietly(path);
        QPDFWriter writer(*plain, QFile::encodeName(written.fileName()).constData());
        writer.copyEncryptionParameters(*encrypted);
        writer.write();
    } catch (const std::exception &exception) {
        if (error)
            *error = QString::fromLocal8Bit(exception.what());
        return false;
    }
    // The temporary file is private to its owner; the output keeps the mode it was written with.
    written.setPermissions(QFile::permissions(path));
    if (std::rename(QFile::encodeName(written.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    written.setAutoRemove(false);
    return true;
}
