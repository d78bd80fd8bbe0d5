#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class Defaults;

// One history record per finished job. Sizes and time are display texts; the
// reduction is a fraction (0.25 for a quarter saved).
struct CompressionHistory
{
    QString id; // UUID text
    QString fileName; // the output's full path
    QString originalSize; // empty when the input size was unknown
    QString compressedSize;
    QString reducedSize; // negative when the output grew
    QString timeTaken;
    double reducePercentage = 0;

    // A new record with a new id; sizes in bytes. Without an input size the
    // difference is divided by 1.
    static CompressionHistory
    make(const QString &outputPath, std::optional<qint64> inputSize, qint64 outputSize, const QString &timeTaken);

    QJsonObject toJson() const;
    // All seven keys are required, each of its own type.
    static std::optional<CompressionHistory> fromJson(const QJsonObject &object);

    // The stored list, oldest first, under "compressionHistories".
    static QList<CompressionHistory> load(const Defaults &defaults);
    static bool store(Defaults &defaults, const QList<CompressionHistory> &records);

    bool operator==(const CompressionHistory &other) const = default;
};

inline size_t qHash(const CompressionHistory &record, size_t seed = 0)
{
    return qHashMulti(seed, record.id, record.fileName, record.originalSize, record.compressedSize, record.reducedSize,
                      record.timeTaken, record.reducePercentage);
}
