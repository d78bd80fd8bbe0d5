// The feedback window's board, cards and form, offscreen, against a real
// PostgreSQL database behind the PostgREST subset.

#include "app/appwindow.h"
#include "app/nicebutton.h"
#include "app/vantaflowapp.h"
#include "feedback/feedbackbackendclient.h"
#include "feedback/feedbackboardmodel.h"
#include "feedback/feedbacksettings.h"
#include "feedback/views/busyindicator.h"
#include "feedback/views/feedbackboardview.h"
#include "feedback/views/feedbackrowview.h"
#include "feedback/views/newfeedbackview.h"
#include "feedback/views/upvotebutton.h"
#include "platform/defaults.h"
#include "support/feedbackbackendfixture.h"
#include "support/privatehome.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Drives the board, the request form and the shell window through clicks and property reads, then
// compares what the widgets show with what the backend holds. One backend is started for the whole
// run, while init() empties it and supplies a new Defaults before a test function, or a data row
// of one, runs. Board tests add rows, call board() for a shown view, wait with QTRY_ macros until
// the asynchronous load lands, and find cards by their text. State that must appear at once is
// checked straight after a click, before the event loop can deliver a reply. Form tests build
// NewFeedbackView directly, and the failure test swaps the database for a canned HTTP reply. The
// shell test takes its configuration from the shared Defaults instead of the per-test one.
class TestFeedbackBoardView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void cardsStandInTwoColumnsInTheirOrder();
    void backendTextIsShownAsPlainText();
    void cardShowsStatusResponseAndVoteState();
    void upvoteFromTheCardReachesTheDatabase();
    void loadingThenErrorWithTryAgain();
    void refreshCoversTheList();
    void formCountsWords_data();
    void formCountsWords();
    void submittedRequestShowsAsUpvoted();
    void failedSubmissionShowsTheFirst300Characters();
    void shellWindowShowsTheBoard();

private:
    // The caller owns the view, while the client and Defaults it is built on stay with the test
    // object. A second call destroys the previous client, so a view from an earlier call must be
    // gone by then. Passing another key gives a board whose requests are refused.
    std::unique_ptr<FeedbackBoardView> board(const QString &key = FeedbackBackendFixture::apiKey)
    {
        m_client = std::make_unique<FeedbackBackendClient>(m_backend.projectUrl(), key);
        auto view = std::make_unique<FeedbackBoardView>(*m_client, *m_defaults);
        view->resize(800, 620);
        view->show();
        return view;
    }
    static QStringList contents(const QList<FeedbackRowView *> &cards)
    {
        QStringList texts;
        for (FeedbackRowView *card : cards)
            texts << card->contentLabel()->text();
        return texts;
    }
    // Matches the whole label text, column 0 first, and returns nullptr when there is no such
    // card. That makes it usable as a QTRY_VERIFY condition while the list is still loading. With
    // duplicate texts the first match wins.
    FeedbackRowView *card(FeedbackBoardView &view, const QString &content)
    {
        for (int c : {0, 1}) {
            for (FeedbackRowView *card : view.column(c)) {
                if (card->contentLabel()->text() == content)
                    return card;
            }
        }
        return nullptr;
    }

    // Members are destroyed in reverse order: the client goes before the backend it talks to, and
    // Defaults before the temporary directory that holds its file. Keep this order when adding
    // members.
    FeedbackBackendFixture m_backend;
    QTemporaryDir m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<FeedbackBackendClient> m_client;
};

void TestFeedbackBoardView::initTestCase()
{
    QString error;
    // A failure here makes Qt Test skip the test functions, so a backend that cannot start is
    // reported once, with its own error text.
    QVERIFY2(m_backend.start(&error), qPrintable(error));
}

void TestFeedbackBoardView::init()
{
    m_backend.clear();
    // Some tests leave a read delay of 400 behind, which would otherwise slow the tests after
    // them.
    m_backend.rest().setReadDelay(0);
    // The file is named after the running test function, so votes remembered by one test do not
    // show up in another. Rows of a data-driven test share one file, because the function name
    // stays the same.
    m_defaults = std::make_unique<Defaults>(m_dir.filePath(QString("%1.conf").arg(QTest::currentTestFunction())));
}

void TestFeedbackBoardView::cardsStandInTwoColumnsInTheirOrder()
{
    m_backend.addRow("Shipped", 9, "done", "2026-12-01 10:00:00+00");
    m_backend.addRow("Pending three", 3, "pending", "2026-12-02 10:00:00+00");
    m_backend.addRow("Rejected one", 1, "rejected", "2026-12-03 10:00:00+00");
    m_backend.addRow("Older two", 2, "accepted", "2026-12-04 10:00:00.5+00");
    m_backend.addRow("Newer two", 2, "inprogress", "2026-12-05 10:00:00.123456+00");
    auto view = board();
    QTRY_COMPARE(view->page(), FeedbackBoardView::Page::list);
    QTRY_COMPARE(view->column(0).size() + view->column(1).size(), 5);
    // Cards are dealt out alternately, so the sorted list reads across the columns: Pending three
    // (3 votes), Newer two (2), Older two (2), Rejected one (1), Shipped. Higher counts come first
    // and the newer request wins the tie at 2. Shipped comes last despite its 9 votes because it
    // is done. Positions 0, 2 and 4 land in column 0, positions 1 and 3 in column 1.
    QCOMPARE(contents(view->column(0)), (QStringList {"Pending three", "Older two", "Shipped"}));
    QCOMPARE(contents(view->column(1)), (QStringList {"Newer two", "Rejected one"}));
}

void TestFeedbackBoardView::backendTextIsShownAsPlainText()
{
    m_backend.addRow("<b>x</b>", 1, "pending", "now()", "<i>never</i> <a href='http://example.org'>link</a>");
    auto view = board();
    QTRY_VERIFY(card(*view, "<b>x</b>"));
    FeedbackRowView *shown = card(*view, "<b>x</b>");
    // QLabel::text() returns the string as it was set, tags included, even when the label renders
    // it as rich text. Comparing text alone would therefore prove nothing, so the format is
    // checked too.
    QCOMPARE(shown->contentLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(shown->responseLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(shown->responseLabel()->text(), QString("<i>never</i> <a href='http://example.org'>link</a>"));
}

void TestFeedbackBoardView::cardShowsStatusResponseAndVoteState()
{
    m_backend.addRow("Blank response", 2, "testflight", "now()", " \n\t\n");
    m_backend.addRow("Padded response", 2, "Done", "now()", "\n\nThanks, planned.\n ");
    m_backend.addRow("Finished", 7, "done", "now()");
    auto view = board();
    QTRY_VERIFY(card(*view, "Finished"));

    FeedbackRowView *blank = card(*view, "Blank response");
    // The response consists of blanks only, so it counts as no response. isHidden() asks about the
    // block's own state, whereas isVisible() would also depend on its parents.
    QVERIFY(blank->responseBlock()->isHidden());
    QCOMPARE(blank->statusBadge()->text(), QString("Testflight"));
    QVERIFY(blank->upvoteButton()->isEnabled());

    FeedbackRowView *padded = card(*view, "Padded response");
    QVERIFY(!padded->responseBlock()->isHidden());
    QCOMPARE(padded->responseLabel()->text(), QString("Thanks, planned."));
    // Status matching is case-sensitive: "Done" is not "done", so the card gets the fallback badge
    // and does not close voting.
    QCOMPARE(padded->statusBadge()->text(), QString("Unknown"));
    QVERIFY(padded->upvoteButton()->isEnabled()); // unknown states stay open

    FeedbackRowView *done = card(*view, "Finished");
    QVERIFY(!done->upvoteButton()->isEnabled());
    QCOMPARE(done->upvoteButton()->upvotes(), qint64(7));
    // Not voted, closed: the secondary colour on the lighter grey.
    QVERIFY(done->upvoteButton()->labelColor().alphaF() < 1.0);
    // Both wordings pass, because a row stamped with the current time can fall on either side of
    // the moment the card is drawn.
    QVERIFY(done->timeLabel()->text().endsWith("ago") || done->timeLabel()->text().startsWith("in "));
}

void TestFeedbackBoardView::upvoteFromTheCardReachesTheDatabase()
{
    const QString id = m_backend.addRow("Vote for me", 4, "pending");
    auto view = board();
    QTRY_VERIFY(card(*view, "Vote for me"));
    UpvoteButton *button = card(*view, "Vote for me")->upvoteButton();
    // The spy has to exist before the click, or it could miss the signal. The checks after the
    // click do not run the event loop, so the reply cannot overtake them.
    QSignalSpy finished(view->model(), &FeedbackBoardModel::upvoteFinished);
    button->click();
    // In flight: spinner, and no second press.
    QVERIFY(card(*view, "Vote for me")->upvoteButton()->isUpvoting());
    QVERIFY(!card(*view, "Vote for me")->upvoteButton()->isEnabled());
    QVERIFY(finished.wait(30000));
    // The card is looked up again instead of reusing the earlier pointer, so the test does not
    // rely on the same widget surviving the model's update.
    UpvoteButton *after = card(*view, "Vote for me")->upvoteButton();
    QCOMPARE(after->upvotes(), qint64(5));
    QVERIFY(after->isUpvoted());
    QVERIFY(after->isEnabled());
    // The count on the card could be raised locally, so the stored row is read as well: 4 becomes
    // 5 in both places.
    QCOMPARE(m_backend.upvotes(id), qint64(5));
    QCOMPARE(after->toolTip(), QString("Remove your upvote"));
}

void TestFeedbackBoardView::loadingThenErrorWithTryAgain()
{
    m_backend.rest().setReadDelay(400);
    auto view = board("sb_publishable_not_this_one");
    QCOMPARE(view->page(), FeedbackBoardView::Page::loading);
    QVERIFY(view->findChild<QLabel *>()); // the page's label
    bool loadingText = false;
    // The view holds several labels, and those of other pages exist while hidden, so text and
    // visibility must match on the same label.
    for (QLabel *label : view->findChildren<QLabel *>())
        loadingText = loadingText || (label->text() == "Loading requests..." && label->isVisible());
    QVERIFY(loadingText);
    QTRY_COMPARE(view->page(), FeedbackBoardView::Page::error);
    QCOMPARE(view->errorLabel()->text(), QString("Invalid API key"));
    QCOMPARE(view->errorLabel()->textFormat(), Qt::PlainText);
    QVERIFY(view->tryAgainButton()->isVisible());
    static_cast<QPushButton *>(view->tryAgainButton())->click();
    // The page changes within the click itself, before a reply can arrive. The same bad key then
    // leads back to the error page, which shows that a retry really ran.
    QCOMPARE(view->page(), FeedbackBoardView::Page::loading);
    QTRY_COMPARE(view->page(), FeedbackBoardView::Page::error);
}

void TestFeedbackBoardView::refreshCoversTheList()
{
    m_backend.addRow("First", 1, "pending");
    auto view = board();
    QTRY_COMPARE(view->column(0).size(), 1);
    m_backend.addRow("Second", 5, "pending");
    // Set only after the first load is done, so that just the refresh is slow and the overlay
    // stays up long enough to be seen.
    m_backend.rest().setReadDelay(400);
    view->refreshButton()->click();
    QVERIFY(view->refreshOverlay()->isVisible());
    QCOMPARE(view->page(), FeedbackBoardView::Page::list);
    QTRY_VERIFY(!view->refreshOverlay()->isVisible());
    // Second has 5 votes against 1, so it takes the first place and pushes First over to column 1.
    QCOMPARE(contents(view->column(0)), QStringList {"Second"});
    QCOMPARE(contents(view->column(1)), QStringList {"First"});
}

// Words are runs of text between spaces, tabs or newlines, and a run of blanks counts as one
// separator. The rows sit around the limit: 3 and 4 words give a counting hint and a disabled
// button, 5 enable it. Text made only of blanks behaves like an empty field, with no (0/5) hint.
void TestFeedbackBoardView::formCountsWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint"); // empty: no visible hint
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("three words") << "one two three"
                                 << "Please write at least 5 words (3/5)" << false;
    QTest::newRow("four words") << "  one\ttwo\nthree four "
                                << "Please write at least 5 words (4/5)" << false;
    QTest::newRow("five words, many blanks") << "\n\n  one   two\t\tthree\n\nfour five  \n\n"
                                             << "" << true;
    QTest::newRow("only blanks") << "   \n\n  "
                                 << "" << false;
}

void TestFeedbackBoardView::formCountsWords()
{
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    m_client = std::make_unique<FeedbackBackendClient>(m_backend.projectUrl(), FeedbackBackendFixture::apiKey);
    NewFeedbackView form(*m_client, *m_defaults, {});
    form.show();
    form.editor()->setPlainText(text);
    QCOMPARE(form.submitButton()->isEnabled(), enabled);
    // The hint is made invisible by a fully transparent text colour, not by hiding the label, so
    // isVisible() could not tell the two states apart.
    const bool hintVisible = form.hintLabel()->palette().color(QPalette::WindowText).alpha() > 0;
    QCOMPARE(hintVisible, !hint.isEmpty());
    if (!hint.isEmpty())
        QCOMPARE(form.hintLabel()->text(), hint);
    else
        QCOMPARE(form.hintLabel()->text(), QString("Please write at least 5 words")); // keeps the line's height
}

void TestFeedbackBoardView::submittedRequestShowsAsUpvoted()
{
    auto view = board();
    // The database is empty here: a load that returns no rows still ends on the list page, not on
    // the error page.
    QTRY_COMPARE(view->page(), FeedbackBoardView::Page::list);
    view->addButton()->click();
    NewFeedbackView *form = view->addSheet();
    QVERIFY(form && form->isVisible());
    form->editor()->setPlainText("\n  Please add a queue for PDF files  \n");
    form->submitButton()->click();
    // These states are set synchronously by the click. They must be checked before the next wait,
    // since the reply ends them.
    QVERIFY(form->isSubmitting());
    QCOMPARE(form->submitButton()->accessibleName(), QString("Submitting..."));
    QVERIFY(form->submitSpinner()->isVisible());
    QVERIFY(!form->editor()->isEnabled());
    QTRY_VERIFY(form->alert());
    QCOMPARE(form->alert()->windowTitle() + form->alert()->text(),
             QString("Request Submitted!Thank you for your feedback! Your feature request has been submitted and will "
                     "be reviewed."));
    QCOMPARE(m_backend.rowCount(), qint64(1));
    // In SQL, joining NULL with || makes the whole result NULL, so getting a string back also
    // proves that user_email is stored as an empty string. The text has lost its surrounding
    // blanks, and the row starts with 1 upvote.
    QCOMPARE(m_backend.database().exec("SELECT content || '|' || user_email || '|' || upvotes FROM feedback_board"),
             std::optional<QString>("Please add a queue for PDF files||1"));
    form->alert()->button(QMessageBox::Ok)->click();
    // Confirming the message also closes the form, after which addSheet() returns null.
    QTRY_VERIFY(!view->addSheet());
    // The board reloads and shows the new request as this user's vote.
    QTRY_VERIFY(card(*view, "Please add a queue for PDF files"));
    UpvoteButton *button = card(*view, "Please add a queue for PDF files")->upvoteButton();
    QVERIFY(button->isUpvoted());
    QCOMPARE(button->upvotes(), qint64(1));
}

void TestFeedbackBoardView::failedSubmissionShowsTheFirst300Characters()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    const QString thumb = QString::fromUtf8("👍🏽"); // two code points, four UTF-16 units, one character
    // 250 + 1 + 40 makes 291 visible characters, which exceeds the limit once the prefix is added.
    // The emoji sits before the cut so that counting UTF-16 units would give a different result:
    // it would use up 4 places and leave room for only two of the f's instead of five.
    const QString message = QString(250, QChar('e')) + thumb + QString(40, QChar('f'));
    // A fixed reply in the shape of a PostgREST error gives full control over the message length,
    // which a real constraint failure would not.
    server.route("POST", "/rest/v1/feedback_board",
                 LoopbackHttpServer::Reply {400,
                                            QJsonDocument(QJsonObject {{"code", "23514"},
                                                                       {"details", QJsonValue()},
                                                                       {"hint", QJsonValue()},
                                                                       {"message", message}})
                                                .toJson()});
    FeedbackBackendClient client(server.baseUrl(), "key");
    NewFeedbackView form(client, *m_defaults, {});
    form.show();
    form.editor()->setPlainText("one two three four five");
    form.submitButton()->click();
    QTRY_VERIFY(form.alert());
    QCOMPARE(form.alert()->windowTitle(), QString("Error"));
    QCOMPARE(form.alert()->textFormat(), Qt::PlainText);
    // 44 characters of prefix, then 256 of the message: the emoji with its skin tone counts as one.
    QCOMPARE(form.alert()->text(),
             "Failed to submit request. Please try again.\n" + QString(250, QChar('e')) + thumb + "fffff");
    form.alert()->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!form.alert());
    // After a failure the typed text stays and the button is enabled again, so the user can retry
    // without retyping.
    QCOMPARE(form.editor()->toPlainText(), QString("one two three four five"));
    QVERIFY(form.submitButton()->isEnabled());
    // The list of remembered votes is still empty: a request that was not stored must not count as
    // upvoted.
    QCOMPARE(FeedbackSettings::upvotedRequests.value(*m_defaults), QString("[]"));
}

void TestFeedbackBoardView::shellWindowShowsTheBoard()
{
    m_backend.addRow("Seen through the shell", 2, "accepted");
    Defaults &shared = Defaults::shared();
    // Points the update feed at a loopback port with no listener, so a fetch of it fails locally
    // and does not leave the machine.
    shared.setValue("updateFeedURL", QString("http://127.0.0.1:%1/feed.json").arg(LoopbackHttpServer::closedPort()));
    FeedbackSettings::feedbackProjectURL.setValue(shared, m_backend.projectUrl().toString());
    FeedbackSettings::feedbackPublishableKey.setValue(shared, QString(FeedbackBackendFixture::apiKey));
    // The content has to be registered before openWindow(), which can then build the board for
    // this window id. The settings above are written first for the same reason, as the test passes
    // no client or Defaults itself.
    FeedbackBoardView::registerWindowContent();
    VantaflowApp app;
    AppWindow *window = app.openWindow(VantaflowApp::feedbackBoardId);
    QVERIFY(window);
    auto *view = qobject_cast<FeedbackBoardView *>(window->content());
    QVERIFY(view);
    QCOMPARE(view->width(), 800);
    QTRY_COMPARE(contents(view->column(0)), QStringList {"Seen through the shell"});
    // The toolbar sits in the window's own title strip.
    QVERIFY(view->refreshButton()->isVisible());
    // Visible but not a descendant of the view: the button has been moved out of the board's own
    // widget tree.
    QVERIFY(!view->isAncestorOf(view->refreshButton()));
}

// A static object is constructed before main() runs, so it is in place before the application
// object is created and before Defaults::shared() is first used in the test above.
static PrivateHome privateHome;
QTEST_MAIN(TestFeedbackBoardView)
#include "tst_feedbackboardview.moc"
