/*
 * Runs the log viewer against a log file on disk and checks what it shows, copies and clears.
 * Reads and clears are asynchronous, so each test attaches a spy, shows the view and waits for the
 * loaded or cleared signal before it looks at the content. The log file is the state the tests
 * share: writeLog or the running DebugLog fills it, and cleanup removes it after every row.
 */
#include "app/logviewerview.h"

#include "platform/debuglog.h"
#include "support/privatehome.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <QtTest>

// The viewer against the real debug log of the private test home.
class TestLogViewerView : public QObject
{
    Q_OBJECT
private slots:
    // Rows that expect a missing file depend on this removal, as does the copy test, which writes
    // no log and expects the read error.
    void cleanup() { QFile::remove(LogViewerView::logFilePath()); }
    void showsTheFile_data();
    void showsTheFile();
    void copyTakesExactlyTheShownText();
    void clearEmptiesOrCreatesTheFile_data();
    void clearEmptiesOrCreatesTheFile();
    void typingChangesNothing();
    void showsLinesTheProgramWrote();
};

// Creates the folder first, because QFile does not create missing directories. The file is flushed
// and closed when it goes out of scope, before the caller builds a view. A failed QVERIFY here
// returns from this helper, not from the test that called it.
static void writeLog(const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(LogViewerView::logFilePath()).absolutePath());
    QFile file(LogViewerView::logFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Finds a button by its visible text and returns null if none matches. The callers dereference the
// result at once, so the texts they pass must equal the button labels exactly.
static QPushButton *button(LogViewerView &view, const QString &text)
{
    for (QPushButton *b : view.findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void TestLogViewerView::showsTheFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no file") << false << QByteArray() << "Error reading log file: No such file or directory";
    QTest::newRow("empty file") << true << QByteArray() << "No log entries found.";
    QTest::newRow("text") << true << QByteArray("line 1\nläuft ✓\n") << QString::fromUtf8("line 1\nläuft ✓\n");
    // The byte 0xff cannot occur in UTF-8, so the viewer must report the file instead of showing
    // replacement characters.
    QTest::newRow("not UTF-8") << true << QByteArray::fromHex("fffe00") + "bad"
                               << "Error reading log file: The file is not valid UTF-8 text.";
}

void TestLogViewerView::showsTheFile()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    if (exists)
        writeLog(bytes);
    LogViewerView view;
    // The spy is attached before the event loop runs again, so the signal of the first read cannot
    // be missed.
    QSignalSpy loaded(&view, &LogViewerView::loaded);
    // Until the first read is done, Copy and Clear wait.
    QVERIFY(view.isLoading());
    QVERIFY(!button(view, "Copy")->isEnabled());
    QVERIFY(!button(view, "Clear")->isEnabled());
    view.show();
    QTRY_COMPARE(loaded.size(), 1);
    QVERIFY(!view.isLoading());
    QCOMPARE(view.logContent(), shown);
    QCOMPARE(view.findChild<QPlainTextEdit *>()->toPlainText(), shown);
    // The body is never empty, so Copy and Clear are on, error text included.
    QVERIFY(button(view, "Copy")->isEnabled());
    QVERIFY(button(view, "Clear")->isEnabled());
}

void TestLogViewerView::copyTakesExactlyTheShownText()
{
    LogViewerView view;
    QSignalSpy loaded(&view, &LogViewerView::loaded);
    view.show();
    QTRY_COMPARE(loaded.size(), 1);
    // A known old text makes sure the comparison below passes through copyLog and not through
    // something already on the clipboard.
    QApplication::clipboard()->setText("old");
    view.copyLog();
    QCOMPARE(QApplication::clipboard()->text(), QString("Error reading log file: No such file or directory"));
}

void TestLogViewerView::clearEmptiesOrCreatesTheFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("existing file") << true;
    QTest::newRow("missing file") << false;
}

void TestLogViewerView::clearEmptiesOrCreatesTheFile()
{
    QFETCH(bool, exists);
    if (exists)
        writeLog("something\n");
    LogViewerView view;
    QSignalSpy loaded(&view, &LogViewerView::loaded);
    view.show();
    QTRY_COMPARE(loaded.size(), 1);
    // Clearing must leave an empty file in both rows: the existing one is cut to zero bytes, the
    // missing one is created.
    QSignalSpy cleared(&view, &LogViewerView::cleared);
    view.clearLog();
    QTRY_COMPARE(cleared.size(), 1);
    QVERIFY(QFile::exists(LogViewerView::logFilePath()));
    QCOMPARE(QFileInfo(LogViewerView::logFilePath()).size(), 0);
    QCOMPARE(view.logContent(), QString("No log entries found."));
}

void TestLogViewerView::typingChangesNothing()
{
    writeLog("kept\n");
    LogViewerView view;
    QSignalSpy loaded(&view, &LogViewerView::loaded);
    view.show();
    QTRY_COMPARE(loaded.size(), 1);
    auto *text = view.findChild<QPlainTextEdit *>();
    // Both the widget's text and the file are compared afterwards, so neither an edit on screen
    // nor a write to disk goes unnoticed.
    QTest::keyClicks(text, "typed");
    QCOMPARE(text->toPlainText(), QString("kept\n"));
    QFile file(LogViewerView::logFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept\n"));
}

void TestLogViewerView::showsLinesTheProgramWrote()
{
    // What the program says while its log runs is what the window shows.
    DebugLog log;
    QTextStream(stdout) << "Warning: the tools installation stopped: a reason" << Qt::endl;
    QTest::qWait(200); // the log's reader runs on its own thread
    LogViewerView view;
    QSignalSpy loaded(&view, &LogViewerView::loaded);
    view.show();
    QTRY_COMPARE(loaded.size(), 1);
    QVERIFY2(view.logContent().contains("Warning: the tools installation stopped: a reason\n"),
             qPrintable(view.logContent()));
    // After Clear, new lines show up again in the emptied log.
    QSignalSpy cleared(&view, &LogViewerView::cleared);
    view.clearLog();
    QTRY_COMPARE(cleared.size(), 1);
    QTextStream(stdout) << "after clearing" << Qt::endl;
    // The new line reaches the file through the log's reader thread. Loading before the size grows
    // could read a log that is still empty.
    QTRY_VERIFY(QFile(LogViewerView::logFilePath()).size() > 0);
    view.loadLog();
    // The count goes from 1 to 2 through loadLog alone; the clear in between is expected to emit
    // cleared, not loaded.
    QTRY_COMPARE(loaded.size(), 2);
    QVERIFY2(view.logContent().contains("after clearing"), qPrintable(view.logContent()));
    QVERIFY(!view.logContent().contains("a reason"));
}

static PrivateHome privateHome;
QTEST_MAIN(TestLogViewerView)
#include "tst_logviewerview.moc"
