/*
 * Builds the settings page where the Ghostscript path is typed, taken from the system or obtained
 * through Homebrew. The stored setting drives the page: controls write it or ask GhostscriptSetup
 * to, and the change signal of Defaults leads to storedPathChanged(), which refills the field and
 * recomputes what is visible. The start and end of an installation refresh just the install
 * section. Results are reported through an alert hook shared by the whole process, not by the
 * page.
 */
#include "settings/pdfcompressionsettingsview.h"

#include "app/productlinks.h"
#include "core/toolpaths.h"
#include "core/toolpathsettings.h"
#include "platform/packageinstaller.h"
#include "settings/ghostscriptsetup.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

void showAlert(bool succeeded, const QString &message)
{
    // A successful check of an existing gs sends no message, so no box opens; the page shows the
    // new path instead.
    if (message.isEmpty())
        return;
    // May be null when no window of the application is active; the box then opens without a
    // parent.
    QWidget *parent = QApplication::activeWindow();
    if (succeeded)
        QMessageBox::information(parent, PDFCompressionSettingsView::tr("Ghostscript"), message);
    else
        QMessageBox::warning(parent, PDFCompressionSettingsView::tr("Ghostscript"), message);
}

PDFCompressionSettingsView::Alert &alertHook()
{
    // Created on first use and returned by reference, so setAlert() replaces the very function
    // that the signal handler calls.
    static PDFCompressionSettingsView::Alert alert = showAlert;
    return alert;
}

} // namespace

void PDFCompressionSettingsView::setAlert(Alert alert)
{
    // An empty function brings the message boxes back; calling an empty std::function would throw.
    alertHook() = alert ? std::move(alert) : Alert(showAlert);
}

// The system's gs is looked up once per page, so one that appears on PATH later is offered when
// the page is next built.
PDFCompressionSettingsView::PDFCompressionSettingsView(QWidget *parent)
    : SettingsForm(parent)
    , m_systemPath(GhostscriptSetup::pathOnSystem())
{
    // The outcome of an installation is told once, whether or not a page is open then.
    static const bool alertConnected = [] {
        // The static initializer runs for the first page only, so several pages do not produce
        // several alerts. The singleton is both sender and context, which keeps the connection
        // alive after that page is gone. The hook is fetched at each signal, so a later setAlert()
        // still takes effect.
        QObject::connect(&GhostscriptSetup::shared(), &GhostscriptSetup::finished, &GhostscriptSetup::shared(),
                         [](bool succeeded, const QString &message) { alertHook()(succeeded, message); });
        return true;
    }();
    Q_UNUSED(alertConnected);

    addSection();
    auto *title = new QLabel(tr("Ghostscript path"), this);
    addRow(title);
    m_path = new QLineEdit(ToolPathSettings::ghostscriptPath.value(Defaults::shared()), this);
    m_path->setAccessibleName(title->text());
    m_update = new QPushButton(tr("Update"), this);
    m_update->setAccessibleName(tr("Update %1").arg(title->text()));
    auto *row = new QHBoxLayout;
    row->addWidget(m_path, 1);
    row->addWidget(m_update);
    addRow(row);
    m_installed = addCaption(tr("Ghostscript is installed"));
    connect(m_path, &QLineEdit::textChanged, this, [this] {
        // Update is offered only for a text that would change the setting: with "/usr/bin/gs"
        // stored, typing that same path leaves it disabled.
        m_update->setEnabled(!m_path->text().isEmpty()
                             && m_path->text() != ToolPathSettings::ghostscriptPath.value(Defaults::shared()));
    });
    connect(m_path, &QLineEdit::returnPressed, this, &PDFCompressionSettingsView::savePath);
    connect(m_update, &QPushButton::clicked, this, &PDFCompressionSettingsView::savePath);

    // Kept so that storedPathChanged() can show or hide the whole section.
    m_warning = addSection();
    auto *warning = new QLabel(
        tr("Ghostscript path is not set. Please install Ghostscript and set the path in order to compress PDF files."),
        this);
    warning->setWordWrap(true);
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, QColor(0xd0, 0x30, 0x30));
    warning->setPalette(red);
    addRow(warning);

    addSection();
    auto *install = new QVBoxLayout;
    install->setAlignment(Qt::AlignHCenter);
    auto *docs = new QPushButton(tr("Read the docs"), this);
    docs->setAccessibleName(docs->text());
    connect(docs, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(
            QUrl(QString::fromLatin1(ProductLinks::website) + QLatin1String(ProductLinks::ghostscriptGuidePath)));
    });
    install->addWidget(docs, 0, Qt::AlignHCenter);
    // With no gs on the system the label has no path to name; refreshInstallSection() hides the
    // button in that case.
    m_useSystem = new QPushButton(tr("Use %1").arg(m_systemPath), this);
    m_useSystem->setAccessibleName(m_useSystem->text());
    // This path is run before it is stored, unlike a typed one, which savePath() stores unchecked.
    connect(m_useSystem, &QPushButton::clicked, this,
            [this] { GhostscriptSetup::shared().useGhostscript(m_systemPath); });
    install->addWidget(m_useSystem, 0, Qt::AlignHCenter);
    m_homebrew = new QPushButton(tr("Install Ghostscript via Homebrew"), this);
    m_homebrew->setAccessibleName(m_homebrew->text());
    // The process belongs to the singleton, so closing the page does not stop the installation.
    connect(m_homebrew, &QPushButton::clicked, this, [] { GhostscriptSetup::shared().installGhostscript(); });
    install->addWidget(m_homebrew, 0, Qt::AlignHCenter);
    auto *busy = new QProgressBar(this);
    // An empty range makes the bar a busy indicator, as brew's progress is not known.
    busy->setRange(0, 0);
    busy->setFixedWidth(60);
    busy->setTextVisible(false);
    auto *progress = new QHBoxLayout;
    progress->addWidget(busy);
    progress->addWidget(makeCaption(tr("Ghostscript is being installed"), this));
    // One widget around bar and caption lets both be shown and hidden together.
    m_progress = makeRowWidget(progress, this);
    install->addWidget(m_progress, 0, Qt::AlignHCenter);
    m_installCommand = makeCaption(QString(), this);
    // Lets the user select the command and copy it into a terminal.
    m_installCommand->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_installCommand->setAlignment(Qt::AlignHCenter);
    install->addWidget(m_installCommand);
    addRow(install);

    addSection();
    auto *disclaimer = new QLabel(tr("<b>Disclaimer</b>: Tidalbyte does not own or distribute Ghostscript (%1). "
                                     "Ghostscript is installed separately on your device. Tidalbyte only uses "
                                     "Ghostscript to compress PDF files.")
                                      .arg(QStringLiteral("https://www.ghostscript.com")),
                                  this);
    disclaimer->setWordWrap(true);
    addRow(disclaimer);
    finish();

    // Reacts to every writer of this setting, including the check that ends an installation;
    // changes to other keys are ignored.
    connect(&Defaults::shared(), &Defaults::changed, this, [this](const QString &key) {
        if (key == ToolPathSettings::ghostscriptPath.key())
            storedPathChanged();
    });
    connect(&GhostscriptSetup::shared(), &GhostscriptSetup::isInstallingGhostscriptChanged, this,
            &PDFCompressionSettingsView::refreshInstallSection);
    // Sets the first state. It touches nearly all the widgets above, so it has to come after they
    // are created.
    storedPathChanged();
}

void PDFCompressionSettingsView::savePath()
{
    const QString text = m_path->text();
    // Return reaches this method even while Update is disabled, so the same condition is tested
    // again. An empty field does not erase the stored path.
    if (!text.isEmpty() && text != ToolPathSettings::ghostscriptPath.value(Defaults::shared()))
        ToolPathSettings::ghostscriptPath.setValue(Defaults::shared(), text);
}

void PDFCompressionSettingsView::storedPathChanged()
{
    const QString stored = ToolPathSettings::ghostscriptPath.value(Defaults::shared());
    // With no path chosen, PDFs are compressed with the gs found on the system:
    // the field names it, and the warning is only for when there is none.
    const QString used = ToolPaths::ghostscript(Defaults::shared());
    m_path->clearFocus();
    // When the text differs, this emits textChanged and the handler compares it with the stored
    // path.
    m_path->setText(stored);
    m_path->setPlaceholderText(stored.isEmpty() ? used : QString());
    // After a typed path is saved, the field already holds it, so setText() emits nothing and the
    // button would stay enabled without this line.
    m_update->setEnabled(false);
    // A stored path is judged alone; the gs found on the system counts only when nothing is
    // stored.
    m_installed->setVisible(GhostscriptSetup::isGhostscriptPathInstalled(stored.isEmpty() ? used : stored));
    m_warning->setVisible(stored.isEmpty() && used.isEmpty());
    refreshInstallSection();
}

void PDFCompressionSettingsView::refreshInstallSection()
{
    const bool installing = GhostscriptSetup::shared().isInstallingGhostscript();
    // Looked up at each refresh, so a brew that has appeared since the page was built is noticed.
    const bool hasHomebrew = GhostscriptSetup::homebrewExecutablePath().has_value();
    const QString stored = ToolPathSettings::ghostscriptPath.value(Defaults::shared());
    // A gs the system has already comes first.
    m_useSystem->setVisible(!m_systemPath.isEmpty() && stored != m_systemPath);
    // With brew present, either the button or the progress row is visible, never both, so a second
    // installation cannot be requested from here.
    m_homebrew->setVisible(hasHomebrew && !installing);
    m_progress->setVisible(hasHomebrew && installing);
    // The distribution's command is the last resort: with a gs on PATH or with brew it stays
    // hidden, and its text is not built.
    const bool offerPackage = m_systemPath.isEmpty() && !hasHomebrew;
    m_installCommand->setVisible(offerPackage);
    if (offerPackage)
        m_installCommand->setText(tr("Install it from your distribution: %1")
                                      .arg(PackageInstaller::installCommand({QStringLiteral("ghostscript")})));
}
