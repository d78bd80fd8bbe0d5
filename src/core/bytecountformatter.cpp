#include "core/bytecountformatter.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <cstdlib>

const ByteCountFormatter &ByteCountFormatter::shared()
{
    static const ByteCountFormatter formatter;
    return formatter;
}

QString ByteCountFormatter::string(qint64 bytes) const
{
    if (bytes == 0)
        return QCoreApplication::translate("ByteCountFormatter", "Zero KB");
    const QLocale locale;
    // The magnitude as a double: the most negative 64-bit value has no positive twin.
    const double magnitude = std::fabs(double(bytes));
    const QString sign = bytes < 0 ? QStringLiteral("-") : QString();
    if (magnitude < 1000) {
        const char *text = magnitude == 1 ? QT_TRANSLATE_N_NOOP("ByteCountFormatter", "%Ln byte")
                                          : QT_TRANSLATE_N_NOOP("ByteCountFormatter", "%Ln bytes");
        return sign + QCoreApplication::translate("ByteCountFormatter", text, nullptr, int(std::llabs(bytes)));
    }

    // Units are decimal: 1 KB is 1000 bytes.
    static const char *const units[]
        = {QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 KB"), QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 MB"),
           QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 GB"), QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 TB"),
           QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 PB"), QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 EB")};
    static const int decimals[] = {0, 1, 2, 2, 2, 2};
    int unit = 0;
    double value = magnitude / 1000;
    for (;;) {
        const double scale = std::pow(10.0, decimals[unit]);
        const double rounded = std::round(value * scale) / scale;
        // 999,999 bytes round to 1,000 KB: show it as 1 MB instead.
        if (rounded >= 1000 && unit + 1 < int(std::size(units))) {
            value /= 1000;
            ++unit;
            continue;
        }
        QString number = locale.toString(rounded, 'f', decimals[unit]);
        if (decimals[unit] > 0) {
            const QString point = locale.decimalPoint();
            while (number.endsWith(QLatin1Char('0')))
                number.chop(1);
            if (number.endsWith(point))
                number.chop(point.size());
        }
        return sign + QCoreApplication::translate("ByteCountFormatter", units[unit]).arg(number);
    }
}
