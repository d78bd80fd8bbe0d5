#include "app/failedfileslist.h"

#include "app/secondarytext.h"
#include "ui/main/failurereason.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>

#include <memory>

FailedFilesList::FailedFilesList(const QList<FailureAlert::FailedFile> &files, QWidget *parent)
    : QTextBrowser(parent)
    , m_files(files)
{
    setObjectName("failedFiles");
    setAccessibleName(tr("Failed files"));
    setOpenLinks(false);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumWidth(preferredWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fill();
}

void FailedFilesList::changeEvent(QEvent *event)
{
    QTextBrowser::changeEvent(event);
    // The tool's text has a dimmed colour of the palette's own: it follows light and dark.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        fill();
}

void FailedFilesList::fill()
{
    // Rich text takes opaque colours only: the dimmed text laid over the list's background.
    const QColor text = palette().color(QPalette::Text), base = palette().color(QPalette::Base);
    const auto mix
        = [](int over, int under) { return int(over * SecondaryText::alpha + under * (1 - SecondaryText::alpha)); };
    const QString dimmed
        = QColor(mix(text.red(), base.red()), mix(text.green(), base.green()), mix(text.blue(), base.blue())).name();
    QString html;
    for (const FailureAlert::FailedFile &file : std::as_const(m_files)) {
        // Each file's own reason, as the log has it; the general words only where it has none.
        html += QStringLiteral("<p style=\"margin-bottom: 8px\"><b>%1</b><br>%2")
                    .arg(QFileInfo(file.path).fileName().toHtmlEscaped(),
                         FailureReason::ownLine(file.failure).toHtmlEscaped());
        const QString more = FailureReason::details(file.failure);
        if (!more.isEmpty())
            html += QStringLiteral("<br><span style=\"color: %1\">%2</span>")
                        .arg(dimmed, more.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
        html += QStringLiteral("</p>");
    }
    setHtml(html);

    setFixedHeight(entriesHeight());
}

int FailedFilesList::entriesHeight() const
{
    const int frame = 2 * frameWidth();
    const bool scrolls = m_files.size() > visibleEntries;
    // Each entry is one paragraph, wrapped to 2–4 lines by its reason and by the
    // language; a scroll bar narrows the text. Any wider list shows no less.
    const std::unique_ptr<QTextDocument> measured(document()->clone());
    measured->setTextWidth(minimumWidth() - frame - (scrolls ? verticalScrollBar()->sizeHint().width() : 0));
    if (!scrolls)
        return qCeil(measured->size().height()) + frame;
    const QTextBlock last = measured->findBlockByNumber(visibleEntries - 1);
    const QRectF shown = measured->documentLayout()->blockBoundingRect(last);
    return qCeil(shown.bottom() + last.blockFormat().bottomMargin()) + frame;
}
