/*
 * Builds one history record from a finished job's sizes and converts records to and from JSON and
 * the settings store. Byte counts become display text once, in make, so a record read back later
 * shows the same wording it was saved with. toJson and fromJson have to agree on the seven key
 * names and their types, and load and store share one settings key.
 */
#include "jobs/compressionhistory.h"

#include "core/bytecountformatter.h"
#include "core/liststorage.h"

#include <QUuid>

namespace {

// Lists already saved are found by this text, so changing it would hide them.
const QString historyKey = QStringLiteral("compressionHistories");

} // namespace

CompressionHistory CompressionHistory::make(const QString &outputPath,
                                            std::optional<qint64> inputSize,
                                            qint64 outputSize,
                                            const QString &timeTaken)
{
    const ByteCountFormatter &formatter = ByteCountFormatter::shared();
    CompressionHistory record;
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    record.fileName = outputPath;
    // An unknown size still gives a string, though an empty one, because fromJson requires this
    // key to hold text.
    record.originalSize = inputSize ? formatter.string(*inputSize) : QString();
    record.compressedSize = formatter.string(outputSize);
    // In doubles: a difference of two 64-bit sizes could leave the 64-bit range.
    const double difference = double(inputSize.value_or(0)) - double(outputSize);
    // An unknown input size counted as 0 above, so a 500-byte output gives the text for -500
    // bytes.
    record.reducedSize = formatter.string(qint64(difference));
    record.timeTaken = timeTaken;
    // 1000 bytes in and 750 out give 250 / 1000 = 0.25. An input size of 0 is divided by 1 as
    // well, since dividing by zero would give an infinity or NaN, which JSON cannot hold.
    record.reducePercentage = inputSize && *inputSize != 0 ? difference / double(*inputSize) : difference / 1.0;
    return record;
}

QJsonObject CompressionHistory::toJson() const
{
    return QJsonObject {
        {QStringLiteral("id"), id},
        {QStringLiteral("fileName"), fileName},
        {QStringLiteral("originalSize"), originalSize},
        {QStringLiteral("compressedSize"), compressedSize},
        {QStringLiteral("reducedSize"), reducedSize},
        {QStringLiteral("timeTaken"), timeTaken},
        {QStringLiteral("reducePercentage"), reducePercentage},
    };
}

std::optional<CompressionHistory> CompressionHistory::fromJson(const QJsonObject &object)
{
    const char *const textKeys[] = {"id", "fileName", "originalSize", "compressedSize", "reducedSize", "timeTaken"};
    for (const char *key : textKeys) {
        // A missing key reads as an undefined value, which is not a string, so this turns down
        // absent and mistyped keys alike. Empty text passes.
        if (!object.value(QLatin1String(key)).isString())
            return std::nullopt;
    }
    if (!object.value(QLatin1String("reducePercentage")).isDouble())
        return std::nullopt;
    CompressionHistory record;
    record.id = object.value(QLatin1String("id")).toString();
    record.fileName = object.value(QLatin1String("fileName")).toString();
    record.originalSize = object.value(QLatin1String("originalSize")).toString();
    record.compressedSize = object.value(QLatin1String("compressedSize")).toString();
    record.reducedSize = object.value(QLatin1String("reducedSize")).toString();
    record.timeTaken = object.value(QLatin1String("timeTaken")).toString();
    record.reducePercentage = object.value(QLatin1String("reducePercentage")).toDouble();
    return record;
}

QList<CompressionHistory> CompressionHistory::load(const Defaults &defaults)
{
    return ListStorage::read<CompressionHistory>(defaults, historyKey);
}

bool CompressionHistory::store(Defaults &defaults, const QList<CompressionHistory> &records)
{
    return ListStorage::write(defaults, historyKey, records);
}
