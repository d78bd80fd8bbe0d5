#pragma once

#include "jobs/filestatus.h"

#include <QWidget>

#include <optional>

class QPainter;
class QTimer;

// One file's status as a small symbol: a spinner while processing, a green
// check when compressed, a gray "=" when the original was kept and a red "!"
// when it failed; nothing without a status. Its tooltip says what the symbol
// means. Rows of item views draw the same symbol through paint().
class FileStatusBadge : public QWidget
{
    Q_OBJECT
public:
    explicit FileStatusBadge(QWidget *parent = nullptr);

    std::optional<FileStatus> status() const { return m_status; }
    void setStatus(const std::optional<FileStatus> &status);

    // "Original kept", "Reduced 42%", "Compressed", the failure text verbatim;
    // empty for processing and for no status.
    static QString helpText(const std::optional<FileStatus> &status);

    enum class Symbol { None, Spinner, Check, Equal, Exclamation };
    static Symbol symbol(const std::optional<FileStatus> &status);

    // Draws a symbol centred in `rect`; `phase` turns the spinner (0…1).
    static void paint(QPainter *painter, const QRectF &rect, Symbol symbol, const QColor &circle, qreal phase);
    static void paint(QPainter *painter, const QRectF &rect, const std::optional<FileStatus> &status, qreal phase);
    static QColor circleColor(Symbol symbol);
    static QColor orange();

    // The spinner's phase for this moment, so every spinner of the window turns together.
    static qreal spinnerPhase();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<FileStatus> m_status;
    QTimer *m_spinTimer;
};
