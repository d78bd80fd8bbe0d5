/*
 * Provides the form for writing a new request and sending it to the backend. Each edit runs
 * updateState(), which derives the hint, the red outline and the submit button from the text and
 * m_isSubmitting. submit() locks the form, inserts the row and handles the answer later: on
 * success the id is stored among the upvoted requests and a thank-you box ends the sheet, on
 * failure an error box leaves the text in place for another try. The sheet may be closed before
 * the answer comes, so the id is stored independently of it.
 */
#include "feedback/views/newfeedbackview.h"

#include "app/closeshortcut.h"
#include "app/nicebutton.h"
#include "app/secondarytext.h"
#include "core/liststorage.h"
#include "feedback/feedback.h"
#include "feedback/feedbackbackendclient.h"
#include "feedback/feedbacksettings.h"
#include "feedback/views/busyindicator.h"
#include "platform/defaults.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// The editor's rounded field: its fill follows the palette, its outline turns red on a hint.
class EditorFrame : public QWidget
{
public:
    using QWidget::QWidget;
    // Read only while painting; whoever changes it must call update() as well.
    bool warning = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool dark = palette().color(QPalette::Window).lightness() < 128;
        // Nearly black on a dark theme, nearly white on a light one.
        const qreal grey = dark ? 0.1 : 0.98;
        QColor outline = warning ? QColor(Qt::red) : palette().color(QPalette::WindowText);
        outline.setAlphaF(warning ? 0.5 : 0.1);
        painter.setBrush(QColor::fromRgbF(grey, grey, grey));
        painter.setPen(QPen(outline, 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

QLabel *label(const QString &text, QWidget *parent, qreal scale, QFont::Weight weight)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setWeight(weight);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

NewFeedbackView::NewFeedbackView(FeedbackBackendClient &client,
                                 Defaults &defaults,
                                 std::function<void()> onRequestSubmitted,
                                 QWidget *parent)
    : QDialog(parent)
    , m_client(client)
    , m_defaults(defaults)
    , m_onRequestSubmitted(std::move(onRequestSubmitted))
{
    CloseShortcut::install(this);
    setWindowTitle(tr("New Feedback"));
    // Blocks the board's window but no other window of the program.
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(600);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget(this);
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Window);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 12, 12, 12);
    headerRow->addWidget(label(tr("New Feedback"), header, 1.0, QFont::Bold));
    headerRow->addStretch();
    m_close = new QPushButton(tr("Close"), header);
    m_close->setAccessibleName(m_close->text());
    // Push buttons in a dialog are auto-default, so without this Enter could trigger Close and
    // drop the text.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    headerRow->addWidget(m_close);
    column->addWidget(header);

    auto *form = new QVBoxLayout;
    form->setContentsMargins(12, 12, 12, 12);
    form->setSpacing(8);
    form->addWidget(label(tr("Describe your feedback"), this, 1.0, QFont::DemiBold));
    QLabel *explanation = label(tr("Tell us what feature you'd like to see in the app. Be as detailed as possible."),
                                this, 0.92, QFont::Normal);
    SecondaryText::apply(explanation);
    form->addWidget(explanation);

    auto *frame = new EditorFrame(this);
    m_editorFrame = frame;
    frame->setMinimumHeight(120);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    m_editor = new QPlainTextEdit(frame);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->viewport()->setAutoFillBackground(false);
    // The editor paints no background of its own, so the rounded fill of EditorFrame shows
    // through.
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    m_editor->document()->setDocumentMargin(8);
    m_editor->setPlaceholderText(tr("Example: I'd like to batch compress images and videos together..."));
    m_editor->setAccessibleName(tr("Describe your feedback"));
    // Tab moves on to the buttons instead of typing a tab, so the form can be used by keyboard.
    m_editor->setTabChangesFocus(true);
    frameLayout->addWidget(m_editor);
    form->addWidget(frame, 1);

    m_hint = label(QString(), this, 0.85, QFont::Normal);
    m_hint->setTextFormat(Qt::PlainText);
    form->addWidget(m_hint);
    column->addLayout(form, 1);

    m_submit = new NiceButton(tr("Submit Feedback"), this);
    m_submit->setAccessibleName(m_submit->text());
    connect(m_submit, &QPushButton::clicked, this, &NewFeedbackView::submit);
    // The spinner sits on the button's label, in the room the label leaves it.
    m_submitSpinner = new BusyIndicator(12, m_submit);
    m_submitSpinner->setColor(Qt::white);
    m_submitSpinner->hide();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(12, 0, 12, 12);
    buttonRow->addStretch();
    buttonRow->addWidget(m_submit);
    buttonRow->addStretch();
    column->addLayout(buttonRow);

    // Connected only now, as updateState() uses the hint, the frame, the button and the spinner
    // without null checks. The call after it sets the state of the empty form.
    connect(m_editor, &QPlainTextEdit::textChanged, this, &NewFeedbackView::updateState);
    updateState();
    resize(600, 360);
}

int NewFeedbackView::wordCount(const QString &text)
{
    // Unicode properties make the class match more than ASCII blanks, such as the no-break space;
    // the line and paragraph separators and U+0085 are named outright.
    static const QRegularExpression whitespace(QStringLiteral("[\\s\\x{2028}\\x{2029}\\x{0085}]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    // Skipping empty parts keeps blanks at either end from counting: "  one two " gives 2. Text
    // written without spaces counts as one word.
    return int(text.split(whitespace, Qt::SkipEmptyParts).size());
}

// Counts characters as a reader sees them, so an accent or a composed emoji is never split from
// its base. With count 2, "abc" stops at position 2 and gives "ab"; if the text ends before count
// is reached, it is returned whole.
QString NewFeedbackView::leftCharacters(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int taken = 0;
    while (taken < count && finder.toNextBoundary() != -1)
        ++taken;
    return taken < count ? text : text.left(finder.position());
}

QString NewFeedbackView::trimmedText() const
{
    return m_editor->toPlainText().trimmed();
}

std::optional<QString> NewFeedbackView::validationMessage() const
{
    const QString text = trimmedText();
    const int words = wordCount(text);
    // An empty editor gives no message, so a form just opened shows no warning; canSubmit() still
    // refuses it.
    if (text.isEmpty() || words >= minWordCount)
        return std::nullopt;
    // tr() fills in %n first, then the two arg() calls add the words written so far and the
    // minimum.
    return tr("Please write at least %n words (%1/%2)", nullptr, minWordCount).arg(words).arg(minWordCount);
}

bool NewFeedbackView::canSubmit() const
{
    const QString text = trimmedText();
    return !text.isEmpty() && wordCount(text) >= minWordCount;
}

void NewFeedbackView::updateState()
{
    const std::optional<QString> message = validationMessage();
    QPalette palette = m_hint->palette();
    QColor red(Qt::red);
    // Without a hint the line stays, invisible, so the form keeps its height.
    if (!message)
        red.setAlpha(0);
    palette.setColor(QPalette::WindowText, red);
    m_hint->setPalette(palette);
    // The invisible line holds a text of similar length rather than none, since an empty one could
    // take up a different height.
    m_hint->setText(message.value_or(tr("Please write at least %n words", nullptr, minWordCount)));
    // m_editorFrame is stored as a base pointer because EditorFrame is local to this file; the
    // constructor must go on creating exactly that type for this cast to hold.
    static_cast<EditorFrame *>(m_editorFrame)->warning = message.has_value();
    m_editorFrame->update();
    m_editor->setReadOnly(m_isSubmitting);
    m_editor->setEnabled(!m_isSubmitting);
    m_submit->setEnabled(canSubmit() && !m_isSubmitting);
    const QString label = m_isSubmitting ? tr("Submitting...") : tr("Submit Feedback");
    // Spaces before the text make the room for the spinner.
    m_submit->setText(m_isSubmitting ? QStringLiteral("     ") + label : label);
    m_submit->setAccessibleName(label);
    // The button has to take its new size before the spinner is centred on its height.
    m_submit->adjustSize();
    m_submitSpinner->move(16, (m_submit->height() - m_submitSpinner->height()) / 2);
    m_submitSpinner->setVisible(m_isSubmitting);
}

void NewFeedbackView::submit()
{
    const QString text = trimmedText();
    // Guards against empty text and a second send while one is under way. The minimum word count
    // is kept by updateState(), which enables the button only when canSubmit() holds.
    if (text.isEmpty() || m_isSubmitting)
        return;
    m_isSubmitting = true;
    updateState();
    Feedback row;
    // A new id is made here for each attempt, so the program knows it without waiting for the
    // backend and can store it once the insert succeeds.
    row.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    row.created_at = QDateTime::currentDateTimeUtc();
    row.content = text;
    // The sender's own vote; it is matched by storing the id in upvotedRequests when the insert
    // succeeds.
    row.upvotes = 1;
    row.status = QStringLiteral("pending");
    // No e-mail address is asked for, and none is sent.
    row.user_email = QString();

    // The answer goes to the client's lifetime, not the sheet's: a request sent
    // just before the sheet closed is still remembered as upvoted.
    QPointer<NewFeedbackView> sheet(this);
    // The callback can run after the sheet is gone, so it captures the Defaults object itself, not
    // a way to it through this. That object must live as long as the client.
    Defaults &defaults = m_defaults;
    const QString id = row.id;
    m_client.insert(row, &m_client, [sheet, &defaults, id](const FeedbackBackendClient::Result<bool> &answer) {
        if (answer.ok()) {
            // The list is read when the answer arrives, not when the request is sent, so votes
            // stored by the board in between are kept.
            QStringList ids = ListStorage::readForUpdate<QString>(defaults, FeedbackSettings::upvotedRequests.key());
            ids.append(id);
            ListStorage::write<QString>(defaults, FeedbackSettings::upvotedRequests.key(), ids);
        }
        // A closed sheet gets no alert, and its onRequestSubmitted callback does not run. It may
        // be hidden but not yet deleted, hence both checks.
        if (!sheet || !sheet->isVisible())
            return;
        // Unlocks the form before either box opens, so after a failure the same text can be sent
        // again.
        sheet->m_isSubmitting = false;
        sheet->updateState();
        if (answer.ok())
            sheet->showSubmitted();
        else
            sheet->showError(tr("Failed to submit request. Please try again.\n") + answer.error);
    });
}

void NewFeedbackView::showSubmitted()
{
    auto *box = new QMessageBox(QMessageBox::Information, tr("Request Submitted!"),
                                tr("Thank you for your feedback! Your feature request has been submitted and will be "
                                   "reviewed."),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // finished comes however the box is dismissed, so the callback and the closing of the sheet do
    // not depend on pressing OK.
    connect(box, &QMessageBox::finished, this, [this] {
        if (m_onRequestSubmitted)
            m_onRequestSubmitted();
        accept();
    });
    m_alert = box;
    box->open();
}

void NewFeedbackView::showError(const QString &message)
{
    // The box is made without text and switched to plain text first, so the message, which
    // includes the backend's error, is never read as markup.
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Error"), QString(), QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    // Limits a long backend answer to 300 visible characters so the box stays a usable size.
    box->setText(leftCharacters(message, 300));
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_alert = box;
    box->open();
}
