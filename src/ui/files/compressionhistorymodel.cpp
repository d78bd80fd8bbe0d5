#include "ui/files/compressionhistorymodel.h"

#include "core/liststorage.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <limits>

namespace {
const QString kHistoryKey = QStringLiteral("compressionHistories");
}

const SettingValue<int> CompressionHistoryModel::pageSizeSetting {"compressionHistoryPageSize",
                                                                  CompressionHistoryModel::kDefaultPageSize};

CompressionHistoryModel::CompressionHistoryModel(Defaults &defaults, QObject *parent)
    : QAbstractListModel(parent)
    , m_defaults(defaults)
{
    connect(&m_defaults, &Defaults::changed, this, [this](const QString &key) {
        if (key == kHistoryKey)
            reload();
        else if (key == pageSizeSetting.key())
            resetVisibleCount();
    });
    m_visibleCount = pageSize();
    reload();
}

int CompressionHistoryModel::pageSize() const
{
    // Any integer can be stored; one that is not a count of rows is not used as one.
    const int size = pageSizeSetting.value(m_defaults);
    return size > 0 ? size : kDefaultPageSize;
}

void CompressionHistoryModel::setPageSize(int size)
{
    pageSizeSetting.setValue(m_defaults, size);
}

void CompressionHistoryModel::resetVisibleCount()
{
    const int count = pageSize();
    if (count == m_visibleCount)
        return;
    beginResetModel();
    m_visibleCount = count;
    endResetModel();
}

const CompressionHistory &CompressionHistoryModel::record(int row) const
{
    return m_records[m_records.size() - 1 - row];
}

void CompressionHistoryModel::clearHistory()
{
    CompressionHistory::store(m_defaults, {});
}

namespace {
// The last list decoded, by the text it came from: a window opened again
// shows it without decoding thousands of records once more. Main thread only.
struct DecodedHistory
{
    QString text;
    QList<CompressionHistory> records;
};
DecodedHistory &lastDecoded()
{
    static DecodedHistory decoded;
    return decoded;
}
} // namespace

void CompressionHistoryModel::reload()
{
    const quint64 generation = ++m_generation;
    const QString text = m_defaults.contains(kHistoryKey) ? m_defaults.stringValue(kHistoryKey) : QString();
    if (text.isEmpty() || text == lastDecoded().text) {
        apply(text.isEmpty() ? QList<CompressionHistory>() : lastDecoded().records);
        return;
    }
    // Thousands of records take longer than a frame to decode.
    QPointer<CompressionHistoryModel> self(this);
    (void)QtConcurrent::run([self, generation, text] {
        const QList<CompressionHistory> records
            = ListStorage::fromRawValue<CompressionHistory>(text).value_or(QList<CompressionHistory>());
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, text, records] {
                lastDecoded() = {text, records};
                if (self && self->m_generation == generation)
                    self->apply(records);
            },
            Qt::QueuedConnection);
    });
}

void CompressionHistoryModel::apply(const QList<CompressionHistory> &records)
{
    const int oldRows = rowCount();
    const qsizetype oldSize = m_records.size();
    const bool appended
        = m_loaded && oldSize > 0 && records.size() > oldSize && records[oldSize - 1].id == m_records.last().id;
    if (!appended) {
        beginResetModel();
        m_records = records;
        m_loaded = true;
        endResetModel();
        emit loaded();
        return;
    }
    // New records come first; the page keeps its length, so the oldest rows shown drop off.
    const int added = int(records.size() - oldSize);
    const int pageCount = m_visibleCount;
    beginInsertRows({}, 0, added - 1);
    m_records = records;
    m_visibleCount = oldRows + added;
    endInsertRows();
    const int newRows = int(std::min<qsizetype>(pageCount, m_records.size()));
    if (oldRows + added > newRows) {
        beginRemoveRows({}, newRows, oldRows + added - 1);
        m_visibleCount = pageCount;
        endRemoveRows();
    }
    m_visibleCount = pageCount;
    emit loaded();
}

int CompressionHistoryModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(std::min<qsizetype>(m_visibleCount, m_records.size()));
}

QVariant CompressionHistoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CompressionHistory &entry = record(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        const QString reduced = reducedText(entry.reducedSize, entry.reducePercentage);
        return QStringLiteral("%1 • %2 %3 → %4")
            .arg(displayName(entry.fileName), reduced, entry.originalSize, entry.compressedSize);
    }
    case Qt::ToolTipRole:
        return entry.fileName;
    default:
        return {};
    }
}

bool CompressionHistoryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_visibleCount < m_records.size();
}

void CompressionHistoryModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const int next = int(std::min<qint64>(qint64(m_visibleCount) + pageSize(), m_records.size()));
    beginInsertRows({}, m_visibleCount, next - 1);
    m_visibleCount = next;
    endInsertRows();
}

QString CompressionHistoryModel::percentText(double reducePercentage)
{
    const double hundredfold = reducePercentage * 100;
    // Possible when a job's input size was 0: not a number a percentage can show.
    if (!std::isfinite(hundredfold) || hundredfold >= double(std::numeric_limits<int>::max()) + 1.0
        || hundredfold <= double(std::numeric_limits<int>::min()) - 1.0)
        return {};
    return QString::number(qint64(std::trunc(hundredfold)));
}

QString CompressionHistoryModel::reducedText(const QString &reducedSize, double reducePercentage)
{
    const QString percent = percentText(reducePercentage);
    if (percent.isEmpty())
        return tr("%1 reduced").arg(reducedSize);
    return tr("%1 reduced (%2%)").arg(reducedSize, percent);
}

QString CompressionHistoryModel::displayName(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    return name.isEmpty() ? fileName : name;
}
