#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Small PDFs that state more than pages: bookmarks, links, form fields, a PDF/A
// claim, protection; made at test time by Ghostscript, qpdf or by hand. Each maker
// returns the path it wrote, or an empty text after printing why it failed.
namespace PdfSamples {

// A stream object of `data`, with `dictionary`'s entries beside its length.
QByteArray stream(const QByteArray &data, const QByteArray &dictionary = {});

// An image object of noise stored losslessly, for 108 points at 300 dpi: Ghostscript's
// presets bring it down to 150 dpi or less, so that a rewrite is smaller.
QByteArray photo();

// A PDF of the given objects (object 1 is the catalogue) with a correct
// cross-reference table, as a writer would make it.
QString writeObjects(const QString &path, const QList<QByteArray> &objects);

// `pages` pages of text and a photo-like image (so that compressing shrinks it),
// with one bookmark and one link to the next page on each page when `marked`.
QString makeMarked(const QString &dir, const QString &fileName, int pages, bool marked = true);

// One page of text with two filled-in text fields.
QString makeForm(const QString &dir, const QString &fileName);

// One page of thirty lines of text and then `word`, drawn with the Latin glyphs
// a, b, c… of a font whose map back to characters gives the word (as fonts
// re-encoded for another script do); over a photo-like image that Ghostscript
// shrinks when `withPhoto`. Ghostscript writes the glyphs' own names in place of the map.
QString makeMappedWordPage(const QString &dir, const QString &fileName, const QString &word, bool withPhoto);

// One page of thirty lines of text and then "papers=ﬁnal ﬁles pdﬁnfo" drawn
// with the TrueType font at `trueTypeFont`, embedded whole and encoded as
// MacRoman without a map back to characters. Ghostscript's rewrite reads its
// ligature as the "Þ" of WinAnsi.
QString makeMacRomanLigaturePage(const QString &dir, const QString &fileName, const QString &trueTypeFont);

// Three pages of text over a photo-like image; the second holds links that go to
// the first, the previous, the next and the last page by named actions, and one
// to the third by a GoTo action.
QString makePageTurningLinks(const QString &dir, const QString &fileName);

// One page of text whose XMP metadata claims PDF/A-2B.
QString makePdfAClaim(const QString &dir, const QString &fileName);

// One page of forty lines of text whose dictionary holds an annotation's
// appearance stream written inline, as one PDF library writes file attachments:
// QtPdf reads no text of the page and Ghostscript writes it blank.
QString makeInlineStreamPage(const QString &dir, const QString &fileName);

// One page of text over a photo-like image that also holds `part`: "attachments"
// (an embedded file, also shown by an annotation), "named destinations" (in the
// catalogue's dictionary and its name tree), "title" (in XMP only), "media" (a
// screen annotation), "shapes and a lone widget" (a polygon and a widget outside
// any form), "layers" (optional content), "hidden layers" (the page's only text
// in two layers, both off when it opens), "tagged" (a structure tree), "a file
// attached to a note" (a file attachment annotation and a link, and a file in the
// catalogue's /AF), "navigation" (links with named actions, a page transition, an
// open action, page mode and layout, viewer preferences, a language and a
// document script), "opening on a page of no page tree" (an open action to it),
// "looping bookmarks" (three, two of them a ring of /Next) or "bookmarks holding
// their outline" (two, the kid's /First the outline itself).
QString makeHolding(const QString &dir, const QString &fileName, const QByteArray &part);

// `pages` pages that all draw one content stream, which inflates to `mebibytes`
// MiB of zeros from about a KB of deflate for each: a reader that holds a page's
// content whole runs out of memory, one that parses it for each page runs long.
QString makeInflatingPages(const QString &dir, const QString &fileName, int mebibytes, int pages = 1);

// One page of text whose XMP metadata, which readers take whole, inflates to
// `mebibytes` MiB of zeros.
QString makeInflatingMetadata(const QString &dir, const QString &fileName, int mebibytes);

// qpdf with these arguments; true when it exited with 0 (3: warnings only).
bool qpdf(const QStringList &arguments, QString *output = nullptr);

// What qpdf reads of a file, independently of the program's own reader.
struct Counts
{
    int pages = 0;
    int outlineItems = 0;
    int links = 0;
    int formFields = 0;
    // Destinations by name (in the catalogue's dictionary and the first node of
    // its name tree) that go to a page of the file.
    int namedDestinations = 0;
};
Counts counts(const QString &path);

// qpdf's account of a file's encryption ("R = 6", "P = -3392", what each permission allows).
QStringList encryption(const QString &path);

} // namespace PdfSamples
