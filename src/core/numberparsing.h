#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Strict readings of numbers that users type into option fields. Qt's own
// readers are too lenient here: QString::toLongLong accepts blanks around the
// digits, and the C-locale float reader accepts "inf", "nan" and exponents.

// An optional "+" or "-", then one or more ASCII digits and nothing else;
// absent outside the signed 64-bit range.
std::optional<qint64> strictInteger(const QString &text);

// A plain decimal in the C locale: an optional sign, digits with at most one
// ".", at least one digit, no blanks, no exponent; absent when the value is
// not finite (a digit string too long for a double).
std::optional<double> plainDecimal(const QString &text);
