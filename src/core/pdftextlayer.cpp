#include "core/pdftextlayer.h"

#include "core/processrunner.h"
#include "core/toolpaths.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringView>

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

// An accent that a font draws as a glyph of its own, which a viewer reads as a
// character beside its letter, before or after it as the glyphs happen to lie.
bool isAccentApart(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Symbol_Modifier
        || (category == QChar::Letter_Modifier && c.unicode() >= 0x02b0 && c.unicode() <= 0x02ff);
}

// Text as search compares it: compatibility forms written out ("ﬁ" is "fi"),
// accents and other non-spacing marks left out, case folded. An accent read
// apart is left out too: two readings that both misread a name so place it otherwise.
QString searchForm(const QString &text)
{
    QString folded;
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing && !isAccentApart(c))
            folded += c;
    }
    return folded.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.category() == QChar::Mark_SpacingCombining;
}

// The words of a page's text in search form, with how often each stands there:
// runs of two or more letters and digits. A lone character is what a font
// without a map back to characters reads its symbols as ("x P y 2" for "x ∑ y
// ∈"), which a rewrite that names the glyphs reads otherwise. A word split by a
// hyphen at a line's end is two words here, each found within the whole word elsewhere.
QHash<QString, int> wordsOf(const QString &text)
{
    QHash<QString, int> words;
    const QString form = searchForm(text);
    qsizetype start = -1;
    for (qsizetype i = 0; i <= form.size(); ++i) {
        const bool inWord = i < form.size() && isWordCharacter(form.at(i));
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            if (i - start > 1)
                ++words[form.mid(start, i - start)];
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

bool isASCIILetterOrDigit(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

// A symbol beyond ASCII (a prime, a bullet, a dagger): what a rewrite that names
// a font's glyphs reads where the font's codes read as ASCII letters and digits.
bool isSymbolBeyondASCII(QChar c)
{
    return c.unicode() >= 0x80 && !c.isLetterOrNumber() && !c.isSpace() && !c.isMark() && !c.isSurrogate()
        && c.category() != QChar::Other_Format;
}

// Whether `text` at `at` reads `word`, but for ASCII letters or digits of it that
// it reads as symbols beyond ASCII ("f′" for "f0", "•item" for "iitem"). Most of
// the word stays as it was: letters read as symbols throughout are lost letters.
bool readsWithSymbols(const QString &text, qsizetype at, const QString &word)
{
    if (text.size() - at < word.size())
        return false;
    qsizetype symbols = 0;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar had = word.at(i);
        const QChar reads = text.at(at + i);
        if (reads == had)
            continue;
        if (!isASCIILetterOrDigit(had) || !isSymbolBeyondASCII(reads))
            return false;
        ++symbols;
    }
    return symbols * 2 <= word.size();
}

// The places in `text` that read `word`, none within another, counting those
// with symbols for some of its letters when `symbols`.
int occurrences(const QString &text, const QString &word, bool symbols)
{
    int found = 0;
    for (qsizetype at = 0; at + word.size() <= text.size();) {
        if (symbols ? readsWithSymbols(text, at, word) : QStringView(text).mid(at, word.size()) == word) {
            ++found;
            at += word.size();
        } else
            ++at;
    }
    return found;
}

// Whether a search of `after` finds some word of `before` fewer times than a
// search of `before` does. A word stands as often among the words of `after`, or
// else in its text without spaces (read split, or hyphenated at a line's end),
// also where `after` reads a symbol for a letter or digit of it.
bool losesAWord(const QString &before, const QString &after)
{
    const QHash<QString, int> words = wordsOf(before);
    if (words.isEmpty())
        return false;
    const QHash<QString, int> kept = wordsOf(after);
    // Joined only for a word found fewer times: most pages keep every word.
    std::optional<QString> searchedBefore;
    std::optional<QString> searchedAfter;
    for (auto word = words.cbegin(); word != words.cend(); ++word) {
        if (kept.value(word.key()) >= word.value())
            continue;
        if (!searchedBefore) {
            searchedBefore = searchedText(before);
            searchedAfter = searchedText(after);
        }
        if (occurrences(*searchedAfter, word.key(), true) < occurrences(*searchedBefore, word.key(), false))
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
    int lostASCII = 0; // letters and digits
    for (auto it = had.cbegin(); it != had.cend(); ++it) {
        const int missing = std::max(0, it.value() - kept.value(it.key()));
        total += it.value();
        lost += missing;
        if (isLetterBeyondASCII(it.key()))
            lostLetters += missing;
        else if (it.key() < 0x80 && QChar::isLetterOrNumber(it.key()))
            lostASCII += missing;
    }
    int gained = 0;
    int gainedSymbols = 0; // beyond ASCII
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const int more = std::max(0, it.value() - had.value(it.key()));
        gained += more;
        if (it.key() > 0x7f && !QChar::isLetterOrNumber(it.key()) && !QChar::isMark(it.key()))
            gainedSymbols += more;
    }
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
    // Those codes read as the symbols they draw are no text lost.
    lost -= std::min(lostASCII, gainedSymbols);
    if (lost > kLostCharacters && lost > kLostShare * total)
        return true;
    // A word read as other letters of its own script ("ﬁnal" as "Þnal") is a
    // word that search no longer finds, however little of the page it is; so is
    // one place of a word that stands twice.
    return losesAWord(before, after);
}
