/*
 * Lays out the welcome page and handles its two controls. Picking a language stores and applies it
 * at once; if it differs from the one in use when the page was built, languageChosen() also offers
 * a restart through a single prompt tracked by m_restartAlert. Get Started only runs the callback
 * given to the constructor. The whole page is transparent until the first showEvent() fades it in,
 * after which the opacity effect is removed.
 */
#include "tools/views/startview.h"

#include "app/defaultbutton.h"
#include "app/nicebutton.h"
#include "platform/defaults.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

// The stored language is read once, when the page is built, and is the reference for every later
// choice: going back to it means that no restart is due.
StartView::StartView(std::function<void()> getStarted, QWidget *parent)
    : QWidget(parent)
    , m_languageAtLaunch(AppLanguageSettings::selectedAppLanguage.value(Defaults::shared()))
{
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    const QIcon icon(QStringLiteral(":/tidalbyte.svg"));
    if (!icon.isNull()) {
        auto *image = new QLabel(this);
        image->setPixmap(icon.pixmap(96, 96));
        image->setAlignment(Qt::AlignCenter);
        column->addWidget(image);
    }
    auto *welcome = new QLabel(tr("Welcome to"), this);
    welcome->setAlignment(Qt::AlignCenter);
    column->addWidget(welcome);
    auto *name = new QLabel(QStringLiteral("Tidalbyte"), this);
    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * 2.2);
    large.setBold(true);
    name->setFont(large);
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    auto *tagline = new QLabel(tr("Make videos, images, GIFs, and PDFs smaller."), this);
    tagline->setAlignment(Qt::AlignCenter);
    tagline->setContentsMargins(0, 2, 0, 0);
    column->addWidget(tagline);

    auto *languageRow = new QHBoxLayout;
    languageRow->setContentsMargins(0, 8, 0, 0);
    languageRow->addStretch(1);
    auto *languageLabel = new QLabel(tr("Language"), this);
    languageRow->addWidget(languageLabel);
    m_language = new QComboBox(this);
    m_language->setAccessibleName(tr("Language"));
    languageLabel->setBuddy(m_language);
    for (AppLanguage language : allCases<AppLanguage>())
        m_language->addItem(title(language), rawValue(language));
    m_language->setCurrentIndex(m_language->findData(rawValue(m_languageAtLaunch)));
    // Label and picker share 280 pixels, not counting the row's spacing: a label 60 wide leaves
    // the picker at most 220.
    m_language->setMaximumWidth(280 - languageLabel->sizeHint().width());
    languageRow->addWidget(m_language);
    languageRow->addStretch(1);
    column->addLayout(languageRow);
    // Connected after the initial index is set, so that filling the picker does not count as a
    // choice and write the setting.
    connect(m_language, &QComboBox::currentIndexChanged, this, &StartView::languageChosen);

    m_getStarted = new NiceButton(tr("Get Started"), this);
    m_getStarted->setAccessibleName(m_getStarted->text());
    DefaultButton::set(this, m_getStarted);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 8, 0, 0);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_getStarted);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    column->addStretch(1);
    // Calling an empty std::function throws, so a page built without a callback just ignores the
    // click.
    connect(m_getStarted, &QPushButton::clicked, this, [next = std::move(getStarted)] {
        if (next)
            next();
    });

    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
}

void StartView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_faded)
        return;
    m_faded = true;
    // The page fades in slowly from the first moment.
    auto *fade = new QPropertyAnimation(m_opacity, "opacity", this);
    fade->setDuration(1500);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    // Removing the effect deletes it, so m_opacity must not be used from then on; m_faded keeps
    // later show events from reaching it.
    connect(fade, &QPropertyAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void StartView::languageChosen(int index)
{
    const std::optional<AppLanguage> language = fromRawValue<AppLanguage>(m_language->itemData(index).toString());
    if (!language)
        return;
    // Stored before the prompt appears, so "Later" keeps the choice for the next start.
    AppLanguageSettings::selectedAppLanguage.setValue(Defaults::shared(), *language);
    AppLanguages::apply(*language);
    // Someone who picks another language and then returns to the first one no longer needs the
    // prompt. Closing it also deletes it, and the destroyed handler below clears the pointer.
    if (*language == m_languageAtLaunch) {
        if (m_restartAlert)
            m_restartAlert->close();
        return;
    }
    // The open prompt names no language, so it fits a further choice as it stands.
    if (m_restartAlert)
        return;
    m_restartAlert = new QMessageBox(QMessageBox::Question, tr("Restart to apply language?"),
                                     tr("Restart Tidalbyte to use the new language."), QMessageBox::NoButton, this);
    QPushButton *restart = m_restartAlert->addButton(tr("Restart"), QMessageBox::AcceptRole);
    m_restartAlert->addButton(tr("Later"), QMessageBox::RejectRole);
    m_restartAlert->setDefaultButton(restart);
    m_restartAlert->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_restartAlert, &QMessageBox::buttonClicked, this, [restart](QAbstractButton *clicked) {
        if (clicked == restart)
            AppLanguages::relaunchApp();
    });
    // Without this the pointer would dangle after the prompt closes, and the check above would
    // suppress the next prompt.
    connect(m_restartAlert, &QObject::destroyed, this, [this] { m_restartAlert = nullptr; });
    // open() returns at once; the answer arrives through buttonClicked.
    m_restartAlert->open();
}
