/*
 * Builds the page for the progress window's style, the confetti switch and the tray icon, with its
 * controls bound to stored settings. Confetti depends on a program that handles raycast: links,
 * which is looked up twice in the background. The first look-up, made when the page is built,
 * decides whether the confetti row shows; the second, made when the switch is turned on, either
 * opens the confetti link or turns the setting off again.
 */
#include "settings/appearancesettingsv2view.h"

#include "app/appsettings.h"
#include "app/productlinks.h"
#include "dropzone/views/notchkit.h"
#include "platform/contextfuture.h"
#include "platform/urlschemehandlers.h"
#include "settings/settingbinding.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFutureWatcher>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

AppearanceSettingsV2View::AppearanceSettingsV2View(QWidget *parent)
    : SettingsForm(parent)
{
    using namespace SettingBinding;
    addSection();
    bindPicker<NotchStyle>(
        addPicker(tr("Progress at the top of the screen"),
                  tr("The small window at the top of the screen that shows work started outside the main "
                     "window.")),
        AppearanceSettings::notchStyle, allCases<NotchStyle>(), [](NotchStyle style) {
            // A preview of the chosen style that closes by itself, even after the page is left.
            NotchKit::shared().close();
            // With the style none, the preview of an earlier pick is closed and no new one opens.
            // Otherwise the new preview stays for previewDismissMs, 3000 ms.
            if (style != NotchStyle::none)
                NotchKit::shared().show(style, previewDismissMs);
        });

    // Confetti comes from another program's raycast: links; the row shows only where one is installed.
    auto *confettiColumn = new QVBoxLayout;
    confettiColumn->setSpacing(2);
    m_confettiRow = makeRowWidget(confettiColumn, sectionLayout()->parentWidget());
    m_confetti = new QCheckBox(tr("Show confetti when compression finishes"), m_confettiRow);
    m_confetti->setAccessibleName(m_confetti->text());
    const QString docs = QString::fromLatin1(ProductLinks::website) + QLatin1String(ProductLinks::confettiDocsPath);
    QLabel *caption = makeCaption(tr("Requires <a href=\"%1\">Raycast</a> to be installed. <a href=\"%2\">Read the "
                                     "docs</a> or <a href=\"%3\">test confetti</a>")
                                      .arg(QLatin1String(ProductLinks::raycast), docs, QLatin1String(confettiLink)),
                                  m_confettiRow);
    caption->setTextFormat(Qt::RichText);
    // The links in the caption go straight to the desktop, including the raycast: one for the
    // test, so they need no slot here.
    caption->setOpenExternalLinks(true);
    // Moves the caption in from the edge towards the switch's text, using the checkbox's height as
    // the measure for the square box: a height of 20 gives an indent of 22.
    caption->setIndent(m_confetti->sizeHint().height() + 2);
    confettiColumn->addWidget(m_confetti);
    confettiColumn->addWidget(caption);
    // Hidden until the look-up answers, so the row does not flash up on a desktop that has no
    // handler.
    m_confettiRow->hide();
    addRow(m_confettiRow);
    // Turning the switch on starts a fresh look-up, since the handler may have been removed after
    // the page was opened. Turning it off needs none.
    bindToggle(m_confetti, AppearanceSettings::confettiEnabled, [this](bool on) {
        if (on)
            checkConfetti();
    });
    // Started after the row exists, because the answer changes the row's visibility.
    findConfettiHandler();

    bindPicker(addPicker(tr("System tray icon style")), AppSettings::menuBarIconStyle, allCases<MenuBarIconStyle>());
    finish();
}

void AppearanceSettingsV2View::findConfettiHandler()
{
    // Reading the desktop's associations touches many files: not on the UI thread.
    QPointer<AppearanceSettingsV2View> self(this);
    ContextFuture::runThenPost([] { return UrlSchemeHandlers::hasHandler(QStringLiteral("raycast")); },
                               [self](bool available) {
                                   // The answer only concerns this page's row, so it is dropped
                                   // when the page is gone. The QPointer turns null when the view
                                   // is destroyed, where a plain this would dangle.
                                   if (!self)
                                       return;
                                   self->m_confettiRow->setVisible(available);
                                   emit self->confettiHandlerFound(available);
                               });
}

// Confirms that confetti can work and shows it once as a demonstration. Without a handler the
// stored setting goes back to false, so it does not stay on with no effect.
void AppearanceSettingsV2View::checkConfetti()
{
    // Reading the desktop's associations touches many files: not on the UI thread.
    QPointer<AppearanceSettingsV2View> self(this);
    ContextFuture::runThenPost([] { return UrlSchemeHandlers::hasHandler(QStringLiteral("raycast")); },
                               [self](bool available) {
                                   // The answer counts even when the page was left meanwhile.
                                   if (available)
                                       QDesktopServices::openUrl(QUrl(QString::fromLatin1(confettiLink)));
                                   else
                                       AppearanceSettings::confettiEnabled.setValue(Defaults::shared(), false);
                                   // Only the signal needs the view; opening the link and writing
                                   // the setting above do not.
                                   if (self)
                                       emit self->confettiChecked(available);
                               });
}
