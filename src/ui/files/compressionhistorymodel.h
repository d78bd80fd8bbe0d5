#pragma once

#include "core/settingvalue.h"
#include "jobs/compressionhistory.h"

#include <QAbstractListModel>
#include <QList>

class Defaults;

// The stored history, newest first, one page at a time: the view asks for the
// next page (fetchMore) when its last row comes into sight. The stored list is
// decoded once per change of the setting, off the main thread, and a change
// that only appends records keeps the rows shown (the new ones come first).
class CompressionHistoryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { RecordRole = Qt::UserRole + 1 };

    // Rows added per page; the window offers 50, 100, 200 and 500.
    static const SettingValue<int> pageSizeSetting;
    static constexpr int kDefaultPageSize = 100;

    explicit CompressionHistoryModel(Defaults &defaults, QObject *parent = nullptr);

    // The stored page size; a stored value below 1 counts as the default.
    int pageSize() const;
    void setPageSize(int size);
    int visibleCount() const { return m_visibleCount; }
    // Back to one page: when the window opens and when the page size changes.
    void resetVisibleCount();

    // All stored records; the list shown is the newest visibleCount of them.
    int totalCount() const { return int(m_records.size()); }
    bool isLoaded() const { return m_loaded; }
    // Record of a row (row 0 is the newest).
    const CompressionHistory &record(int row) const;

    // Empties the stored history (the counters stay).
    void clearHistory();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The percentage a record shows ("35" for 0.356, "-5" for -0.05); empty
    // when the stored fraction is not a finite number an integer can hold.
    static QString percentText(double reducePercentage);
    // "1.2 MB reduced (35%)"; without the percentage when the fraction cannot be shown.
    static QString reducedText(const QString &reducedSize, double reducePercentage);
    // The file name shown: the last part of the stored path, else the whole text.
    static QString displayName(const QString &fileName);

signals:
    // The stored list has been read (again).
    void loaded();

private:
    void reload();
    void apply(const QList<CompressionHistory> &records);

    Defaults &m_defaults;
    QList<CompressionHistory> m_records; // oldest first, as stored
    int m_visibleCount = kDefaultPageSize;
    bool m_loaded = false;
    quint64 m_generation = 0;
};
