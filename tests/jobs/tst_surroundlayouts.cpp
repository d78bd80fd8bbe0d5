#include "support/privatesessionbus.h"
#include "support/soundroutes.h"

#include <QTest>

// Sound of four and five channels through the video routes: every layout is written, in a
// layout the output's encoder names, for as long as the input or its trim.
class TestSurroundLayouts : public QObject, protected SoundRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSources(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyLayoutIsWritten_data() { SoundRoutes::addLayoutRows({"quad", "5.0", "5.0(side)"}); }
    void everyLayoutIsWritten() { checkLayoutIsWritten(); }
};

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestSurroundLayouts)
#include "tst_surroundlayouts.moc"
