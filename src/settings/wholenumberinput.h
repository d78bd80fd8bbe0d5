#pragma once

#include <QString>

#include <optional>

// The whole-number fields of the settings pages: what they accept and what
// they say when they refuse. One rule for every such field: an optional sign
// and digits only (no blanks), from 1 up to the field's limit.
class WholeNumberInput
{
public:
    struct Check
    {
        std::optional<qint64> value; // set when accepted
        QString reason; // the alert's text when refused
    };

    // Base 10, optional "+" or "-", digits only, within 64 bits.
    static std::optional<qint64> parse(const QString &text);

    // maximum 0: no upper limit. positiveReason: the field's own wording for
    // text that is not a number from 1 upward.
    static Check check(const QString &text, qint64 maximum, const QString &positiveReason);

    // Whether "Update" has nothing to store: the text reads as the stored number.
    static bool readsAs(const QString &text, qint64 stored);

    static constexpr qint64 pixelLimit = 65535;
};
