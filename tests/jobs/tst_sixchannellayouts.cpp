#include "support/privatesessionbus.h"
#include "support/soundroutes.h"

#include <QTest>

// Sound of six channels, with the surrounds at the back or the sides, through the video routes: every layout is
// written, in a layout the output's encoder names, for as long as the input or its trim.
class TestSixChannelLayouts : public QObject, protected SoundRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSources(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyLayoutIsWritten_data() { SoundRoutes::addLayoutRows({"5.1", "5.1(side)"}); }
    void everyLayoutIsWritten() { checkLayoutIsWritten(); }
};

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestSixChannelLayouts)
#include "tst_sixchannellayouts.moc"
