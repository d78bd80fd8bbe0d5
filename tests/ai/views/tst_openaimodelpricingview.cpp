/*
 * Checks the model pricing table from the outside, through its grid layout, palettes and change
 * signal. The helpers turn a model into its index in AIRenaming::allOpenAIModels() and that index
 * into a grid row, so the tests depend on the view laying out its rows in that same order. The
 * first two tests compare price texts under different locales, the third looks at the check mark
 * and row tints, and the last sends mouse clicks and counts the signals.
 */
#include "ai/views/openaimodelpricingview.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// Lets the enum travel in a QVariant, which the data column and the value() call on the recorded
// signal argument both need.
Q_DECLARE_METATYPE(OpenAIModel)

namespace {

// The texts of one grid row (header row 0, divider row 1, models from row 2).
QStringList rowTexts(OpenAIModelPricingView &view, int position)
{
    // findChild searches the whole widget tree, so the view must hold no second grid that could be
    // found instead.
    auto *grid = view.findChild<QGridLayout *>();
    QStringList texts;
    for (int column = 0; column < 4; ++column) {
        QWidget *cell = grid->itemAtPosition(position + 2, column)->widget();
        // A cell is either a label itself or a container of labels. In the model cell the first
        // label is the name and the second the check mark.
        if (auto *label = qobject_cast<QLabel *>(cell))
            texts << label->text();
        else
            texts << cell->findChildren<QLabel *>().first()->text();
    }
    return texts;
}

QWidget *cellAt(OpenAIModelPricingView &view, int position, int column)
{
    return view.findChild<QGridLayout *>()->itemAtPosition(position + 2, column)->widget();
}

int modelPosition(OpenAIModel model)
{
    // indexOf gives -1 for a model missing from the list, which the helpers would turn into row 1,
    // the divider.
    return int(AIRenaming::allOpenAIModels().indexOf(model));
}

} // namespace

class TestOpenAIModelPricingView : public QObject
{
    Q_OBJECT
private slots:
    void amountsInUSEnglish_data();
    void amountsInUSEnglish();
    void amountsFollowTheLocale();
    void chosenRowIsMarkedAndRowsAreTinted();
    void clickOnAnyCellChoosesTheRow();
};

void TestOpenAIModelPricingView::amountsInUSEnglish_data()
{
    QTest::addColumn<OpenAIModel>("model");
    QTest::addColumn<QStringList>("texts");
    // The last amount is not held to two decimals: $11.58 stands beside $2.316 and $0.051.
    QTest::newRow("nano") << OpenAIModel::gpt5Nano << QStringList {"GPT-5 Nano", "$0.05", "$0.40", "$0.044"};
    QTest::newRow("astra") << OpenAIModel::gpt6Astra << QStringList {"GPT-6 Astra", "$10.00", "$50.00", "$11.58"};
    QTest::newRow("sol") << OpenAIModel::gpt61Sol << QStringList {"GPT-6.1 Sol", "$2.00", "$10.00", "$2.316"};
    QTest::newRow("luna") << OpenAIModel::gpt6Luna << QStringList {"GPT-6 Luna", "$0.10", "$0.50", "$0.051"};
    QTest::newRow("gpt-5.2") << OpenAIModel::gpt52 << QStringList {"GPT-5.2", "$1.75", "$14.00", "$0.994"};
}

void TestOpenAIModelPricingView::amountsInUSEnglish()
{
    QFETCH(OpenAIModel, model);
    QFETCH(QStringList, texts);
    OpenAIModelPricingView view(OpenAIModel::gpt5Nano);
    view.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(rowTexts(view, modelPosition(model)), texts);
    QCOMPARE(view.width(), 460);
}

void TestOpenAIModelPricingView::amountsFollowTheLocale()
{
    OpenAIModelPricingView view(OpenAIModel::gpt5Nano);
    // US English comes first so that the German locale is a change on a view already set up, and
    // the labels must be rewritten.
    view.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    view.setLocale(QLocale(QLocale::German, QLocale::Germany));
    const QStringList texts = rowTexts(view, modelPosition(OpenAIModel::gpt6Astra));
    // German writes a decimal comma, and the dollar must still say which currency it is.
    QVERIFY2(texts[1].contains("10,00") && texts[1].contains("US$"), qPrintable(texts[1]));
    QVERIFY2(texts[3].contains("11,58"), qPrintable(texts[3]));
}

void TestOpenAIModelPricingView::chosenRowIsMarkedAndRowsAreTinted()
{
    OpenAIModelPricingView view(OpenAIModel::gpt5Nano);
    view.resize(view.sizeHint());
    view.show();
    const int nano = modelPosition(OpenAIModel::gpt5Nano);
    const int modelColumnWidth = cellAt(view, 0, 0)->width();
    for (int position = 0; position < 8; ++position) {
        QWidget *modelCell = cellAt(view, position, 0);
        auto *check = modelCell->findChildren<QLabel *>().at(1);
        QCOMPARE(check->text(), QString("✓"));
        // Each row carries the check mark as text. Only the alpha of its colour tells the chosen
        // row from the others.
        QCOMPARE(check->palette().color(QPalette::WindowText).alpha() > 0, position == nano);
        const QColor background = cellAt(view, position, 2)->palette().color(QPalette::Window);
        // 255 times 0.18 is 45.9 and rounds to 46. The chosen row is tested first because its
        // accent replaces the faint tint of even positions; odd positions stay fully transparent.
        if (position == nano)
            QCOMPARE(background.alpha(), qRound(255 * 0.18)); // the accent at 18%
        else if (position % 2 == 0)
            QVERIFY2(background.alpha() > 0 && background.alpha() < 20, qPrintable(QString::number(position)));
        else
            QCOMPARE(background.alpha(), 0);
    }
    view.setSelectedModel(OpenAIModel::gpt6Luna);
    QCoreApplication::processEvents();
    QCOMPARE(cellAt(view, 0, 0)->width(), modelColumnWidth); // marks keep their room
    QVERIFY(cellAt(view, nano, 0)->findChildren<QLabel *>().at(1)->palette().color(QPalette::WindowText).alpha() == 0);
}

void TestOpenAIModelPricingView::clickOnAnyCellChoosesTheRow()
{
    OpenAIModelPricingView view(OpenAIModel::gpt5Nano);
    view.show();
    QSignalSpy chosen(&view, &OpenAIModelPricingView::selectedModelChanged);
    const int gpt52 = modelPosition(OpenAIModel::gpt52);
    QTest::mouseClick(cellAt(view, gpt52, 1), Qt::LeftButton); // its input price
    QCOMPARE(view.selectedModel(), OpenAIModel::gpt52);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().value<OpenAIModel>(), OpenAIModel::gpt52);
    // The empty part of the model cell counts too.
    QWidget *modelCell = cellAt(view, 0, 0);
    // Position 0 holds gpt6Luna, so this click, three pixels inside the right edge, must move the
    // choice away from gpt52.
    QTest::mouseClick(modelCell, Qt::LeftButton, {}, QPoint(modelCell->width() - 3, modelCell->height() / 2));
    QCOMPARE(view.selectedModel(), OpenAIModel::gpt6Luna);
    // Choosing the chosen row again announces nothing.
    QTest::mouseClick(cellAt(view, 0, 3), Qt::LeftButton);
    // The two changes were to gpt52 and to gpt6Luna; the third click leaves the count there.
    QCOMPARE(chosen.count(), 2);
}

QTEST_MAIN(TestOpenAIModelPricingView)
#include "tst_openaimodelpricingview.moc"
