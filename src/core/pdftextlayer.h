#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// The text a PDF viewer finds on each page, which is what search and copy work
// on. A rewrite that keeps how a page looks can still garble this layer (a font
// re-encoded without its map back to characters).
class PDFTextLayer
{
public:
    // Whether the text can be read: poppler's pdftotext is installed. It is read
    // by another program only, which a cancel or a deadline can end; the readers
    // of a PDF library in process cannot be stopped on a file that holds them.
    static bool canRead();

    // The text of each page, read by poppler's pdftotext. None when it is not
    // installed, the file does not open, its text is too long to hold, or `cancel` is set.
    static std::optional<QStringList> pageTexts(const QString &pdfPath, const std::atomic_bool *cancel = nullptr);

    // The first page (from 0) whose text `after` lost, comparing page by page;
    // none when every page kept its text or the page counts differ.
    static std::optional<int> firstPageLosingText(const QStringList &before, const QStringList &after);

    // Whether `after` clearly lacks text of `before`. Spaces, line breaks, a
    // hyphen at a line's end, case, accents left apart or read apart, the order of
    // the text and compatibility forms (a ligature "ﬁ" for "fi") do not count:
    // viewers differ in those, and so does one viewer's reading of two files that
    // look the same. Nor does a symbol beyond ASCII (a prime, a bullet) that
    // `after` reads where `before` reads a font's code for it as an ASCII letter
    // or digit. A word of `before` that a search of `after` finds fewer times
    // counts, however few; so do letters beyond ASCII read as other characters,
    // and text read as letters of a script that `before` holds none of.
    static bool losesText(const QString &before, const QString &after);
};
