#include "core/pdftextlayer.h"

#include "core/processrunner.h"
#include "core/toolpaths.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <mutex>

namespace {

// Characters lost beyond this share of a page's text, and beyond a few, are a
// garbled layer rather than a viewer's different reading of the same glyphs.
constexpr double kLostShare = 0.02;
constexpr int kLostCharacters = 3;

constexpr int kTimeoutMs = 5 * 60 * 1000;
// More text than this is not held: the comparison then says nothing.
constexpr qsizetype kMostTextBytes = 64 * 1024 * 1024;

// Code points counted, without spaces, controls and invisible marks (a soft hyphen).
QHash<char32_t, int> characterCounts(const QString &text)
{
    QHash<char32_t, int> counts;
    for (const char32_t c : text.normalized(QString::NormalizationForm_KC).toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
            continue;
        default:
            ++counts[c];
        }
    }
    return counts;
}

bool isLetterBeyondASCII(char32_t c)
{
    return c > 0x7f && QChar::isLetter(c);
}

// Whether `after` holds more of a character whose script `before` holds none of.
// Characters that every script uses (digits, punctuation, marks) name no script.
bool gainsScript(const QHash<char32_t, int> &before, const QHash<char32_t, int> &after)
{
    QSet<QChar::Script> scripts;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        scripts.insert(QChar::script(it.key()));
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QChar::Script script = QChar::script(it.key());
        if (script != QChar::Script_Common && script != QChar::Script_Inherited && script != QChar::Script_Unknown
            && !scripts.contains(script) && it.value() > before.value(it.key()))
            return true;
    }
    return false;
}

// Text as search compares it: compatibility forms written out ("ﬁ" is "fi"),
// accents and other non-spacing marks left out, case folded.
QString searchForm(const QString &text)
{
    QString folded;
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            folded += c;
    }
    return folded.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.category() == QChar::Mark_SpacingCombining;
}

// The words of a page's text in search form: runs of two or more letters and
// digits. A lone character is what a font without a map back to characters
// reads its symbols as ("x P y 2" for "x ∑ y ∈"), which a rewrite that names the
// glyphs reads otherwise. A word split by a hyphen at a line's end is two words
// here, each found within the whole word elsewhere.
QSet<QString> wordsOf(const QString &text)
{
    QSet<QString> words;
    const QString form = searchForm(text);
    qsizetype start = -1;
    for (qsizetype i = 0; i <= form.size(); ++i) {
        const bool inWord = i < form.size() && isWordCharacter(form.at(i));
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            if (i - start > 1)
                words.insert(form.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

bool isHyphen(QChar c)
{
    return c == QLatin1Char('-') || c == QChar(0x2010) || c == QChar(0x00ad);
}

// A page's text in search form as one run without spaces: viewers read the
// spaces of a rewritten page differently ("paper s"), and a word hyphenated at
// a line's end is found whole.
QString searchedText(const QString &text)
{
    const QString form = searchForm(text);
    QString joined;
    joined.reserve(form.size());
    for (qsizetype i = 0; i < form.size(); ++i) {
        const QChar c = form.at(i);
        if (c.isSpace() || c.category() == QChar::Other_Format)
            continue;
        if (isHyphen(c)) {
            qsizetype next = i + 1;
            while (next < form.size() && form.at(next).isSpace() && form.at(next) != QLatin1Char('\n'))
                ++next;
            if (next < form.size() && form.at(next) == QLatin1Char('\n'))
                continue;
        }
        joined += c;
    }
    return joined;
}

// Whether a word of `before` is one that a search of `after` no longer finds.
bool losesAWord(const QString &before, const QString &after)
{
    const QSet<QString> words = wordsOf(before);
    if (words.isEmpty())
        return false;
    const QSet<QString> kept = wordsOf(after);
    const QString searched = searchedText(after);
    for (const QString &word : words) {
        if (!kept.contains(word) && !searched.contains(word))
            return true;
    }
    return false;
}

// pdftotext ends each page with a form feed.
std::optional<QStringList>
pageTextsWithPoppler(const QString &program, const QString &pdfPath, const std::atomic_bool *cancel)
{
    ProcessRunner::Options options;
    options.cancel = cancel;
    options.timeoutMs = kTimeoutMs;
    options.keepBytes = kMostTextBytes;
    const ProcessRunner::Result result
        = ProcessRunner::run(program,
                             {QStringLiteral("-q"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                              QFileInfo(pdfPath).absoluteFilePath(), QStringLiteral("-")},
                             options);
    if (!result.succeeded() || result.standardOutput.size() >= kMostTextBytes)
        return std::nullopt;
    QStringList pages = QString::fromUtf8(result.standardOutput).split(QLatin1Char('\f'));
    // What follows the last form feed is no page.
    pages.removeLast();
    return pages;
}

} // namespace

bool PDFTextLayer::canRead()
{
    if (!ToolPaths::resolve(QString(), QStringLiteral("pdftotext")).isEmpty())
        return true;
    static std::once_flag told;
    std::call_once(told, [] {
        qInfo("Warning: pdftotext (poppler-utils) is not installed: the text of PDF pages cannot be read, and "
              "compressed PDFs keep their originals");
    });
    return false;
}

std::optional<QStringList> PDFTextLayer::pageTexts(const QString &pdfPath, const std::atomic_bool *cancel)
{
    const QString poppler = ToolPaths::resolve(QString(), QStringLiteral("pdftotext"));
    if (poppler.isEmpty())
        return std::nullopt;
    return pageTextsWithPoppler(poppler, pdfPath, cancel);
}

std::optional<int> PDFTextLayer::firstPageLosingText(const QStringList &before, const QStringList &after)
{
    if (before.size() != after.size())
        return std::nullopt;
    for (int page = 0; page < before.size(); ++page) {
        if (losesText(before.at(page), after.at(page)))
            return page;
    }
    return std::nullopt;
}

bool PDFTextLayer::losesText(const QString &before, const QString &after)
{
    const QHash<char32_t, int> had = characterCounts(before);
    const QHash<char32_t, int> kept = characterCounts(after);
    int total = 0;
    int lost = 0;
    int lostLetters = 0; // beyond ASCII
    for (auto it = had.cbegin(); it != had.cend(); ++it) {
        const int missing = std::max(0, it.value() - kept.value(it.key()));
        total += it.value();
        lost += missing;
        if (isLetterBeyondASCII(it.key()))
            lostLetters += missing;
    }
    int gained = 0;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        gained += std::max(0, it.value() - had.value(it.key()));
    // A letter beyond ASCII read as another character is a font that lost its
    // map back to characters, even for one word of a long page. ASCII is left to
    // the share: a font without such a map reads as its codes, which are ASCII,
    // and a rewrite that names its glyphs gives the symbols they draw instead.
    if (std::min(lostLetters, gained) > 0)
        return true;
    // So is text read as letters of a script the page does not hold (two CJK
    // letters for a ligature "fi"), however little of the page it is.
    if (lost > 0 && gainsScript(had, kept))
        return true;
    if (lost > kLostCharacters && lost > kLostShare * total)
        return true;
    // A word read as other letters of its own script ("ﬁnal" as "Þnal") is a
    // word that search no longer finds, however little of the page it is.
    return losesAWord(before, after);
}
