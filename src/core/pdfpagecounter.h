#pragma once

#include <QString>

#include <atomic>
#include <optional>

// Counts the pages of a PDF. A damaged file (a cross-reference table that hides
// pages, garbage after the header, an empty file) reads as no pages.
class PDFPageCounter
{
public:
    // In process, by the program's own walk of the page tree, without starting a
    // program; absent when the file cannot be read as a PDF with pages (also when
    // it needs a password) or `cancel` is set.
    static std::optional<int> count(const QString &pdfPath, const std::atomic_bool *cancel = nullptr);

    // With Ghostscript, which reads what it can of some files the in-process
    // reader refuses; absent when Ghostscript cannot run, is stopped, or finds
    // no page.
    static std::optional<int> countWithGhostscript(const QString &ghostscriptPath,
                                                   const QString &pdfPath,
                                                   const std::atomic_bool *cancel = nullptr);
};
