#include "app/failedfileslist.h"

#include "app/secondarytext.h"
#include "ui/main/failurereason.h"

#include <QEvent>
#include <QFileInfo>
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
    const auto mix = [](int over, int under) { return int(over * SecondaryText::alpha + under * (1 - SecondaryText::alpha)); };
    const QString dimmed = QColor(mix(text.red(), base.red()), mix(text.green(), base.green()),
                                  mix(text.blue(), base.blue()))
                               .name();
    QString html;
    for (const FailureAlert::FailedFile &file : std::as_const(m_files)) {
        html += QStringLiteral("<p style=\"margin-bottom: 8px\"><b>%1</b><br>%2")
                    .arg(QFileInfo(file.path).fileName().toHtmlEscaped(),
                         FailureReason::plainWords(file.failure.kind).toHtmlEscaped());
        if (!file.failure.text.isEmpty())
            html += QStringLiteral("<br><span style=\"color: %1\">%2</span>")
                        .arg(dimmed, file.failure.text.toHtmlEscaped());
        html += QStringLiteral("</p>");
    }
    setHtml(html);

    // Tall enough for the entries, up to about five entries; the rest scrolls.
    const int frame = 2 * frameWidth();
    const int cap = fontMetrics().lineSpacing() * 15;
    const std::unique_ptr<QTextDocument> measured(document()->clone());
    measured->setTextWidth(preferredWidth - frame);
    setFixedHeight(qMin(qCeil(measured->size().height()), cap) + frame);
}
