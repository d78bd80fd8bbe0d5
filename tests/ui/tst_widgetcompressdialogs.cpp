/*
 * Drives the real modal dialogs of WidgetCompressDialogs and checks what they answer. A dialog
 * call blocks until its dialog closes, so each test first hands whenModalShows a function that
 * will work the dialog from inside its event loop, then makes the call and compares the answer.
 * What that function sees travels back through locals captured by reference. The file panel tests
 * also compare the panel's Media filter with what fileType accepts, first by name alone and then
 * with files on disk.
 */
#include "ui/main/widgetcompressdialogs.h"

#include "core/fileclassification.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestWidgetCompressDialogs : public QObject
{
    Q_OBJECT
private slots:
    void alertAnswersWithTheButtonPressed_data();
    void alertAnswersWithTheButtonPressed();
    void cancelledPanelsAnswerNothing();
    void panelFilterTakesWhatTheIntakeTakes();
    void panelListsAndOpensEveryKind();
    void typedNamesOfKindsNotTakenAreHandedOn_data();
    void typedNamesOfKindsNotTakenAreHandedOn();

private:
    // Runs `act` on the first modal widget once it shows.
    static void whenModalShows(const std::function<void(QWidget *)> &act);
};

// Has to be called before the dialog opens, since the opening call does not return until the
// dialog is closed. The timer then fires inside the dialog's own event loop. The function is
// copied into the timer, but the locals it captures by reference are not, so the dialog must open
// while the caller is still running.
void TestWidgetCompressDialogs::whenModalShows(const std::function<void(QWidget *)> &act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Stopped before the function runs, because that function may wait and process events,
            // and another tick would then start it a second time on the same dialog.
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

void TestWidgetCompressDialogs::alertAnswersWithTheButtonPressed_data()
{
    // The index of the button to press, which is also the answer expected from showAlert.
    QTest::addColumn<int>("pressed");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
}

void TestWidgetCompressDialogs::alertAnswersWithTheButtonPressed()
{
    QFETCH(int, pressed);
    WidgetCompressDialogs dialogs;
    QString shownText;
    whenModalShows([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        // Both texts are joined into one string, so a single comparison after the alert covers
        // them.
        shownText = box->text() + '|' + box->informativeText();
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *button : buttons) {
            // Buttons are found by their label, as a message box may arrange them in an order
            // other than the one they were given in.
            if (button->text() == (pressed == 0 ? "Open Guide" : "Cancel"))
                button->click();
        }
    });
    // The answer counts in the order of the labels passed here: "Open Guide" is 0 and "Cancel" is
    // 1.
    const int answer = dialogs.showAlert(
        {CompressDialogs::AlertStyle::Warning, "Ghostscript is not installed", "Guide text", {"Open Guide", "Cancel"}});
    QCOMPARE(answer, pressed);
    QCOMPARE(shownText, QString("Ghostscript is not installed|Guide text"));
}

void TestWidgetCompressDialogs::cancelledPanelsAnswerNothing()
{
    WidgetCompressDialogs dialogs;
    // Each armed function serves one dialog, so the second panel needs its own.
    whenModalShows([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    QVERIFY(!dialogs.chooseFolder("Choose where to create the mirrored folder", true));
    whenModalShows([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    // A cancelled panel gives no value at all, which is not the same as an empty list of files.
    QVERIFY(!dialogs.chooseInputs(CompressDialogs::InputChoice::Files));
}

namespace {

// The patterns of the panel's first filter, "Media files (*.mp4 *.png …)", as the panel matches them.
QList<QRegularExpression> mediaPatterns(const QStringList &nameFilters)
{
    QList<QRegularExpression> patterns;
    if (nameFilters.isEmpty())
        return patterns;
    // Captures the last pair of parentheses at the end of the filter. "Media files (*.mp4 *.png)"
    // gives "*.mp4 *.png", which is then split at the spaces into two patterns.
    static const QRegularExpression list(QStringLiteral("\\(([^()]*)\\)$"));
    const QString inside = list.match(nameFilters.first()).captured(1);
    // The converted wildcard is anchored at both ends, so "*.ts" matches "stream.ts" but not
    // "stream.tsx". Ignoring case lets "*.png" match "LOUD.PNG".
    for (const QString &pattern : inside.split(' ', Qt::SkipEmptyParts))
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                       QRegularExpression::CaseInsensitiveOption);
    return patterns;
}

// An empty pattern list matches no name.
bool matchesAny(const QList<QRegularExpression> &patterns, const QString &name)
{
    return std::any_of(patterns.cbegin(), patterns.cend(),
                       [&](const QRegularExpression &pattern) { return pattern.match(name).hasMatch(); });
}

// The files the Media filter must show, one of every kind, made by the real tools.
QStringList makeEveryKind(const QString &dir)
{
    // Returns the names in the order the files were made, or an empty list as soon as one of them
    // cannot be made, so the caller has a single thing to check.
    QStringList names;
    for (const char *name : {"clip.mp4", "clip.mov", "clip.mkv", "clip.webm", "clip.avi", "clip.mpg", "clip.ts",
                             "clip.mts", "clip.flv", "clip.wmv", "clip.asf"}) {
        if (Fixtures::makeVideo(dir, name, 0.2, {64, 48}, 0).isEmpty())
            return {};
        names << name;
    }
    // "LOUD.PNG" stands among the lower-case names to show that the filter ignores case on real
    // files too.
    for (const char *name : {"photo.png", "LOUD.PNG", "photo.jpg", "pic.webp", "scan.tiff", "old.bmp"}) {
        if (Fixtures::makeImage(dir, name).isEmpty())
            return {};
        names << name;
    }
    if (Fixtures::makeAnimatedGif(dir, "anim.gif").isEmpty() || Fixtures::makeDng(dir, "raw.dng").isEmpty()
        || Fixtures::makePdf(dir, "doc.pdf", 1, false).isEmpty()
        || Fixtures::makeEpub(dir, "book.epub", {{"OEBPS/text.xhtml", "<html/>"}}).isEmpty())
        return {};
    names.append({"anim.gif", "raw.dng", "doc.pdf", "book.epub"});
    // These two are drawn by the convert tool as plain red images of 32 by 24 pixels.
    for (const char *name : {"shot.heic", "pic.avif"}) {
        if (!Fixtures::run(Fixtures::toolPath("convert"), {"-size", "32x24", "xc:red", QDir(dir).filePath(name)}))
            return {};
        names << name;
    }
    if (!Fixtures::writeFile(QDir(dir).filePath("logo.svg"),
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                             "<rect width=\"8\" height=\"8\" fill=\"red\"/></svg>"))
        return {};
    names << "logo.svg";
    return names;
}

} // namespace

// Every name the intake takes passes the panel's Media filter, and no other: walked
// over every extension the MIME database knows.
void TestWidgetCompressDialogs::panelFilterTakesWhatTheIntakeTakes()
{
    // The filter is read from the live panel, which is then closed without a choice. After that no
    // dialog is involved: each name is put to fileType and to the patterns, and the two must
    // agree.
    WidgetCompressDialogs dialogs;
    QStringList nameFilters;
    whenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (dialog)
            nameFilters = dialog->nameFilters();
        modal->close();
    });
    QVERIFY(!dialogs.chooseInputs(CompressDialogs::InputChoice::Files));
    QCOMPARE(nameFilters.size(), 2);
    QVERIFY(nameFilters.first().startsWith("Media files ("));
    const QList<QRegularExpression> patterns = mediaPatterns(nameFilters);

    // Names that must be tried whatever the MIME database of the machine holds, among them one in
    // mixed case and one with a made-up suffix.
    QStringList names {"clip.mkv", "stream.ts", "cam.mts", "Clip.ASF", "anim.anim5"};
    for (const QMimeType &type : QMimeDatabase().allMimeTypes()) {
        // Each suffix is tried in both cases, so a rule that minds case on one side only shows up
        // as a difference.
        for (const QString &suffix : type.suffixes())
            names << "file." + suffix << "FILE." + suffix.toUpper();
    }
    // Disagreements are collected rather than failing at the first, so that one run reports every
    // name concerned.
    QStringList hidden;
    QStringList shownButRefused;
    for (const QString &name : std::as_const(names)) {
        const bool taken = fileType(name).kind() != FileType::Kind::notSupported;
        const bool shown = matchesAny(patterns, name);
        if (taken && !shown)
            hidden << name;
        if (shown && !taken)
            shownButRefused << name;
    }
    QVERIFY2(hidden.isEmpty(), qPrintable("taken but hidden: " + hidden.join(' ')));
    QVERIFY2(shownButRefused.isEmpty(), qPrintable("shown but not taken: " + shownButRefused.join(' ')));
    // Neither everything nor nothing.
    QVERIFY(matchesAny(patterns, "photo.heic"));
    // Agreement alone would also hold if both sides took all names or none, so one name of each
    // sort is pinned down.
    QVERIFY(!matchesAny(patterns, "notes.txt"));
}

// The real panel over a folder of real files of every kind: each is listed, each
// name typed enables Open, and what is opened is what was typed.
void TestWidgetCompressDialogs::panelListsAndOpensEveryKind()
{
    QTemporaryDir dir;
    const QStringList names = makeEveryKind(dir.path());
    QVERIFY(!names.isEmpty());
    // This text and the sound file below lie beside the media but are not in the list of names.
    // The comparison of listed with expected therefore also proves that the filter hides them.
    QVERIFY(Fixtures::writeFile(dir.filePath("notes.txt"), "a few words"));
    QVERIFY(Fixtures::run(
        "ffmpeg",
        {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=duration=0.2", dir.filePath("song.wma")}));

    WidgetCompressDialogs dialogs;
    QStringList listed;
    QStringList notOpenable;
    bool refusesText = false;
    whenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // These object names belong to Qt's own file dialog; a native panel has no such child
        // widgets. Each lookup gives null if the one before it failed.
        auto *view = dialog ? dialog->findChild<QListView *>("listView") : nullptr;
        auto *model = dialog ? qobject_cast<QFileSystemModel *>(view->model()) : nullptr;
        auto *edit = dialog ? dialog->findChild<QLineEdit *>("fileNameEdit") : nullptr;
        auto *buttons = dialog ? dialog->findChild<QDialogButtonBox *>("buttonBox") : nullptr;
        QPushButton *open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        if (!model || !edit || !open) {
            // Closing the panel lets the blocked chooseInputs call return, and the checks after it
            // then fail instead of the test hanging.
            modal->close();
            return;
        }
        dialog->setDirectory(dir.path());
        const auto shownNames = [&] {
            QStringList shown;
            // The index is looked up on each call, because rows are still arriving while the wait
            // below polls this function.
            const QModelIndex root = model->index(dir.path());
            for (int row = 0; row < model->rowCount(root); ++row)
                shown << model->index(row, 0, root).data().toString();
            // Sorted like the expected names, so the order in which the panel lists its files does
            // not matter.
            shown.sort();
            return shown;
        };
        // The folder is read on a thread of the model's own.
        QTest::qWaitFor([&] { return shownNames().size() >= names.size(); }, 20000);
        QTest::qWait(200); // anything more the folder holds has come in by now
        // Taken after the extra wait, so that a file which should be hidden but arrives late is
        // still seen.
        listed = shownNames();
        for (const QString &name : names) {
            edit->clear();
            // Typed key by key, as a user would, so that Open is enabled or disabled by the
            // panel's own reaction to the text.
            QTest::keyClicks(edit, name);
            if (!open->isEnabled())
                notOpenable << name;
        }
        edit->clear();
        QTest::keyClicks(edit, "notes.txt");
        refusesText = !open->isEnabled();
        edit->clear();
        // Names in quotes with spaces between them are read by the panel as several files.
        QTest::keyClicks(edit, "\"clip.asf\" \"shot.heic\" \"LOUD.PNG\"");
        open->click();
        if (dialog->isVisible()) // Open refused the names: the panel is still up
            dialog->reject();
    });
    // Blocks until the function above has opened or rejected the panel, so the captured results
    // are complete from here on.
    const std::optional<QList<QUrl>> chosen = dialogs.chooseInputs(CompressDialogs::InputChoice::Files);

    QStringList expected = names;
    expected.sort();
    // Checked before the answer, so that a missing file is reported by name.
    QVERIFY2(listed == expected, qPrintable("listed: " + listed.join(' ')));
    QVERIFY2(notOpenable.isEmpty(), qPrintable("Open stays disabled for " + notOpenable.join(' ')));
    QVERIFY(refusesText);
    QVERIFY(chosen);
    // The order counts here: the files come back as typed, not sorted as in the listing.
    QCOMPARE(
        *chosen,
        (QList<QUrl> {QUrl::fromLocalFile(dir.filePath("clip.asf")), QUrl::fromLocalFile(dir.filePath("shot.heic")),
                      QUrl::fromLocalFile(dir.filePath("LOUD.PNG"))}));
}

void TestWidgetCompressDialogs::typedNamesOfKindsNotTakenAreHandedOn_data()
{
    QTest::addColumn<QString>("typed");
    // The order expected back: names of kinds that are taken come first, then the others, each
    // group in typed order. So song, photo, notes comes back as photo, song, notes.
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("a text beside a photo") << "\"notes.txt\" \"photo.jpg\"" << QStringList {"photo.jpg", "notes.txt"};
    QTest::newRow("two not taken, one taken")
        << "\"song.wma\" \"photo.jpg\" \"notes.txt\"" << QStringList {"photo.jpg", "song.wma", "notes.txt"};
    QTest::newRow("only taken ones") << "\"photo.jpg\" \"clip.mp4\"" << QStringList {"photo.jpg", "clip.mp4"};
    // A FIFO named like a video is opened as typed, and its run says it is no file.
    QTest::newRow("a FIFO beside a photo") << "\"pipe.mp4\" \"photo.jpg\"" << QStringList {"pipe.mp4", "photo.jpg"};
    QTest::newRow("a FIFO alone") << "pipe.mp4" << QStringList {"pipe.mp4"};
}

// The Media filter hides the files of kinds not taken; typed beside others, they
// come back from the panel so that the window can say they were left out. A FIFO
// typed is opened too, so that the window can say what it is.
void TestWidgetCompressDialogs::typedNamesOfKindsNotTakenAreHandedOn()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, chosen);
    QTemporaryDir dir;
    QVERIFY(!Fixtures::makeImage(dir.path(), "photo.jpg").isEmpty());
    QVERIFY(!Fixtures::makeVideo(dir.path(), "clip.mp4", 0.2, {64, 48}, 0).isEmpty());
    QVERIFY(Fixtures::writeFile(dir.filePath("notes.txt"), "a few words"));
    // The content is plain text, and the file is still expected back among the names left out.
    QVERIFY(Fixtures::writeFile(dir.filePath("song.wma"), "not really a song"));
    // The suffix is that of a video but the entry is a FIFO, so the panel has to cope with a name
    // and a file type that do not go together.
    QVERIFY(Fixtures::makeNonFile(dir.filePath("pipe.mp4"), "fifo"));

    WidgetCompressDialogs dialogs;
    whenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *edit = dialog ? dialog->findChild<QLineEdit *>("fileNameEdit") : nullptr;
        auto *buttons = dialog ? dialog->findChild<QDialogButtonBox *>("buttonBox") : nullptr;
        QPushButton *open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        if (!edit || !open) {
            modal->close();
            return;
        }
        dialog->setDirectory(dir.path());
        // The photo and the video are both of kinds the filter shows, so two rows are enough to
        // wait for. The wait ends after 20 seconds at the latest, and the names are entered either
        // way.
        auto *view = dialog->findChild<QListView *>("listView");
        auto *model = view ? qobject_cast<QFileSystemModel *>(view->model()) : nullptr;
        // The typed names select what the folder listing holds: wait for it.
        QTest::qWaitFor([&] { return model && model->rowCount(model->index(dir.path())) >= 2; }, 20000);
        // Set at once: typed key by key, the name field's completer may take a key under load.
        edit->setText(typed);
        open->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    // A value is required even in the row where the FIFO is the one name typed.
    const std::optional<QList<QUrl>> answer = dialogs.chooseInputs(CompressDialogs::InputChoice::Files);
    QVERIFY(answer);
    QList<QUrl> expected;
    for (const QString &name : chosen)
        expected << QUrl::fromLocalFile(dir.filePath(name));
    // Compares the order as well, which is what shows the names not taken being moved behind the
    // others.
    QCOMPARE(*answer, expected);
}

QTEST_MAIN(TestWidgetCompressDialogs)
#include "tst_widgetcompressdialogs.moc"
