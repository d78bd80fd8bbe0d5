#include "support/privatesessionbus.h"
#include "support/soundroutes.h"

#include <QTest>

// Sound of sixteen channels through the video routes: every layout is written, in a
// layout the output's encoder names, for as long as the input or its trim.
class TestSixteenChannelLayouts : public QObject, protected SoundRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSources(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyLayoutIsWritten_data() { SoundRoutes::addLayoutRows({"hexadecagonal"}); }
    void everyLayoutIsWritten() { checkLayoutIsWritten(); }
};

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestSixteenChannelLayouts)
#include "tst_sixteenchannellayouts.moc"
