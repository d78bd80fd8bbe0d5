#pragma once

#include <QString>

#include <atomic>
#include <optional>

// Counts the pages of a PDF with Ghostscript, which reads what it can of a
// damaged file: a cross-reference table that hides pages, garbage after the
// header or an empty file all read as no pages.
class PDFPageCounter
{
public:
    // The number of pages; absent when Ghostscript cannot run, is stopped, or
    // finds no page (a file that is not a readable PDF).
    static std::optional<int>
    count(const QString &ghostscriptPath, const QString &pdfPath, const std::atomic_bool *cancel = nullptr);
};
