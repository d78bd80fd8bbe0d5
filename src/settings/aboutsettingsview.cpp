/*
 * Builds the settings page with the product's links, the version and a reset button, and carries
 * out the reset. A click asks the function held by confirmation() first, and only a true answer
 * reaches clearCacheAndResetOnboarding. That function is shared by all views of the class and is
 * confirmReset unless setConfirmation put another in its place.
 */
#include "settings/aboutsettingsview.h"

#include "app/appsettings.h"
#include "app/productlinks.h"
#include "core/filehelpers.h"
#include "tools/installationmanager.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace {

bool confirmReset(QWidget *parent)
{
    // Says what goes: only the programs this installation downloaded, never one the user installed.
    const QStringList downloaded = InstallationManager::shared().downloadedTools();
    QString text = AboutSettingsView::tr("The main window will show the first-run steps again.");
    // The tools are mentioned only if there are some to remove; otherwise the text is just the
    // first sentence.
    if (!downloaded.isEmpty())
        text += QLatin1Char(' ')
            + AboutSettingsView::tr("The tools Tidalbyte downloaded (%1) are moved to the Trash and downloaded again; "
                                    "tools you installed yourself stay.")
                  .arg(QLocale().createSeparatedList(downloaded));
    QMessageBox box(QMessageBox::Question, AboutSettingsView::tr("Reset onboarding?"), text, QMessageBox::NoButton,
                    parent);
    QPushButton *reset = box.addButton(AboutSettingsView::tr("Reset"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    // Pressing Enter at once cancels, so the reset takes a deliberate choice.
    box.setDefaultButton(cancel);
    box.exec();
    // Compares with the reset button itself, so closing the box any other way counts as no.
    return box.clickedButton() == reset;
}

// Returns a reference to a function-local static, which is what lets setConfirmation replace the
// function by assignment.
AboutSettingsView::Confirmation &confirmation()
{
    static AboutSettingsView::Confirmation confirm = confirmReset;
    return confirm;
}

// The address as the link shows it: no scheme, no "www.", no "mailto:".
QString linkText(const QString &address)
{
    QString text = address;
    for (const char *prefix : {"https://", "http://", "mailto:", "www."}) {
        if (text.startsWith(QLatin1String(prefix)))
            text.remove(0, int(qstrlen(prefix)));
    }
    return text;
}

} // namespace

void AboutSettingsView::setConfirmation(Confirmation confirm)
{
    // An empty function brings confirmReset back; stored as it is, it would throw
    // std::bad_function_call at the next click.
    confirmation() = confirm ? std::move(confirm) : Confirmation(confirmReset);
}

AboutSettingsView::AboutSettingsView(QWidget *parent)
    : SettingsForm(parent)
{
    const QString site = QString::fromLatin1(ProductLinks::website);
    // Rows appear in the order of this table, each pairing the label shown with the full address
    // the button gets.
    const struct
    {
        QString label;
        QString address;
    } links[] = {
        {tr("Website"), site},
        {tr("Changelog"), site + QLatin1String(ProductLinks::changelogPath)},
        {tr("Documentation"), site + QLatin1String(ProductLinks::documentationPath)},
        {tr("Support email"), QStringLiteral("mailto:") + QLatin1String(ProductLinks::supportEmail)},
        {QStringLiteral("𝕏"), QString::fromLatin1(ProductLinks::xAccount)},
        {tr("Telegram"), QString::fromLatin1(ProductLinks::community)},
        {tr("Github"), QString::fromLatin1(ProductLinks::github)},
    };
    addSection();
    for (const auto &link : links) {
        auto *label = new QLabel(link.label, this);
        QAbstractButton *button = makeLinkButton(linkText(link.address), link.address, this);
        // The button's text is only the shortened address, so a screen reader is given the label
        // as its name.
        button->setAccessibleName(link.label);
        addRow(labelledRow(label, {button}));
    }

    addSection();
    auto *version = new QLabel(appVersionText(), this);
    version->setObjectName(QStringLiteral("appVersion"));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addRow(labelledRow(new QLabel(tr("App version"), this), {version}));

    auto *reset = new QPushButton(tr("Clear cache and reset onboarding"), this);
    reset->setAccessibleName(reset->text());
    connect(reset, &QPushButton::clicked, this, [this] {
        // Looked up at the click rather than when the page is built, so a confirmation set later
        // still applies.
        if (confirmation()(this))
            clearCacheAndResetOnboarding();
    });
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(reset);
    row->addStretch(1);
    addRow(row);
    finish();
}

void AboutSettingsView::clearCacheAndResetOnboarding()
{
    // The next onboarding installs the tools anew.
    InstallationManager::shared().removeDependencies();
    InstallationManager::shared().resetState();
    // Set before the window closes, so the flag is already in the defaults when the settings go
    // away.
    AppSettings::shouldShowOnboardingV2.setValue(Defaults::shared(), true);
    // window() returns the view itself when it has no parent window; then nothing is closed.
    if (QWidget *settingsWindow = window(); settingsWindow != this)
        settingsWindow->close();
}
