#include "ui/files/compressionhistorymodel.h"

#include "core/bytecountformatter.h"
#include "core/liststorage.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QString kHistoryKey = QStringLiteral("compressionHistories");

// What every history model shares, main thread only: the last list read whole,
// by the text it came from, so that a window opened again shows it without
// decoding thousands of records once more; the texts being read whole now, so
// that two windows on one text read it once; and the live models, told when a
// text has been read.
struct SharedHistory
{
    QString text;
    QList<CompressionHistory> records;
    QStringList reading;
    QList<CompressionHistoryModel *> models;
};
SharedHistory &shared()
{
    static SharedHistory history;
    return history;
}
} // namespace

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
    shared().models.append(this);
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
// The newest records of a stored text and how many it holds.
struct NewestRecords
{
    QList<CompressionHistory> records;
    qsizetype total = 0;
};

// Decodes the newest `count` records alone, from a scan that finds where each
// record is; all of them when there are no more. Nothing when the text cannot
// be split: the decoding of the whole text then says what it holds.
std::optional<NewestRecords> decodeNewest(const QString &text, qsizetype count)
{
    const std::optional<QList<ListStorage::ElementSpan>> spans = ListStorage::splitArray(text);
    if (!spans)
        return std::nullopt;
    const qsizetype total = spans->size();
    if (total <= count) {
        // Short enough to decode whole, by the same rules as any stored list:
        // an unreadable one reads as empty.
        const std::optional<QList<CompressionHistory>> all = ListStorage::fromRawValue<CompressionHistory>(text);
        return all ? NewestRecords {*all, all->size()} : NewestRecords {};
    }
    std::optional<QList<CompressionHistory>> newest
        = ListStorage::fromRawElements<CompressionHistory>(text, *spans, total - count, count);
    if (!newest)
        return std::nullopt;
    return NewestRecords {*newest, total};
}

// The first rows go ahead of whole lists waiting for a thread.
constexpr int kFirstRowsPriority = 1;
constexpr int kWholeListPriority = 0;
} // namespace

CompressionHistoryModel::~CompressionHistoryModel()
{
    shared().models.removeOne(this);
}

QThreadPool &CompressionHistoryModel::decodingPool()
{
    // Qt's shared pool also paints (the raster engine splits large fills over
    // it): a long list must not hold it. Two threads, so that a list changed
    // while the last one is read need not wait for it. The application owns the
    // pool and waits for its work when it ends; results are posted to the pool,
    // which lives on the main thread and drops what it has not delivered.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(2);
    }
    return *pool;
}

void CompressionHistoryModel::reload()
{
    const quint64 generation = ++m_generation;
    m_awaitedText.clear();
    const QString text = m_defaults.contains(kHistoryKey) ? m_defaults.stringValue(kHistoryKey) : QString();
    if (text.isEmpty() || text == shared().text) {
        const QList<CompressionHistory> records = text.isEmpty() ? QList<CompressionHistory>() : shared().records;
        showDecoded(generation, records, records.size());
        return;
    }
    // Thousands of records take longer than a frame to decode: the rows shown
    // come first, and the whole list is decoded after them.
    QPointer<CompressionHistoryModel> self(this);
    QThreadPool *pool = &decodingPool();
    const qsizetype count = std::max(m_visibleCount, 1);
    pool->start(
        [self, pool, generation, text, count] {
            const std::optional<NewestRecords> newest = decodeNewest(text, count);
            QMetaObject::invokeMethod(
                pool,
                [self, generation, text, newest] {
                    if (newest && newest->records.size() == newest->total)
                        wholeListRead(text, newest->records);
                    if (!self || self->m_generation != generation)
                        return;
                    if (newest)
                        self->showDecoded(generation, newest->records, newest->total);
                    if (!newest || newest->records.size() < newest->total)
                        self->readWholeList(text);
                },
                Qt::QueuedConnection);
        },
        kFirstRowsPriority);
}

void CompressionHistoryModel::readWholeList(const QString &text)
{
    if (text == shared().text) {
        // Read for another window meanwhile.
        showDecoded(m_generation, shared().records, shared().records.size());
        return;
    }
    m_awaitedText = text;
    if (shared().reading.contains(text))
        return;
    shared().reading.append(text);
    QThreadPool *pool = &decodingPool();
    pool->start(
        [pool, text] {
            const QList<CompressionHistory> records
                = ListStorage::fromRawValue<CompressionHistory>(text).value_or(QList<CompressionHistory>());
            QMetaObject::invokeMethod(
                pool, [text, records] { wholeListRead(text, records); }, Qt::QueuedConnection);
        },
        kWholeListPriority);
}

void CompressionHistoryModel::wholeListRead(const QString &text, const QList<CompressionHistory> &records)
{
    SharedHistory &history = shared();
    history.text = text;
    history.records = records;
    history.reading.removeOne(text);
    // A model may go while it is told (a view closing on a change): tell a copy of the list.
    const QList<CompressionHistoryModel *> models = history.models;
    for (CompressionHistoryModel *model : models) {
        if (history.models.contains(model) && !model->m_awaitedText.isEmpty() && model->m_awaitedText == text) {
            model->m_awaitedText.clear();
            model->showDecoded(model->m_generation, records, records.size());
        }
    }
}

void CompressionHistoryModel::showDecoded(quint64 generation, const QList<CompressionHistory> &newest, qsizetype total)
{
    if (generation != m_generation)
        return; // a later change is being read
    if (generation == m_shownGeneration && !m_complete && newest.size() == total && total == m_totalCount) {
        completeList(newest);
        return;
    }
    apply(newest, total);
    m_shownGeneration = generation;
}

void CompressionHistoryModel::apply(const QList<CompressionHistory> &newest, qsizetype total)
{
    // `newest` holds the last newest.size() of `total` records; the record shown
    // first so far must be among them for the change to be an append.
    const qsizetype added = total - m_totalCount;
    const qsizetype previousFirst = m_totalCount - 1 - (total - newest.size());
    const bool appended = m_loaded && !m_records.isEmpty() && added > 0 && previousFirst >= 0
        && newest[previousFirst].id == m_records.last().id;
    if (!appended) {
        beginResetModel();
        m_records = newest;
        m_totalCount = total;
        m_complete = newest.size() == total;
        m_loaded = true;
        endResetModel();
        emit loaded();
        return;
    }
    // New records come first; the page keeps its length, so the oldest rows shown
    // drop off. Rows asked for and not shown yet come at the bottom.
    const int pageCount = m_visibleCount;
    const int oldRows = rowCount();
    const int newRows = int(std::min<qsizetype>(pageCount, newest.size()));
    const int kept = int(std::clamp<qsizetype>(newRows - added, 0, oldRows));
    const int atTop = int(std::min<qsizetype>(added, newRows));
    if (kept < oldRows) {
        beginRemoveRows({}, kept, oldRows - 1);
        m_visibleCount = kept;
        endRemoveRows();
    }
    beginInsertRows({}, 0, atTop - 1);
    m_records = newest;
    m_totalCount = total;
    m_complete = newest.size() == total;
    m_visibleCount = kept + atTop;
    endInsertRows();
    if (newRows > kept + atTop) {
        beginInsertRows({}, kept + atTop, newRows - 1);
        m_visibleCount = pageCount;
        endInsertRows();
    }
    m_visibleCount = pageCount;
    emit loaded();
}

void CompressionHistoryModel::completeList(const QList<CompressionHistory> &records)
{
    // The rows shown stay; rows asked for while the list was decoded join them.
    const int oldRows = rowCount();
    const int newRows = int(std::min<qsizetype>(m_visibleCount, records.size()));
    if (newRows > oldRows)
        beginInsertRows({}, oldRows, newRows - 1);
    m_records = records;
    m_complete = true;
    if (newRows > oldRows)
        endInsertRows();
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
        return QStringLiteral("%1 • %2 %3").arg(displayName(entry.fileName), reduced, sizesText(entry));
    }
    case Qt::ToolTipRole:
        return entry.fileName;
    default:
        return {};
    }
}

bool CompressionHistoryModel::canFetchMore(const QModelIndex &parent) const
{
    // A page asked for while the rest of the list is decoded waits for it.
    return !parent.isValid() && m_visibleCount < m_totalCount && rowCount() == m_visibleCount;
}

void CompressionHistoryModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const int next = int(std::min<qint64>(qint64(m_visibleCount) + pageSize(), m_totalCount));
    const int rows = int(std::min<qsizetype>(next, m_records.size()));
    if (rows == m_visibleCount) {
        m_visibleCount = next;
        return;
    }
    beginInsertRows({}, m_visibleCount, rows - 1);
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
    const QString size = ByteCountFormatter::shared().translated(reducedSize);
    const QString percent = percentText(reducePercentage);
    if (percent.isEmpty())
        return tr("%1 reduced").arg(size);
    return tr("%1 reduced (%2%)").arg(size, percent);
}

QString CompressionHistoryModel::sizesText(const CompressionHistory &record)
{
    const ByteCountFormatter &formatter = ByteCountFormatter::shared();
    return formatter.translated(record.originalSize) + QStringLiteral(" → ")
        + formatter.translated(record.compressedSize);
}

QString CompressionHistoryModel::displayName(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    return name.isEmpty() ? fileName : name;
}
