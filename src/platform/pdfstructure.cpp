#include "platform/pdfstructure.h"

#include "platform/readerclient.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>

// Only the standard smart pointers in libqpdf's interface.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/InputSource.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

// Readers look for "startxref" in the last kilobyte; twice that leaves room for
// a few stray bytes after "%%EOF".
constexpr qint64 kTailBytes = 2048;
// Past this a cross-reference table is not read whole to find its trailer.
constexpr qint64 kLongestTableBytes = 64 * 1024 * 1024;

// Thrown between objects, or between blocks of the file, when the run is cancelled.
struct Cancelled
{
};

// A file read a block at a time. libqpdf's own file source asks the system where
// it stands before every 128 bytes it reads, which makes large object graphs slow.
class BlockFileSource : public InputSource
{
public:
    explicit BlockFileSource(const QString &path, const std::atomic_bool *cancel)
        : m_name(QFile::encodeName(path).toStdString())
        , m_file(path)
        , m_cancel(cancel)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw std::runtime_error(m_name + ": " + m_file.errorString().toStdString());
        m_size = m_file.size();
    }

    qpdf_offset_t findAndSkipNextEOL() override
    {
        while (load(m_position)) {
            const char *start = m_block.constData() + (m_position - m_blockStart);
            const qint64 left = m_blockStart + m_block.size() - m_position;
            const void *cr = std::memchr(start, '\r', size_t(left));
            const void *lf = std::memchr(start, '\n', size_t(left));
            const char *eol = static_cast<const char *>(cr && lf ? std::min(cr, lf) : cr ? cr : lf);
            if (!eol) {
                m_position += left;
                continue;
            }
            const qpdf_offset_t found = m_position + (eol - start);
            m_position = found + 1;
            while (load(m_position) && isEol(m_block.at(m_position - m_blockStart)))
                ++m_position;
            return found;
        }
        return m_position;
    }
    const std::string &getName() const override { return m_name; }
    qpdf_offset_t tell() override { return m_position; }
    void seek(qpdf_offset_t offset, int whence) override
    {
        const qpdf_offset_t base = whence == SEEK_SET ? 0 : whence == SEEK_END ? m_size : m_position;
        if (base + offset < 0)
            throw std::runtime_error(m_name + ": seek before the start");
        m_position = base + offset;
    }
    void rewind() override { m_position = 0; }
    size_t read(char *buffer, size_t length) override
    {
        last_offset = m_position;
        size_t done = 0;
        while (done < length && load(m_position)) {
            const qint64 at = m_position - m_blockStart;
            const size_t n = std::min(length - done, size_t(m_block.size() - at));
            std::memcpy(buffer + done, m_block.constData() + at, n);
            done += n;
            m_position += qint64(n);
        }
        return done;
    }
    void unreadCh(char) override
    {
        if (m_position > 0)
            --m_position;
    }

private:
    static bool isEol(char c) { return c == '\r' || c == '\n'; }

    // Whether the byte at `position` is in the block, reading the block that holds it.
    bool load(qint64 position)
    {
        if (position >= m_blockStart && position < m_blockStart + m_block.size())
            return true;
        if (position >= m_size)
            return false;
        // libqpdf reads on without a look at the cancel where it rebuilds a damaged
        // file's table or writes a file; every block it reads is a place to stop.
        if (m_cancel && m_cancel->load(std::memory_order_relaxed))
            throw Cancelled();
        constexpr qint64 kBlock = 64 * 1024;
        m_blockStart = position - position % kBlock;
        if (!m_file.seek(m_blockStart))
            throw std::runtime_error(m_name + ": " + m_file.errorString().toStdString());
        m_block = m_file.read(kBlock);
        if (m_block.isEmpty()) {
            m_size = m_blockStart; // shorter than it was when opened
            return false;
        }
        return position < m_blockStart + m_block.size();
    }

    std::string m_name;
    QFile m_file;
    const std::atomic_bool *m_cancel;
    qint64 m_size = 0;
    qint64 m_position = 0;
    qint64 m_blockStart = 0;
    QByteArray m_block;
};

std::unique_ptr<QPDF> openQuietly(const QString &path, const std::atomic_bool *cancel = nullptr)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processInputSource(std::make_shared<BlockFileSource>(path, cancel));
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

struct ObjGenHash
{
    std::size_t operator()(const QPDFObjGen &id) const noexcept
    {
        return std::hash<long long>()((static_cast<long long>(id.getObj()) << 16) ^ id.getGen());
    }
};

// A file's objects as libqpdf reads them. libqpdf keeps what it has read until
// the file is closed, even an object replaced by null: a walk over more objects
// than this opens the file anew between two of them, to stay within its memory.
class Reading
{
public:
    explicit Reading(const QString &path, const std::atomic_bool *cancel)
        : m_path(path)
        , m_cancel(cancel)
        , m_pdf(openQuietly(path, cancel))
    {
    }

    QPDF &pdf() { return *m_pdf; }

    // Opens the file anew after many objects, with `pending` found again in it;
    // not while `pending` holds an object the file does not name.
    void refresh(std::vector<QPDFObjectHandle> &pending)
    {
        constexpr int kObjectsPerOpening = 100000;
        if (++m_read < kObjectsPerOpening)
            return;
        // Other direct objects are no part a walk enters: nulls keep their places.
        std::vector<std::optional<QPDFObjGen>> ids;
        for (QPDFObjectHandle &object : pending) {
            if (object.isIndirect())
                ids.push_back(object.getObjGen());
            else if (object.isArray() || object.isDictionary())
                return;
            else
                ids.push_back(std::nullopt);
        }
        pending.clear();
        m_pdf = openQuietly(m_path, m_cancel);
        m_read = 0;
        for (const std::optional<QPDFObjGen> &id : ids)
            pending.push_back(id ? m_pdf->getObject(*id) : QPDFObjectHandle::newNull());
    }

private:
    QString m_path;
    const std::atomic_bool *m_cancel;
    std::unique_ptr<QPDF> m_pdf;
    int m_read = 0;
};

// One walk of a part of the object graph. A file may point back to any object it
// holds, and nest as deep as it likes: every indirect object is entered once, and
// what is still to be entered waits on a list, never on the call stack.
class Walk
{
public:
    // With `reading`, the objects the walk is done with are let go of.
    explicit Walk(const std::atomic_bool *cancel, Reading *reading = nullptr)
        : m_cancel(cancel)
        , m_reading(reading)
    {
    }

    // False for an object met before on this walk (a loop, or a part shared).
    bool enter(QPDFObjectHandle object)
    {
        if (m_cancel && m_cancel->load(std::memory_order_relaxed))
            throw Cancelled();
        // A direct object cannot hold itself: only references make loops.
        if (!object.isIndirect())
            return true;
        return m_seen.insert(object.getObjGen()).second;
    }

    void leave(QPDFObjectHandle object)
    {
        if (m_reading && object.isIndirect())
            m_reading->pdf().replaceObject(object.getObjGen(), QPDFObjectHandle::newNull());
    }

    // Before the next object of `pending`.
    void next(std::vector<QPDFObjectHandle> &pending)
    {
        if (m_reading)
            m_reading->refresh(pending);
    }

private:
    const std::atomic_bool *m_cancel;
    Reading *m_reading;
    std::unordered_set<QPDFObjGen, ObjGenHash> m_seen;
};

// The items of a dictionary's array entry, or of the object itself when it is one.
std::vector<QPDFObjectHandle> itemsOf(QPDFObjectHandle array)
{
    return array.isArray() ? array.getArrayAsVector() : std::vector<QPDFObjectHandle> {};
}

// The outline's items, each once; `loops` tells whether one was met again.
int outlineItems(Reading &reading, const std::atomic_bool *cancel, bool *loops)
{
    QPDFObjectHandle outlines = reading.pdf().getRoot().getKey("/Outlines");
    if (!outlines.isDictionary())
        return 0;
    Walk walk(cancel, &reading);
    walk.enter(outlines);
    std::vector<QPDFObjectHandle> pending {outlines.getKey("/First")};
    int count = 0;
    while (!pending.empty()) {
        walk.next(pending);
        QPDFObjectHandle item = pending.back();
        pending.pop_back();
        // Entered before its type is asked: an item let go of reads as null.
        if (!walk.enter(item)) {
            *loops = true;
            continue;
        }
        if (!item.isDictionary())
            continue;
        ++count;
        pending.push_back(item.getKey("/Next"));
        pending.push_back(item.getKey("/First"));
        walk.leave(item);
    }
    return count;
}

struct Page
{
    QPDFObjectHandle page;
    QPDFObjectHandle resources; // its own, or those it inherits
};

// The pages in their order, each once. A node with kids is an inner node whatever
// its type says; a page tree that holds itself ends where it comes back.
// With `letGo`, the inner nodes are let go of: only for a file that is not written after.
// `lacking`, when given, is set where the tree names a page that is not there: a
// kid that is no dictionary (an object the cross-reference table frees, say).
std::vector<Page> pagesOf(QPDF &pdf, const std::atomic_bool *cancel, bool letGo = true, bool *lacking = nullptr)
{
    std::vector<Page> pages;
    Walk walk(cancel);
    std::vector<Page> pending {{pdf.getRoot().getKey("/Pages"), QPDFObjectHandle::newNull()}};
    while (!pending.empty()) {
        Page node = pending.back();
        pending.pop_back();
        // Seen first: a node already walked is let go of, and reads as null.
        if (!walk.enter(node.page))
            continue;
        if (!node.page.isDictionary()) {
            if (lacking)
                *lacking = true;
            continue;
        }
        if (QPDFObjectHandle own = node.page.getKey("/Resources"); own.isDictionary())
            node.resources = own;
        QPDFObjectHandle kids = node.page.getKey("/Kids");
        if (!kids.isArray()) {
            pages.push_back(node);
            continue;
        }
        const std::vector<QPDFObjectHandle> items = kids.getArrayAsVector();
        for (auto kid = items.rbegin(); kid != items.rend(); ++kid)
            pending.push_back({*kid, node.resources});
        // Pages take what they inherit from here with them.
        if (letGo && node.page.isIndirect())
            pdf.replaceObject(node.page.getObjGen(), QPDFObjectHandle::newNull());
    }
    return pages;
}

// Annotations by subtype ("Link", "Widget", …), each annotation once however many
// pages list it. Past a few hundred subtypes the rest share one entry.
QMap<QString, int> annotationsOf(Reading &reading, const std::vector<Page> &pages, const std::atomic_bool *cancel)
{
    constexpr int kSubtypes = 256;
    std::map<std::string, int> counted;
    Walk walk(cancel, &reading); // let go of, never opened anew: the pages are of this reading
    for (Page page : pages) {
        QPDFObjectHandle annots = page.page.getKey("/Annots");
        if (!annots.isArray() || !walk.enter(annots))
            continue;
        for (QPDFObjectHandle annotation : annots.aitems()) {
            if (!annotation.isDictionary() || !walk.enter(annotation))
                continue;
            QPDFObjectHandle subtype = annotation.getKey("/Subtype");
            std::string name = subtype.isName() ? subtype.getName().substr(1) : std::string();
            if (counted.size() >= kSubtypes && !counted.count(name))
                name.clear();
            ++counted[name];
            walk.leave(annotation);
        }
    }
    QMap<QString, int> annotations;
    for (const auto &[name, count] : counted)
        annotations.insert(QString::fromStdString(name), count);
    return annotations;
}

// Fields that hold a value: those without kids that are fields themselves (kids
// without a name are the widgets that show their field).
int formFields(Reading &reading, const std::atomic_bool *cancel)
{
    QPDFObjectHandle form = reading.pdf().getRoot().getKey("/AcroForm");
    if (!form.isDictionary())
        return 0;
    Walk walk(cancel, &reading);
    std::vector<QPDFObjectHandle> pending = itemsOf(form.getKey("/Fields"));
    int count = 0;
    while (!pending.empty()) {
        walk.next(pending);
        QPDFObjectHandle field = pending.back();
        pending.pop_back();
        if (!field.isDictionary() || !walk.enter(field))
            continue;
        bool terminal = true;
        for (QPDFObjectHandle kid : itemsOf(field.getKey("/Kids"))) {
            if (kid.isDictionary() && kid.hasKey("/T")) {
                terminal = false;
                pending.push_back(kid);
            }
        }
        count += terminal ? 1 : 0;
        walk.leave(field);
    }
    return count;
}

// The entries of a name tree (or a number tree, by `entries`: "/Names" or "/Nums").
int treeEntries(Reading &reading, QPDFObjectHandle root, const char *entries, const std::atomic_bool *cancel)
{
    Walk walk(cancel, &reading);
    std::vector<QPDFObjectHandle> pending {root};
    int count = 0;
    while (!pending.empty()) {
        walk.next(pending);
        QPDFObjectHandle node = pending.back();
        pending.pop_back();
        if (!node.isDictionary() || !walk.enter(node))
            continue;
        if (QPDFObjectHandle pairs = node.getKey(entries); pairs.isArray())
            count += pairs.getArrayNItems() / 2;
        for (QPDFObjectHandle kid : itemsOf(node.getKey("/Kids")))
            pending.push_back(kid);
        walk.leave(node);
    }
    return count;
}

QPDFObjectHandle nameTree(QPDF &pdf, const char *name)
{
    QPDFObjectHandle names = pdf.getRoot().getKey("/Names");
    return names.isDictionary() ? names.getKey(name) : QPDFObjectHandle::newNull();
}

// Destinations by name: the catalogue's dictionary of them and its name tree.
int namedDestinations(Reading &reading, const std::atomic_bool *cancel)
{
    QPDFObjectHandle dests = reading.pdf().getRoot().getKey("/Dests");
    const int inDictionary = dests.isDictionary() ? int(dests.getKeys().size()) : 0;
    return inDictionary + treeEntries(reading, nameTree(reading.pdf(), "/Dests"), "/Names", cancel);
}

int layers(QPDF &pdf)
{
    QPDFObjectHandle properties = pdf.getRoot().getKey("/OCProperties");
    if (!properties.isDictionary())
        return 0;
    std::unordered_set<QPDFObjGen, ObjGenHash> groups;
    int direct = 0;
    for (QPDFObjectHandle group : itemsOf(properties.getKey("/OCGs"))) {
        if (group.isIndirect())
            groups.insert(group.getObjGen());
        else if (group.isDictionary())
            ++direct;
    }
    return int(groups.size()) + direct;
}

// The elements of a tagged PDF's structure tree; marked-content and object
// references are leaves of the elements that hold them.
int structureElements(Reading &reading, const std::atomic_bool *cancel)
{
    QPDFObjectHandle root = reading.pdf().getRoot().getKey("/StructTreeRoot");
    if (!root.isDictionary())
        return 0;
    Walk walk(cancel, &reading);
    walk.enter(root);
    std::vector<QPDFObjectHandle> pending {root.getKey("/K")};
    int count = 0;
    while (!pending.empty()) {
        walk.next(pending);
        QPDFObjectHandle node = pending.back();
        pending.pop_back();
        if (node.isArray()) {
            if (walk.enter(node)) {
                for (QPDFObjectHandle kid : node.aitems())
                    pending.push_back(kid);
            }
            continue;
        }
        if (!node.isDictionary() || !walk.enter(node))
            continue;
        QPDFObjectHandle type = node.getKey("/Type");
        if (type.isNameAndEquals("/MCR") || type.isNameAndEquals("/OBJR"))
            continue;
        ++count;
        pending.push_back(node.getKey("/K"));
        walk.leave(node);
    }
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

// What the XMP metadata states: a PDF/A part, and the title (its first
// language's). Metadata that cannot be read states nothing.
void readMetadata(QPDF &pdf, PDFStructure::Facts &facts)
{
    try {
        QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
        if (!metadata.isStream())
            return;
        const std::shared_ptr<Buffer> data = metadata.getStreamData(qpdf_dl_generalized);
        const QByteArray xmp
            = QByteArray::fromRawData(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
        facts.claimsPDFA = xmp.contains("pdfaid:part");
        static const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
        QXmlStreamReader reader(xmp);
        bool inTitle = false;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("title")
                && reader.namespaceUri() == dc)
                inTitle = true;
            else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("title"))
                inTitle = false;
            else if (inTitle && token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("li")) {
                facts.xmpTitle = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                return;
            }
        }
    } catch (const std::exception &) {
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
    explicit TextFinder(const std::atomic_bool *cancel)
        : m_cancel(cancel)
    {
    }

    bool found = false;
    bool cancelled = false;
    std::vector<std::string> drawn;

    void handleObject(QPDFObjectHandle object) override
    {
        // A page's content can hold millions of operators.
        if (m_cancel && m_cancel->load(std::memory_order_relaxed)) {
            cancelled = true;
            terminateParsing();
            return;
        }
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

    const std::atomic_bool *m_cancel;
    std::vector<QPDFObjectHandle> m_operands;
};

// Whether the page or form `owner` shows text itself or through the forms it
// draws. Only forms drawn count: resources are often shared by every page.
bool drawsText(QPDFObjectHandle owner,
               QPDFObjectHandle resources,
               int depth,
               std::set<QPDFObjGen> &visited,
               const std::atomic_bool *cancel)
{
    TextFinder finder(cancel);
    QPDFPageObjectHelper(owner).parseContents(&finder);
    if (finder.cancelled)
        throw Cancelled();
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
        if (drawsText(form, own.isDictionary() ? own : resources, depth + 1, visited, cancel))
            return true;
    }
    return false;
}

} // namespace

namespace {

// What readers act on beside the pages: embedded files wherever they hang, the
// actions of links, page transitions and how the document opens.

using Origin = std::array<double, 2>;

// Where a page's media box begins, its own or the one it inherits. Ghostscript
// moves it to 0 0, and what lies on the page (annotations, the places that
// destinations show) moves with it.
Origin originOf(QPDFObjectHandle page)
{
    Walk walk(nullptr);
    for (QPDFObjectHandle node = page; node.isDictionary() && walk.enter(node); node = node.getKey("/Parent")) {
        std::vector<QPDFObjectHandle> box = itemsOf(node.getKey("/MediaBox"));
        if (box.size() == 4 && std::all_of(box.begin(), box.end(), [](QPDFObjectHandle v) { return v.isNumber(); }))
            return {std::min(box[0].getNumericValue(), box[2].getNumericValue()),
                    std::min(box[1].getNumericValue(), box[3].getNumericValue())};
    }
    return {0, 0};
}

struct PageAt
{
    int number = 0;
    Origin origin {};
};
using PageNumbers = std::unordered_map<QPDFObjGen, PageAt, ObjGenHash>;

PageNumbers numbersOf(const std::vector<Page> &pages)
{
    PageNumbers numbers;
    for (size_t i = 0; i < pages.size(); ++i)
        numbers.emplace(pages[i].page.getObjGen(), PageAt {int(i), originOf(pages[i].page)});
    return numbers;
}

// Of the items after a destination's page and kind, which are x (0) and which y (1).
std::vector<int> destinationAxes(QPDFObjectHandle destination)
{
    if (!destination.isArray() || destination.getArrayNItems() < 2 || !destination.getArrayItem(1).isName())
        return {};
    const std::string kind = destination.getArrayItem(1).getName();
    if (kind == "/XYZ")
        return {0, 1};
    if (kind == "/FitH" || kind == "/FitBH")
        return {1};
    if (kind == "/FitV" || kind == "/FitBV")
        return {0};
    if (kind == "/FitR")
        return {0, 1, 0, 1};
    return {};
}

QString pagePlace(int number, const char *what)
{
    return QStringLiteral("page %1 %2").arg(number + 1).arg(QLatin1String(what));
}

// A hash of a stream's data, decoded where libqpdf can, read a block at a time;
// a set `cancel` ends the reading.
QByteArray contentHash(QPDFObjectHandle stream, const std::atomic_bool *cancel = nullptr)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](const unsigned char *data, size_t size) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            throw Cancelled();
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    };
    Pl_Discard end;
    Pl_Function decoded("hash", &end, add);
    bool attempted = false;
    if (!stream.pipeStreamData(&decoded, &attempted, 0, qpdf_dl_generalized, true, true)) {
        // A filter libqpdf cannot undo: the bytes as they stand.
        hash.reset();
        Pl_Function raw("hash", &end, add);
        stream.pipeStreamData(&raw, nullptr, 0, qpdf_dl_none, true, false);
    }
    return hash.result().toHex();
}

// Embedded files by where they hang and what they hold; each file once at each place.
class AttachedFiles
{
public:
    explicit AttachedFiles(const std::atomic_bool *cancel)
        : m_cancel(cancel)
    {
    }

    // The files a filespec dictionary carries in its /EF.
    void addFilespec(QPDFObjectHandle filespec, const QString &place)
    {
        QPDFObjectHandle files = filespec.isDictionary() ? filespec.getKey("/EF") : QPDFObjectHandle::newNull();
        if (!files.isDictionary())
            return;
        for (auto &[key, stream] : files.ditems()) {
            if (m_cancel && m_cancel->load(std::memory_order_relaxed))
                throw Cancelled();
            if (stream.isStream() && m_seen.insert({place, stream.getObjGen()}).second)
                ++m_counts[place + QLatin1Char(' ') + QString::fromLatin1(contentHash(stream, m_cancel))];
        }
    }

    // The filespec dictionaries of an /AF array.
    void addArray(QPDFObjectHandle array, const QString &place)
    {
        for (QPDFObjectHandle filespec : itemsOf(array))
            addFilespec(filespec, place);
    }

    void addTree(QPDFObjectHandle root, const QString &place)
    {
        Walk walk(m_cancel);
        std::vector<QPDFObjectHandle> pending {root};
        while (!pending.empty()) {
            QPDFObjectHandle node = pending.back();
            pending.pop_back();
            if (!node.isDictionary() || !walk.enter(node))
                continue;
            std::vector<QPDFObjectHandle> pairs = itemsOf(node.getKey("/Names"));
            for (size_t i = 1; i < pairs.size(); i += 2)
                addFilespec(pairs[i], place);
            for (QPDFObjectHandle kid : itemsOf(node.getKey("/Kids")))
                pending.push_back(kid);
        }
    }

    QMap<QString, int> counts() const { return m_counts; }

private:
    const std::atomic_bool *m_cancel;
    std::set<std::pair<QString, QPDFObjGen>> m_seen;
    QMap<QString, int> m_counts;
};

// Forms of what a catalogue or a page states, nested past this, are not told apart.
constexpr int kDeepestDescribed = 32;
constexpr int kMostDescribed = 10000;

// What `object` states, alike for a copy of it in another file: pages by their
// number, other objects in place (an object met again as "@"), streams by a hash
// of their data. What is too deep or too large ends in "…".
class Description
{
public:
    explicit Description(const PageNumbers &pages)
        : m_pages(pages)
    {
    }

    QString of(QPDFObjectHandle object)
    {
        QString text;
        add(object, 0, text);
        return text;
    }

private:
    void add(QPDFObjectHandle object, int depth, QString &text)
    {
        if (depth > kDeepestDescribed || ++m_described > kMostDescribed) {
            text += QStringLiteral("…");
            return;
        }
        if (object.isIndirect()) {
            if (const auto page = m_pages.find(object.getObjGen()); page != m_pages.end()) {
                text += QStringLiteral("page %1").arg(page->second.number + 1);
                return;
            }
            if (object.isDictionaryOfType("/Page") || !m_seen.insert(object.getObjGen()).second) {
                text += QLatin1Char('@');
                return;
            }
        }
        if (object.isArray()) {
            // A destination's place is told from where its page begins.
            const std::vector<int> axes = destinationAxes(object);
            const auto page = axes.empty() ? m_pages.end() : m_pages.find(object.getArrayItem(0).getObjGen());
            text += QLatin1Char('[');
            int index = 0;
            for (QPDFObjectHandle item : object.aitems()) {
                const int axis = index >= 2 && size_t(index - 2) < axes.size() ? axes[size_t(index - 2)] : -1;
                if (page != m_pages.end() && axis >= 0 && item.isNumber())
                    text += QString::number(item.getNumericValue() - page->second.origin[size_t(axis)]);
                else
                    add(item, depth + 1, text);
                text += QLatin1Char(' ');
                ++index;
            }
            text += QLatin1Char(']');
        } else if (object.isDictionary() || object.isStream()) {
            text += QStringLiteral("<<");
            for (auto &[key, value] : (object.isStream() ? object.getDict() : object).ditems()) {
                // How the data is stored is a writer's choice: what it holds is in the hash.
                if (object.isStream() && (key == "/Length" || key == "/Filter" || key == "/DecodeParms"))
                    continue;
                text += QString::fromStdString(key) + QLatin1Char(' ');
                add(value, depth + 1, text);
                text += QLatin1Char(' ');
            }
            text += QStringLiteral(">>");
            if (object.isStream())
                text += QStringLiteral(" stream ") + QString::fromLatin1(contentHash(object));
        } else if (object.isReal() || object.isInteger()) {
            text += QString::number(object.getNumericValue()); // writers differ in "1" and "1.0"
        } else if (!object.isNull()) {
            text += QString::fromStdString(object.unparse());
        }
    }

    const PageNumbers &m_pages;
    std::unordered_set<QPDFObjGen, ObjGenHash> m_seen;
    int m_described = 0;
};

// The entries of the catalogue that say how the document opens.
constexpr const char *kOpeningKeys[] = {"/OpenAction", "/PageMode", "/PageLayout", "/ViewerPreferences", "/Lang"};

void readOpening(QPDF &pdf, const PageNumbers &pages, PDFStructure::Facts &facts)
{
    QPDFObjectHandle root = pdf.getRoot();
    for (const char *key : kOpeningKeys) {
        QPDFObjectHandle value = root.getKey(key);
        if (!value.isNull())
            facts.opening.insert(QString::fromLatin1(key + 1), Description(pages).of(value));
    }
}

// The name of a link's /Named action, or none.
QString namedAction(QPDFObjectHandle annotation)
{
    QPDFObjectHandle action = annotation.getKey("/A");
    if (!action.isDictionary() || !action.getKey("/S").isNameAndEquals("/Named") || !action.getKey("/N").isName())
        return {};
    return QString::fromStdString(action.getKey("/N").getName().substr(1));
}

// The page (from 0) that a link on page `number` goes to, however it says it;
// none for a link that does something else or names its place by a name.
std::optional<int> pageLinkedTo(QPDFObjectHandle link, int number, const PageNumbers &numbers)
{
    const int count = int(numbers.size());
    const QString name = namedAction(link);
    if (name == QLatin1String("FirstPage"))
        return 0;
    if (name == QLatin1String("LastPage"))
        return count - 1;
    if (name == QLatin1String("NextPage"))
        return number + 1 < count ? std::optional<int>(number + 1) : std::nullopt;
    if (name == QLatin1String("PrevPage"))
        return number > 0 ? std::optional<int>(number - 1) : std::nullopt;
    QPDFObjectHandle destination = link.getKey("/Dest");
    QPDFObjectHandle action = link.getKey("/A");
    if (destination.isNull() && action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo"))
        destination = action.getKey("/D");
    if (!destination.isArray() || destination.getArrayNItems() == 0 || !destination.getArrayItem(0).isIndirect())
        return std::nullopt;
    const auto page = numbers.find(destination.getArrayItem(0).getObjGen());
    return page == numbers.end() ? std::nullopt : std::optional<int>(page->second.number);
}

// What the pages and their annotations hold beside the pages' content: files,
// named actions and transitions. Each annotation once, however many pages list it.
void readPageActions(Reading &reading,
                     const std::vector<Page> &pages,
                     AttachedFiles &files,
                     PDFStructure::Facts &facts,
                     const std::atomic_bool *cancel)
{
    const PageNumbers numbers = numbersOf(pages);
    Walk walk(cancel, &reading); // let go of, never opened anew: the pages are of this reading
    for (size_t number = 0; number < pages.size(); ++number) {
        QPDFObjectHandle page = pages[number].page;
        files.addArray(page.getKey("/AF"), pagePlace(int(number), "AF"));
        QPDFObjectHandle transition = page.getKey("/Trans");
        QPDFObjectHandle duration = page.getKey("/Dur");
        if (!transition.isNull() || !duration.isNull())
            facts.transitions.insert(QStringLiteral("page %1").arg(number + 1),
                                     Description(numbers).of(transition) + QStringLiteral(" / ")
                                         + Description(numbers).of(duration));
        QPDFObjectHandle annots = page.getKey("/Annots");
        if (!annots.isArray() || !walk.enter(annots))
            continue;
        const QString place = pagePlace(int(number), "annotations");
        for (QPDFObjectHandle annotation : annots.aitems()) {
            if (!annotation.isDictionary() || !walk.enter(annotation))
                continue;
            files.addFilespec(annotation.getKey("/FS"), place);
            files.addArray(annotation.getKey("/AF"), place);
            const std::optional<int> target = annotation.getKey("/Subtype").isNameAndEquals("/Link")
                ? pageLinkedTo(annotation, int(number), numbers)
                : std::nullopt;
            if (target)
                ++facts.linksToPages[*target + 1];
            else if (const QString name = namedAction(annotation); !name.isEmpty())
                ++facts.namedActions[name];
            walk.leave(annotation);
        }
    }
}

// Embedded files, actions, transitions, how the document opens and its scripts,
// from a reading of their own: the other counts let go of what they read.
void readActionsAndFiles(const QString &path, PDFStructure::Facts &facts, const std::atomic_bool *cancel)
{
    try {
        Reading reading(path, cancel);
        QPDF &pdf = reading.pdf();
        AttachedFiles files(cancel);
        files.addTree(nameTree(pdf, "/EmbeddedFiles"), QStringLiteral("EmbeddedFiles"));
        files.addArray(pdf.getRoot().getKey("/AF"), QStringLiteral("AF"));
        const std::vector<Page> pages = pagesOf(pdf, cancel);
        readOpening(pdf, numbersOf(pages), facts);
        readPageActions(reading, pages, files, facts, cancel);
        facts.attachedFiles = files.counts();
        // Last: the walk of a long tree may open the file anew.
        facts.documentScripts = treeEntries(reading, nameTree(pdf, "/JavaScript"), "/Names", cancel);
    } catch (const Cancelled &) {
        throw;
    } catch (const std::exception &) {
        // A damaged part counts as absent: it is then neither kept nor missed.
    }
}

} // namespace

PDFStructure::Facts PDFStructure::read(const QString &path, const std::atomic_bool *cancel)
{
    if (ReaderClient::forwards())
        return ReaderClient::pdfRead(path, cancel);
    Facts facts;
    facts.cut = isCut(path);
    std::unique_ptr<Reading> reading;
    try {
        reading = std::make_unique<Reading>(path, cancel);
    } catch (const QPDFExc &error) {
        facts.access = error.getErrorCode() == qpdf_e_password ? Access::needsPassword : Access::unreadable;
        return facts;
    } catch (const std::exception &) {
        return facts;
    } catch (const Cancelled &) {
        return facts; // the caller looks at its cancel
    }
    try {
        facts.encrypted = reading->pdf().isEncrypted();
        if (facts.encrypted)
            facts.permissions = permissionsOf(reading->pdf());
    } catch (const std::exception &) {
        return facts; // protection that cannot be read: the file cannot be read as it states
    } catch (const Cancelled &) {
        return facts;
    }
    facts.access = Access::open;
    // Each count takes the file as the one before left it: a walk may have opened it anew.
    try {
        facts.outlineItems = countOrZero([&] { return outlineItems(*reading, cancel, &facts.outlineLoops); });
        // A field is often its own widget: each count lets go of what it read, so
        // the fields are read from a reading of their own.
        facts.formFields = countOrZero([&] {
            Reading fields(path, cancel);
            return formFields(fields, cancel);
        });
        countOrZero([&] {
            facts.annotations
                = annotationsOf(*reading, pagesOf(reading->pdf(), cancel, true, &facts.lacksPages), cancel);
            return 0;
        });
        facts.linkAnnotations = facts.annotations.value(QStringLiteral("Link"));
        facts.embeddedFiles = countOrZero(
            [&] { return treeEntries(*reading, nameTree(reading->pdf(), "/EmbeddedFiles"), "/Names", cancel); });
        facts.namedDestinations = countOrZero([&] { return namedDestinations(*reading, cancel); });
        facts.layers = countOrZero([&] { return layers(reading->pdf()); });
        facts.structureElements = countOrZero([&] { return structureElements(*reading, cancel); });
        readMetadata(reading->pdf(), facts);
        readActionsAndFiles(path, facts, cancel);
    } catch (const Cancelled &) {
        // The caller looks at its cancel; what was counted so far stays.
    }
    return facts;
}

bool PDFStructure::isCut(const QString &path)
{
    if (ReaderClient::forwards())
        return ReaderClient::pdfIsCut(path);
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
    if (keyword < 0)
        keyword = lastIndexOf(file, "startxref", tailStart + qint64(sizeof("startxref")));
    // None at all: the end every PDF states is gone. One followed by more of the
    // document's own structure, however little: an update whose end is gone.
    if (keyword < 0 || structureFollows(file, keyword))
        return true;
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

std::optional<int> PDFStructure::pageCount(const QString &path, const std::atomic_bool *cancel)
{
    if (ReaderClient::forwards())
        return ReaderClient::pdfPageCount(path, cancel);
    try {
        std::unique_ptr<QPDF> pdf = openQuietly(path, cancel);
        bool lacking = false;
        const size_t pages = pagesOf(*pdf, cancel, true, &lacking).size();
        // A page the tree names and the file lacks is no count of this reader's to give.
        if (lacking || pages == 0 || pages > size_t(std::numeric_limits<int>::max()))
            return std::nullopt;
        return int(pages);
    } catch (const std::exception &) {
    } catch (const Cancelled &) {
    }
    return std::nullopt;
}

bool PDFStructure::isPlainPageTree(const QString &path, int deepest, const std::atomic_bool *cancel)
{
    if (ReaderClient::forwards())
        return ReaderClient::pdfIsPlainPageTree(path, deepest, cancel);
    try {
        std::unique_ptr<QPDF> pdf = openQuietly(path, cancel);
        Walk walk(cancel);
        std::vector<std::pair<QPDFObjectHandle, int>> pending {{pdf->getRoot().getKey("/Pages"), 0}};
        while (!pending.empty()) {
            auto [node, depth] = pending.back();
            pending.pop_back();
            if (depth > deepest || !walk.enter(node))
                return false;
            if (!node.isDictionary())
                continue;
            for (QPDFObjectHandle kid : itemsOf(node.getKey("/Kids")))
                pending.push_back({kid, depth + 1});
        }
        return true;
    } catch (const std::exception &) {
    } catch (const Cancelled &) {
    }
    return false;
}

std::optional<QList<bool>> PDFStructure::pagesDrawingText(const QString &path, const std::atomic_bool *cancel)
{
    if (ReaderClient::forwards())
        return ReaderClient::pdfPagesDrawingText(path, cancel);
    std::unique_ptr<QPDF> pdf;
    std::vector<Page> pages;
    try {
        pdf = openQuietly(path, cancel);
        pages = pagesOf(*pdf, cancel);
    } catch (const std::exception &) {
        return std::nullopt;
    } catch (const Cancelled &) {
        return std::nullopt;
    }
    QList<bool> drawing;
    for (const Page &page : pages) {
        // A page whose content cannot be read is not said to draw text.
        try {
            std::set<QPDFObjGen> visited;
            drawing.append(drawsText(page.page, page.resources, 0, visited, cancel));
        } catch (const std::exception &) {
            drawing.append(false);
        } catch (const Cancelled &) {
            return std::nullopt;
        }
    }
    return drawing;
}

namespace {

// Writes what `write` makes of the file at `path` to a file beside it, then puts
// that in its place; false with `error` set when it cannot, `path` then unchanged.
bool rewrite(const QString &path, const std::function<bool(const QString &)> &write, QString *error)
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
        if (!write(written.fileName()))
            return true; // nothing to change
    } catch (const std::exception &exception) {
        if (error)
            *error = QString::fromLocal8Bit(exception.what());
        return false;
    } catch (const Cancelled &) {
        if (error)
            *error = QStringLiteral("cancelled");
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

// libqpdf copies an object and what it holds by calling itself for each part: a
// graph larger than this is not copied, so that no file can exhaust the stack.
constexpr int kLargestCopy = 10000;

// Whether the objects `root` holds (pages aside, which libqpdf does not copy) are few enough to copy.
bool fewEnoughToCopy(QPDFObjectHandle root)
{
    Walk walk(nullptr);
    std::vector<QPDFObjectHandle> pending {root};
    int count = 0;
    while (!pending.empty()) {
        QPDFObjectHandle object = pending.back();
        pending.pop_back();
        if (!walk.enter(object) || (count > 0 && object.isPageObject()))
            continue;
        if (++count > kLargestCopy)
            return false;
        if (object.isArray()) {
            for (QPDFObjectHandle item : object.aitems())
                pending.push_back(item);
        } else if (object.isDictionary() || object.isStream()) {
            for (auto &[key, value] : (object.isStream() ? object.getDict() : object).ditems())
                pending.push_back(value);
        }
    }
    return true;
}

QPDFObjectHandle namesOf(QPDF &pdf)
{
    QPDFObjectHandle names = pdf.getRoot().getKey("/Names");
    if (!names.isDictionary()) {
        names = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        pdf.getRoot().replaceKey("/Names", names);
    }
    return names;
}

// The input's attachments, where the output has none.
bool carryEmbeddedFiles(QPDF &in, QPDF &out)
{
    QPDFObjectHandle tree = nameTree(in, "/EmbeddedFiles");
    if (!tree.isDictionary() || nameTree(out, "/EmbeddedFiles").isDictionary() || !fewEnoughToCopy(tree))
        return false;
    if (!tree.isIndirect())
        tree = in.makeIndirectObject(tree);
    namesOf(out).replaceKey("/EmbeddedFiles", out.copyForeignObject(tree));
    return true;
}

// A destination of the input made one of the output: its page is the output's page
// of the same number. Null for one that names no page of the input.
QPDFObjectHandle destinationIn(QPDFObjectHandle destination,
                               const std::unordered_map<QPDFObjGen, QPDFObjectHandle, ObjGenHash> &pages)
{
    if (destination.isDictionary()) {
        QPDFObjectHandle inner = destinationIn(destination.getKey("/D"), pages);
        if (inner.isNull())
            return inner;
        QPDFObjectHandle made = QPDFObjectHandle::newDictionary();
        made.replaceKey("/D", inner);
        return made;
    }
    if (!destination.isArray() || destination.getArrayNItems() == 0)
        return QPDFObjectHandle::newNull();
    std::vector<QPDFObjectHandle> items = destination.getArrayAsVector();
    const auto page = pages.find(items.front().getObjGen());
    if (!items.front().isIndirect() || page == pages.end())
        return QPDFObjectHandle::newNull();
    // The place it shows moves with the page when Ghostscript makes the page begin at 0 0.
    const Origin from = originOf(items.front());
    const Origin to = originOf(page->second);
    const std::vector<int> axes = destinationAxes(destination);
    items.front() = page->second;
    for (size_t i = 1; i < items.size(); ++i) {
        if (!items[i].isScalar())
            return QPDFObjectHandle::newNull();
        const int axis = i >= 2 && i - 2 < axes.size() ? axes[i - 2] : -1;
        if (axis >= 0 && items[i].isNumber() && from[size_t(axis)] != to[size_t(axis)])
            items[i] = QPDFObjectHandle::newReal(items[i].getNumericValue() + to[size_t(axis)] - from[size_t(axis)], 4);
        else
            items[i] = QPDFObjectHandle::parse(items[i].unparseResolved()); // the output's own copy
    }
    return QPDFObjectHandle::newArray(items);
}

// The input's destinations by name, where the output has none. The name tree
// becomes one sorted node; a destination that cannot be carried is left out.
bool carryDestinations(QPDF &in, QPDF &out)
{
    if (out.getRoot().getKey("/Dests").isDictionary() || nameTree(out, "/Dests").isDictionary())
        return false;
    QPDFObjectHandle dictionary = in.getRoot().getKey("/Dests");
    QPDFObjectHandle tree = nameTree(in, "/Dests");
    if (!dictionary.isDictionary() && !tree.isDictionary())
        return false;
    // Both page trees kept whole: the carries after this one read them again.
    const std::vector<Page> inPages = pagesOf(in, nullptr, false);
    const std::vector<Page> outPages = pagesOf(out, nullptr, false);
    if (inPages.size() != outPages.size())
        return false;
    std::unordered_map<QPDFObjGen, QPDFObjectHandle, ObjGenHash> pages;
    for (size_t i = 0; i < inPages.size(); ++i)
        pages.emplace(inPages[i].page.getObjGen(), outPages[i].page);
    if (dictionary.isDictionary()) {
        QPDFObjectHandle carried = QPDFObjectHandle::newDictionary();
        for (auto &[name, destination] : dictionary.ditems()) {
            if (QPDFObjectHandle made = destinationIn(destination, pages); !made.isNull())
                carried.replaceKey(name, made);
        }
        out.getRoot().replaceKey("/Dests", out.makeIndirectObject(carried));
    }
    if (tree.isDictionary()) {
        std::map<std::string, QPDFObjectHandle> named;
        Walk walk(nullptr);
        std::vector<QPDFObjectHandle> pending {tree};
        while (!pending.empty()) {
            QPDFObjectHandle node = pending.back();
            pending.pop_back();
            if (!node.isDictionary() || !walk.enter(node))
                continue;
            std::vector<QPDFObjectHandle> pairs = itemsOf(node.getKey("/Names"));
            for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
                if (!pairs[i].isString())
                    continue;
                if (QPDFObjectHandle made = destinationIn(pairs[i + 1], pages); !made.isNull())
                    named.emplace(pairs[i].getStringValue(), made);
            }
            for (QPDFObjectHandle kid : itemsOf(node.getKey("/Kids")))
                pending.push_back(kid);
        }
        std::vector<QPDFObjectHandle> pairs;
        pairs.reserve(named.size() * 2);
        for (auto &[name, destination] : named) {
            pairs.push_back(QPDFObjectHandle::newString(name));
            pairs.push_back(destination);
        }
        QPDFObjectHandle root = QPDFObjectHandle::newDictionary();
        root.replaceKey("/Names", QPDFObjectHandle::newArray(pairs));
        namesOf(out).replaceKey("/Dests", out.makeIndirectObject(root));
    }
    return true;
}

// The input's XMP title in the output's XMP, where Ghostscript wrote another.
bool carryTitle(QPDF &in, QPDF &out)
{
    PDFStructure::Facts input;
    PDFStructure::Facts output;
    readMetadata(in, input);
    readMetadata(out, output);
    QPDFObjectHandle metadata = out.getRoot().getKey("/Metadata");
    if (input.xmpTitle.isEmpty() || output.xmpTitle == input.xmpTitle || !metadata.isStream())
        return false;
    const std::shared_ptr<Buffer> data = metadata.getStreamData(qpdf_dl_generalized);
    QByteArray xmp(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
    const qsizetype title = xmp.indexOf("<dc:title");
    const qsizetype item = xmp.indexOf("<rdf:li", title);
    const qsizetype start = xmp.indexOf('>', item) + 1;
    const qsizetype end = xmp.indexOf("</rdf:li>", start);
    if (title < 0 || item < 0 || start <= 0 || xmp.at(start - 2) == '/' || end < 0
        || end > xmp.indexOf("</dc:title>", title))
        return false;
    xmp.replace(start, end - start, input.xmpTitle.toHtmlEscaped().toUtf8());
    metadata.replaceStreamData(xmp.toStdString(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    return true;
}

// The outline's items in the order the count meets them (each before its kids,
// its kids before its next sibling), each with the index of its parent (-1: the
// outline itself).
struct OutlineItems
{
    std::vector<QPDFObjectHandle> items;
    std::vector<int> parents;
};

OutlineItems outlineAsCounted(QPDFObjectHandle outlines, const std::atomic_bool *cancel)
{
    OutlineItems found;
    Walk walk(cancel);
    walk.enter(outlines);
    std::vector<std::pair<QPDFObjectHandle, int>> pending {{outlines.getKey("/First"), -1}};
    while (!pending.empty()) {
        auto [item, parent] = pending.back();
        pending.pop_back();
        if (!walk.enter(item) || !item.isDictionary())
            continue;
        const int index = int(found.items.size());
        found.items.push_back(item);
        found.parents.push_back(parent);
        pending.push_back({item.getKey("/Next"), parent});
        pending.push_back({item.getKey("/First"), index});
    }
    return found;
}

// Links `kids` under `parent` in their order, with the count of items a reader
// shows under it: negative for a closed item, as it was.
void linkKids(QPDFObjectHandle parent, const std::vector<QPDFObjectHandle> &kids, int visible, bool open)
{
    for (const char *key : {"/First", "/Last", "/Count"})
        parent.removeKey(key);
    if (kids.empty())
        return;
    parent.replaceKey("/First", kids.front());
    parent.replaceKey("/Last", kids.back());
    parent.replaceKey("/Count", QPDFObjectHandle::newInteger(open ? visible : -visible));
}

// Makes the outline of `pdf` a tree of the items the count meets, each once.
void makeOutlineTree(QPDF &pdf, const std::atomic_bool *cancel)
{
    QPDFObjectHandle outlines = pdf.getRoot().getKey("/Outlines");
    if (!outlines.isDictionary())
        return;
    const OutlineItems found = outlineAsCounted(outlines, cancel);
    const size_t n = found.items.size();
    std::vector<std::vector<QPDFObjectHandle>> kids(n + 1); // the outline's own at n
    std::vector<bool> open(n);
    for (size_t i = 0; i < n; ++i) {
        QPDFObjectHandle item = found.items[i];
        QPDFObjectHandle count = item.getKey("/Count");
        open[i] = !count.isInteger() || count.getIntValue() >= 0;
        const int parent = found.parents[i];
        std::vector<QPDFObjectHandle> &siblings = kids[parent < 0 ? n : size_t(parent)];
        for (const char *key : {"/Next", "/Prev"})
            item.removeKey(key);
        item.replaceKey("/Parent", parent < 0 ? outlines : found.items[size_t(parent)]);
        if (!siblings.empty()) {
            siblings.back().replaceKey("/Next", item);
            item.replaceKey("/Prev", siblings.back());
        }
        siblings.push_back(item);
    }
    // Kids come after their parent: counted from the last item back, each kid's
    // count is known before its parent's.
    std::vector<int> visible(n + 1, 0);
    for (size_t i = n; i-- > 0;) {
        linkKids(found.items[i], kids[i], visible[i], open[i]);
        const int parent = found.parents[i];
        visible[parent < 0 ? n : size_t(parent)] += 1 + (open[i] ? visible[i] : 0);
    }
    linkKids(outlines, kids[n], visible[n], true);
}

// Pages of the input by the output's page of the same number; empty when the
// page counts differ.
using PageMap = std::unordered_map<QPDFObjGen, QPDFObjectHandle, ObjGenHash>;

// Both files' pages, and the input's by the output's of the same number.
struct PagePairs
{
    std::vector<Page> in;
    std::vector<Page> out;
    PageMap map;
    PageNumbers inNumbers;
    PageNumbers outNumbers;

    // How far what lies on the page of this number moved between the files.
    Origin shift(int number) const
    {
        const Origin from = inNumbers.at(in[size_t(number)].page.getObjGen()).origin;
        const Origin to = outNumbers.at(out[size_t(number)].page.getObjGen()).origin;
        return {to[0] - from[0], to[1] - from[1]};
    }
};

// None when the page counts differ. The page trees are kept whole: both files are used after.
std::optional<PagePairs> pagePairs(QPDF &in, QPDF &out)
{
    PagePairs pairs {pagesOf(in, nullptr, false), pagesOf(out, nullptr, false), {}, {}, {}};
    if (pairs.in.size() != pairs.out.size())
        return std::nullopt;
    for (size_t i = 0; i < pairs.in.size(); ++i)
        pairs.map.emplace(pairs.in[i].page.getObjGen(), pairs.out[i].page);
    pairs.inNumbers = numbersOf(pairs.in);
    pairs.outNumbers = numbersOf(pairs.out);
    return pairs;
}

// Thrown where an object cannot be carried whole.
struct NotCarried
{
};

// Makes objects of the input the output's own: a page is the output's page of the
// same number, any other object is copied once however often it is met. What names
// a page the output lacks, nests too deep or holds too much is not carried.
class Carrier
{
public:
    Carrier(QPDF &out, const PagePairs &pages)
        : m_out(out)
        , m_pages(pages)
    {
    }

    // Null when `object` cannot be carried whole.
    QPDFObjectHandle carry(QPDFObjectHandle object)
    {
        m_copied = 0;
        m_madeNow.clear();
        try {
            return copy(object, 0);
        } catch (const NotCarried &) {
            // What was made of it is half filled: no later carry may point to it.
            for (const QPDFObjGen &id : m_madeNow)
                m_made.erase(id);
            return QPDFObjectHandle::newNull();
        }
    }

private:
    static constexpr int kDeepest = 64;

    QPDFObjectHandle copy(QPDFObjectHandle object, int depth)
    {
        if (depth > kDeepest || ++m_copied > kLargestCopy)
            throw NotCarried();
        if (!object.isIndirect())
            return object.isArray() || object.isDictionary() ? filled(object, emptyLike(object), depth)
                                                             : QPDFObjectHandle::parse(object.unparse());
        const QPDFObjGen id = object.getObjGen();
        if (const auto page = m_pages.map.find(id); page != m_pages.map.end())
            return page->second;
        if (object.isDictionaryOfType("/Page"))
            throw NotCarried(); // a page of no page tree
        if (const auto made = m_made.find(id); made != m_made.end())
            return made->second;
        if (object.isStream())
            return stream(object, depth);
        // Made before it is filled: what it holds may point back to it.
        QPDFObjectHandle made = object.isArray() || object.isDictionary()
            ? m_out.makeIndirectObject(emptyLike(object))
            : m_out.makeIndirectObject(QPDFObjectHandle::parse(object.unparseResolved()));
        remember(id, made);
        return object.isArray() || object.isDictionary() ? filled(object, made, depth) : made;
    }

    // The place a destination of the input shows, where its page moved to in the output.
    void moveDestination(QPDFObjectHandle page, QPDFObjectHandle made, const std::vector<int> &axes)
    {
        const auto from = m_pages.inNumbers.find(page.getObjGen());
        const auto to = m_pages.map.find(page.getObjGen());
        if (!page.isIndirect() || from == m_pages.inNumbers.end() || to == m_pages.map.end())
            return;
        const Origin by = m_pages.shift(from->second.number);
        for (size_t i = 0; i < axes.size() && i + 2 < size_t(made.getArrayNItems()); ++i) {
            QPDFObjectHandle value = made.getArrayItem(int(i + 2));
            if (value.isNumber() && by[size_t(axes[i])] != 0)
                made.setArrayItem(int(i + 2),
                                  QPDFObjectHandle::newReal(value.getNumericValue() + by[size_t(axes[i])], 4));
        }
    }

    void remember(const QPDFObjGen &id, QPDFObjectHandle made)
    {
        m_made.emplace(id, made);
        m_madeNow.push_back(id);
    }

    static QPDFObjectHandle emptyLike(QPDFObjectHandle object)
    {
        return object.isArray() ? QPDFObjectHandle::newArray() : QPDFObjectHandle::newDictionary();
    }

    QPDFObjectHandle filled(QPDFObjectHandle object, QPDFObjectHandle made, int depth)
    {
        if (object.isArray()) {
            for (QPDFObjectHandle item : object.aitems())
                made.appendItem(copy(item, depth + 1));
            if (const std::vector<int> axes = destinationAxes(object); !axes.empty())
                moveDestination(object.getArrayItem(0), made, axes);
        } else {
            for (auto &[key, value] : object.ditems())
                made.replaceKey(key, copy(value, depth + 1));
        }
        return made;
    }

    QPDFObjectHandle stream(QPDFObjectHandle object, int depth)
    {
        QPDFObjectHandle made = m_out.newStream();
        remember(object.getObjGen(), made);
        QPDFObjectHandle dictionary = filled(object.getDict(), QPDFObjectHandle::newDictionary(), depth);
        dictionary.removeKey("/Length");
        made.replaceDict(dictionary);
        made.replaceStreamData(std::make_shared<ForeignData>(object), dictionary.getKey("/Filter"),
                               dictionary.getKey("/DecodeParms"));
        return made;
    }

    // A stream's data read from the input as the output is written, not held before.
    class ForeignData : public QPDFObjectHandle::StreamDataProvider
    {
    public:
        explicit ForeignData(QPDFObjectHandle stream)
            : m_stream(stream)
        {
        }
        void provideStreamData(const QPDFObjGen &, Pipeline *pipeline) override
        {
            m_stream.pipeStreamData(pipeline, 0, qpdf_dl_none);
        }

    private:
        QPDFObjectHandle m_stream;
    };

    QPDF &m_out;
    const PagePairs &m_pages;
    std::unordered_map<QPDFObjGen, QPDFObjectHandle, ObjGenHash> m_made;
    std::vector<QPDFObjGen> m_madeNow; // by the carry under way
    int m_copied = 0;
};

std::optional<std::array<double, 4>> rectangleOf(QPDFObjectHandle annotation)
{
    std::vector<QPDFObjectHandle> corners = itemsOf(annotation.getKey("/Rect"));
    if (corners.size() != 4)
        return std::nullopt;
    std::array<double, 4> values {};
    for (size_t i = 0; i < 4; ++i) {
        if (!corners[i].isNumber())
            return std::nullopt;
        values[i] = corners[i].getNumericValue();
    }
    return std::array<double, 4> {std::min(values[0], values[2]), std::min(values[1], values[3]),
                                  std::max(values[0], values[2]), std::max(values[1], values[3])};
}

// Each annotation of the input's page that `wanted` picks, with the output's
// annotation that stands for it: the same subtype and the nearest rectangle
// within a point or two (a rewrite rounds them), each used once; null for none.
std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>>
matchedAnnotations(const PagePairs &pages, int number, const std::function<bool(QPDFObjectHandle)> &wanted)
{
    QPDFObjectHandle inPage = pages.in[size_t(number)].page;
    QPDFObjectHandle outPage = pages.out[size_t(number)].page;
    const Origin shift = pages.shift(number);
    constexpr double kNear = 2.0;
    std::vector<QPDFObjectHandle> candidates;
    std::unordered_set<QPDFObjGen, ObjGenHash> listed;
    for (QPDFObjectHandle annotation : itemsOf(outPage.getKey("/Annots"))) {
        if (annotation.isDictionary() && (!annotation.isIndirect() || listed.insert(annotation.getObjGen()).second))
            candidates.push_back(annotation);
    }
    std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>> pairs;
    // Each listing of the input's: Ghostscript writes an annotation listed twice as two.
    for (QPDFObjectHandle annotation : itemsOf(inPage.getKey("/Annots"))) {
        const std::optional<std::array<double, 4>> rectangle = rectangleOf(annotation);
        if (!annotation.isDictionary() || !rectangle || !wanted(annotation))
            continue;
        const std::string subtype = annotation.getKey("/Subtype").unparse();
        auto best = candidates.end();
        double nearest = kNear;
        for (auto candidate = candidates.begin(); candidate != candidates.end(); ++candidate) {
            const std::optional<std::array<double, 4>> other = rectangleOf(*candidate);
            if (!other || candidate->getKey("/Subtype").unparse() != subtype)
                continue;
            double distance = 0;
            for (size_t i = 0; i < 4; ++i)
                distance = std::max(distance, std::abs(other->at(i) - rectangle->at(i) - shift[i % 2]));
            if (distance <= nearest) {
                nearest = distance;
                best = candidate;
            }
        }
        pairs.emplace_back(annotation, best == candidates.end() ? QPDFObjectHandle::newNull() : *best);
        if (best != candidates.end())
            candidates.erase(best);
    }
    return pairs;
}

// The files that what `owner` states under `keys` (/FS, /AF) carry.
QMap<QString, int> filesOf(QPDFObjectHandle owner, std::initializer_list<const char *> keys)
{
    AttachedFiles files(nullptr);
    for (const char *key : keys) {
        QPDFObjectHandle value = owner.getKey(key);
        if (value.isArray())
            files.addArray(value, QString());
        else
            files.addFilespec(value, QString());
    }
    return files.counts();
}

// Gives `to` what `from` states under `keys` where the files they carry differ.
bool carryFilesOf(QPDFObjectHandle from,
                  QPDFObjectHandle to,
                  std::initializer_list<const char *> keys,
                  Carrier &carrier)
{
    const QMap<QString, int> had = filesOf(from, keys);
    if (had.isEmpty() || filesOf(to, keys) == had)
        return false;
    bool changed = false;
    for (const char *key : keys) {
        QPDFObjectHandle value = from.getKey(key);
        if (value.isNull())
            continue;
        if (QPDFObjectHandle made = carrier.carry(value); !made.isNull()) {
            to.replaceKey(key, made);
            changed = true;
        }
    }
    return changed;
}

// The files of the catalogue's, the pages' and the annotations' /AF arrays and
// of the annotations' filespecs, each where it hung in the input.
bool carryAttachedFiles(QPDF &in, QPDF &out)
{
    const std::optional<PagePairs> pages = pagePairs(in, out);
    if (!pages)
        return false;
    Carrier carrier(out, *pages);
    bool changed = carryFilesOf(in.getRoot(), out.getRoot(), {"/AF"}, carrier);
    const auto holdsFiles = [](QPDFObjectHandle annotation) { return !filesOf(annotation, {"/FS", "/AF"}).isEmpty(); };
    for (size_t i = 0; i < pages->in.size(); ++i) {
        changed = carryFilesOf(pages->in[i].page, pages->out[i].page, {"/AF"}, carrier) || changed;
        for (auto &[from, to] : matchedAnnotations(*pages, int(i), holdsFiles)) {
            if (to.isDictionary())
                changed = carryFilesOf(from, to, {"/FS", "/AF"}, carrier) || changed;
        }
    }
    return changed;
}

// Gives `to` the value `from` has under `key` where it reads otherwise there.
bool carryEntry(QPDFObjectHandle from, QPDFObjectHandle to, const char *key, const PagePairs &pages, Carrier &carrier)
{
    QPDFObjectHandle value = from.getKey(key);
    if (value.isNull() || Description(pages.inNumbers).of(value) == Description(pages.outNumbers).of(to.getKey(key)))
        return false;
    QPDFObjectHandle made = carrier.carry(value);
    if (made.isNull())
        return false;
    to.replaceKey(key, made);
    return true;
}

// Lists `annotation` on `page`, in an array of the page's own: another page may
// share the one it has. Its place moves by `shift`, as the page's content did.
bool addAnnotation(QPDFObjectHandle page, QPDFObjectHandle annotation, Origin shift)
{
    if (!annotation.isDictionary())
        return false;
    for (const char *key : {"/Rect", "/QuadPoints"}) {
        std::vector<QPDFObjectHandle> values = itemsOf(annotation.getKey(key));
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i].isNumber())
                values[i] = QPDFObjectHandle::newReal(values[i].getNumericValue() + shift[i % 2], 4);
        }
        if (!values.empty())
            annotation.replaceKey(key, QPDFObjectHandle::newArray(values));
    }
    std::vector<QPDFObjectHandle> listed = itemsOf(page.getKey("/Annots"));
    listed.push_back(annotation);
    page.replaceKey("/Annots", QPDFObjectHandle::newArray(listed));
    return true;
}

// The actions of links where the output's link has none, links with a named
// action that Ghostscript left out, and the pages' transitions.
bool carryActions(QPDF &in, QPDF &out)
{
    const std::optional<PagePairs> pages = pagePairs(in, out);
    if (!pages)
        return false;
    Carrier carrier(out, *pages);
    const auto acts = [](QPDFObjectHandle annotation) { return annotation.getKey("/A").isDictionary(); };
    std::unordered_set<QPDFObjGen, ObjGenHash> added; // an annotation listed twice is given back once
    bool changed = false;
    for (size_t i = 0; i < pages->in.size(); ++i) {
        for (const char *key : {"/Trans", "/Dur"})
            changed = carryEntry(pages->in[i].page, pages->out[i].page, key, *pages, carrier) || changed;
        for (auto &[from, to] : matchedAnnotations(*pages, int(i), acts)) {
            // A link goes to a destination or does an action, never both.
            if (to.isDictionary() && !to.hasKey("/Dest"))
                changed = carryEntry(from, to, "/A", *pages, carrier) || changed;
            else if (to.isNull() && from.getKey("/Subtype").isNameAndEquals("/Link") && !namedAction(from).isEmpty()
                     && (!from.isIndirect() || added.insert(from.getObjGen()).second))
                changed = addAnnotation(pages->out[i].page, carrier.carry(from), pages->shift(int(i))) || changed;
        }
    }
    return changed;
}

// Links of the input's pages that the output's page of the same number lacks,
// whatever they do: Ghostscript's newer interpreter leaves out those that act.
bool carryLinks(QPDF &in, QPDF &out)
{
    const std::optional<PagePairs> pages = pagePairs(in, out);
    if (!pages)
        return false;
    Carrier carrier(out, *pages);
    const auto isLink
        = [](QPDFObjectHandle annotation) { return annotation.getKey("/Subtype").isNameAndEquals("/Link"); };
    std::unordered_set<QPDFObjGen, ObjGenHash> added; // an annotation listed twice is given back once
    bool changed = false;
    for (size_t i = 0; i < pages->in.size(); ++i) {
        for (auto &[from, to] : matchedAnnotations(*pages, int(i), isLink)) {
            if (to.isNull() && (!from.isIndirect() || added.insert(from.getObjGen()).second))
                changed = addAnnotation(pages->out[i].page, carrier.carry(from), pages->shift(int(i))) || changed;
        }
    }
    return changed;
}

// The input's outline where the output has none (Ghostscript's newer interpreter
// writes none): rebuilt item by item as the count meets them, each with its
// title, look and where it goes, so that a long list of siblings nests no deeper
// than a copy may.
bool carryOutline(QPDF &in, QPDF &out)
{
    QPDFObjectHandle outlines = in.getRoot().getKey("/Outlines");
    QPDFObjectHandle written = out.getRoot().getKey("/Outlines");
    if (!outlines.isDictionary() || (written.isDictionary() && written.getKey("/First").isDictionary()))
        return false;
    const OutlineItems found = outlineAsCounted(outlines, nullptr);
    const std::optional<PagePairs> pages = pagePairs(in, out);
    if (found.items.empty() || !pages)
        return false;
    Carrier carrier(out, *pages);
    const size_t n = found.items.size();
    QPDFObjectHandle made = out.makeIndirectObject(QPDFObjectHandle::newDictionary());
    made.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    std::vector<QPDFObjectHandle> items(n);
    std::vector<std::vector<QPDFObjectHandle>> kids(n + 1); // the outline's own at n
    std::vector<bool> open(n);
    for (size_t i = 0; i < n; ++i) {
        QPDFObjectHandle item = found.items[i];
        QPDFObjectHandle count = item.getKey("/Count");
        open[i] = !count.isInteger() || count.getIntValue() >= 0;
        items[i] = out.makeIndirectObject(QPDFObjectHandle::newDictionary());
        for (const char *key : {"/Title", "/Dest", "/A", "/C", "/F"}) {
            if (QPDFObjectHandle value = item.getKey(key); !value.isNull()) {
                if (QPDFObjectHandle copy = carrier.carry(value); !copy.isNull())
                    items[i].replaceKey(key, copy);
            }
        }
        const int parent = found.parents[i];
        std::vector<QPDFObjectHandle> &siblings = kids[parent < 0 ? n : size_t(parent)];
        items[i].replaceKey("/Parent", parent < 0 ? made : items[size_t(parent)]);
        if (!siblings.empty()) {
            siblings.back().replaceKey("/Next", items[i]);
            items[i].replaceKey("/Prev", siblings.back());
        }
        siblings.push_back(items[i]);
    }
    std::vector<int> visible(n + 1, 0);
    for (size_t i = n; i-- > 0;) {
        linkKids(items[i], kids[i], visible[i], open[i]);
        const int parent = found.parents[i];
        visible[parent < 0 ? n : size_t(parent)] += 1 + (open[i] ? visible[i] : 0);
    }
    linkKids(made, kids[n], visible[n], true);
    out.getRoot().replaceKey("/Outlines", made);
    return true;
}

// How the document opens, and its scripts where the output has none.
bool carryOpening(QPDF &in, QPDF &out)
{
    const std::optional<PagePairs> pages = pagePairs(in, out);
    if (!pages)
        return false;
    Carrier carrier(out, *pages);
    bool changed = false;
    for (const char *key : kOpeningKeys)
        changed = carryEntry(in.getRoot(), out.getRoot(), key, *pages, carrier) || changed;
    QPDFObjectHandle scripts = nameTree(in, "/JavaScript");
    if (scripts.isDictionary() && !nameTree(out, "/JavaScript").isDictionary()) {
        if (QPDFObjectHandle made = carrier.carry(scripts); !made.isNull()) {
            namesOf(out).replaceKey("/JavaScript", made);
            changed = true;
        }
    }
    return changed;
}

} // namespace

bool PDFStructure::writeWithOutlineTree(const QString &source,
                                        const QString &copy,
                                        const std::atomic_bool *cancel,
                                        QString *error)
{
    if (ReaderClient::forwards())
        return ReaderClient::pdfWriteWithOutlineTree(source, copy, cancel, error);
    try {
        std::unique_ptr<QPDF> pdf = openQuietly(source, cancel);
        makeOutlineTree(*pdf, cancel);
        const QByteArray name = QFile::encodeName(copy);
        QPDFWriter writer(*pdf, name.constData());
        writer.write();
        return true;
    } catch (const std::exception &exception) {
        if (error)
            *error = QString::fromLocal8Bit(exception.what());
    } catch (const Cancelled &) {
        if (error)
            *error = QStringLiteral("cancelled");
    }
    return false;
}

bool PDFStructure::carryOver(const QString &source, const QString &path, QString *error, const std::atomic_bool *cancel)
{
    if (ReaderClient::forwards())
        return ReaderClient::pdfCarryOver(source, path, error, cancel);
    return rewrite(
        path,
        [&](const QString &written) {
            std::unique_ptr<QPDF> in = openQuietly(source, cancel);
            std::unique_ptr<QPDF> out = openQuietly(path, cancel);
            // Each on its own: one part that cannot be carried leaves the others.
            bool changed = false;
            for (const auto &carry : {carryEmbeddedFiles, carryDestinations, carryTitle, carryAttachedFiles,
                                      carryActions, carryLinks, carryOutline, carryOpening}) {
                try {
                    changed = carry(*in, *out) || changed;
                } catch (const std::exception &) {
                }
            }
            if (!changed)
                return false;
            // libqpdf keeps the name it is given, not a copy, until it has written.
            const QByteArray name = QFile::encodeName(written);
            QPDFWriter writer(*out, name.constData());
            writer.write();
            return true;
        },
        error);
}

bool PDFStructure::copyEncryption(const QString &source,
                                  const QString &path,
                                  QString *error,
                                  const std::atomic_bool *cancel)
{
    if (ReaderClient::forwards())
        return ReaderClient::pdfCopyEncryption(source, path, error, cancel);
    return rewrite(
        path,
        [&](const QString &written) {
            std::unique_ptr<QPDF> encrypted = openQuietly(source, cancel);
            std::unique_ptr<QPDF> plain = openQuietly(path, cancel);
            const QByteArray name = QFile::encodeName(written);
            QPDFWriter writer(*plain, name.constData());
            writer.copyEncryptionParameters(*encrypted);
            writer.write();
            return true;
        },
        error);
}
