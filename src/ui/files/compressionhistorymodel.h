#pragma once

#include "jobs/compressionhistory.h"
#include "platform/settingvalue.h"

#include <QAbstractListModel>
#include <QList>

class Defaults;
class QThreadPool;

// The stored history, newest first, one page at a time: the view asks for the
// next page (fetchMore) when its last row comes into sight. The stored list is
// decoded once per change of the setting, off the main thread: the records of
// the rows shown come first, the rest of the list after them. A change that
// only appends records keeps the rows shown (the new ones come first).
class CompressionHistoryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { RecordRole = Qt::UserRole + 1 };

    // Rows added per page; the window offers 50, 100, 200 and 500.
    static const SettingValue<int> pageSizeSetting;
    static constexpr int kDefaultPageSize = 100;

    explicit CompressionHistoryModel(Defaults &defaults, QObject *parent = nullptr);
    ~CompressionHistoryModel() override;

    // The stored page size; a stored value below 1 counts as the default.
    int pageSize() const;
    void setPageSize(int size);
    int visibleCount() const { return m_visibleCount; }
    // Back to one page: when the window opens and when the page size changes.
    void resetVisibleCount();

    // All stored records; the list shown is the newest visibleCount of them.
    int totalCount() const { return int(m_totalCount); }
    // The first rows are there (the rest of a long list may still be decoding).
    bool isLoaded() const { return m_loaded; }
    // Record of a row (row 0 is the newest).
    const CompressionHistory &record(int row) const;

    // The threads that read stored lists: apart from Qt's shared pool.
    static QThreadPool &decodingPool();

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
    // Sizes show in the language of now, whichever language stored them.
    static QString reducedText(const QString &reducedSize, double reducePercentage);
    // "4.1 MB → 2.9 MB": the input's and the output's size.
    static QString sizesText(const CompressionHistory &record);
    // The file name shown: the last part of the stored path, else the whole text.
    static QString displayName(const QString &fileName);

signals:
    // The stored list has been read (again).
    void loaded();

private:
    void reload();
    void readWholeList(const QString &text);
    static void wholeListRead(const QString &text, const QList<CompressionHistory> &records);
    void showDecoded(quint64 generation, const QList<CompressionHistory> &newest, qsizetype total);
    void apply(const QList<CompressionHistory> &newest, qsizetype total);
    void completeList(const QList<CompressionHistory> &records);

    Defaults &m_defaults;
    // Oldest first, as stored: all records, or only the newest of them while the
    // rest is decoded. Main thread only, like everything here.
    QList<CompressionHistory> m_records;
    qsizetype m_totalCount = 0;
    // Rows asked for; fewer are shown while the records they need are decoded.
    int m_visibleCount = kDefaultPageSize;
    bool m_loaded = false;
    bool m_complete = true;
    quint64 m_generation = 0; // the change being read
    quint64 m_shownGeneration = 0; // the change the rows come from
    QString m_awaitedText; // the text of this change, while it is read whole
};
