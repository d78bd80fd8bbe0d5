#include "ui/main/widgetcompressdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestWidgetCompressDialogs : public QObject
{
    Q_OBJECT
private slots:
    void alertAnswersWithTheButtonPressed_data();
    void alertAnswersWithTheButtonPressed();
    void cancelledPanelsAnswerNothing();

private:
    // Runs `act` on the first modal widget once it shows.
    static void whenModalShows(const std::function<void(QWidget *)> &act);
};

void TestWidgetCompressDialogs::whenModalShows(const std::function<void(QWidget *)> &act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

void TestWidgetCompressDialogs::alertAnswersWithTheButtonPressed_data()
{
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
        shownText = box->text() + '|' + box->informativeText();
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *button : buttons) {
            if (button->text() == (pressed == 0 ? "Open Guide" : "Cancel"))
                button->click();
        }
    });
    const int answer = dialogs.showAlert(
        {CompressDialogs::AlertStyle::Warning, "Ghostscript is not installed", "Guide text", {"Open Guide", "Cancel"}});
    QCOMPARE(answer, pressed);
    QCOMPARE(shownText, QString("Ghostscript is not installed|Guide text"));
}

void TestWidgetCompressDialogs::cancelledPanelsAnswerNothing()
{
    WidgetCompressDialogs dialogs;
    whenModalShows([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    QVERIFY(!dialogs.chooseFolder("Choose where to create the mirrored folder", true));
    whenModalShows([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    QVERIFY(!dialogs.chooseInputs(CompressDialogs::InputChoice::Files));
}

QTEST_MAIN(TestWidgetCompressDialogs)
#include "tst_widgetcompressdialogs.moc"
