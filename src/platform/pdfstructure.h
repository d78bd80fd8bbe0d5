#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <atomic>
#include <optional>

// What a PDF states about itself, read with libqpdf without drawing a page:
// whether it opens without a password, whether it is whole, what it forbids, and
// the parts a rewrite can drop (bookmarks, annotations, form fields, attachments,
// named destinations, layers, tags, the XMP title, a PDF/A claim).
class PDFStructure
{
public:
    enum class Access {
        open, // readable without a password (also an owner-password-only file)
        needsPassword,
        unreadable, // libqpdf cannot make a PDF of it
    };

    // What an encryption dictionary allows, as libqpdf reads it.
    struct Permissions
    {
        bool printLowResolution = true;
        bool printHighResolution = true;
        bool extractAll = true;
        bool extractForAccessibility = true;
        bool modifyAssembly = true;
        bool modifyForms = true;
        bool modifyAnnotations = true;
        bool modifyOther = true;

        bool operator==(const Permissions &) const = default;
    };

    struct Facts
    {
        Access access = Access::unreadable;
        // The file ends before the structure it states: its last cross-reference
        // section, its trailer or the length its linearization dictionary gives.
        bool cut = false;
        bool encrypted = false;
        Permissions permissions;
        int outlineItems = 0;
        // An outline item is met again on the way (a ring of /Next, a kid whose
        // /First is its ancestor): Ghostscript's older interpreter loops on it.
        bool outlineLoops = false;
        // The page tree names a page that is no object of the file (a kid the
        // cross-reference table frees or never lists): pages are missing.
        bool lacksPages = false;
        int linkAnnotations = 0;
        QMap<QString, int> annotations; // by subtype ("Link", "Widget", "Screen", …; "" for none)
        int formFields = 0;
        int embeddedFiles = 0; // entries of its EmbeddedFiles name tree
        int namedDestinations = 0;
        int layers = 0; // optional content groups
        int structureElements = 0; // of a tagged PDF's structure tree
        QString xmpTitle;
        bool claimsPDFA = false; // its XMP metadata names a pdfaid part
        // Embedded files wherever they hang ("EmbeddedFiles", "AF", "page 2 AF",
        // "page 2 annotations"), by that place and a hash of their decoded bytes.
        QMap<QString, int> attachedFiles;
        // Named actions of annotations ("GoBack", "Print", …), by name; but for
        // those of links that go to a page, which `linksToPages` counts.
        QMap<QString, int> namedActions;
        // Links that go to a page of the file, by that page's number from 1, however
        // they say it: a destination, a GoTo action, or a named action that goes
        // to a page (FirstPage, LastPage, NextPage, PrevPage of the page it is on).
        QMap<int, int> linksToPages;
        // The transitions the pages state ("page 2" → its /Trans and /Dur).
        QMap<QString, QString> transitions;
        // How the document opens: what the catalogue states as /OpenAction, /PageMode,
        // /PageLayout, /ViewerPreferences and /Lang (by that key), pages by number.
        QMap<QString, QString> opening;
        int documentScripts = 0; // entries of its JavaScript name tree

        bool operator==(const Facts &) const = default;
    };

    // Blocking: reads the file's cross-reference data and the objects counted.
    // Each object is counted once, however often the file points to it; a set
    // `cancel` ends the count between two objects.
    static Facts read(const QString &path, const std::atomic_bool *cancel = nullptr);

    // The pages of the file's page tree, each once: a tree that holds itself ends
    // where it comes back. None when libqpdf cannot read the file, it has no page,
    // the tree names a page the file lacks, or `cancel` is set, which ends the
    // walk between two objects.
    static std::optional<int> pageCount(const QString &path, const std::atomic_bool *cancel = nullptr);

    // Whether the page tree is one a viewer's library walks to its end: no node met
    // twice (a page whose kid is itself, a node listing its parent) and no page
    // under more than `deepest` nodes, the root among them. False when libqpdf cannot read the file or
    // `cancel` is set.
    static bool isPlainPageTree(const QString &path, int deepest, const std::atomic_bool *cancel = nullptr);

    // Whether the file's own bytes state more than they hold. Only what is stated
    // is checked: a file that states nothing (no linearization) is judged by its
    // cross-reference section alone.
    static bool isCut(const QString &path);

    // For each page, whether its content (and the forms it draws) shows a
    // string of text, whatever a viewer makes of the font; none when libqpdf
    // cannot read the file or `cancel` is set. Blocking: parses every page's content.
    static std::optional<QList<bool>> pagesDrawingText(const QString &path, const std::atomic_bool *cancel = nullptr);

    // Gives the PDF at `path`, a rewrite of `source`, what the rewrite dropped and
    // can be given back whole: the attachments (also those of annotations and /AF
    // arrays), the destinations by name (each on the page of the same number), the
    // XMP title, the outline where it has none, links its pages lack, the actions
    // of links, page transitions, how the document opens and its scripts. False with `error` set when it cannot write or `cancel` is
    // set; `path` is then unchanged. What it gives is not checked here.
    static bool carryOver(const QString &source,
                          const QString &path,
                          QString *error = nullptr,
                          const std::atomic_bool *cancel = nullptr);

    // Writes to `copy` the PDF at `source` with its outline made a tree: each item
    // once, in the order the count of `read` meets it, none coming back. False
    // with `error` set when it cannot, or `cancel` is set.
    static bool writeWithOutlineTree(const QString &source,
                                     const QString &copy,
                                     const std::atomic_bool *cancel = nullptr,
                                     QString *error = nullptr);

    // Rewrites `path` encrypted as `source` is: the same method, permissions and
    // passwords. False with `error` set when it cannot or `cancel` is set; `path` is
    // then unchanged.
    static bool copyEncryption(const QString &source,
                               const QString &path,
                               QString *error = nullptr,
                               const std::atomic_bool *cancel = nullptr);
};
