#include "support/containerroutes.h"
#include "support/privatesessionbus.h"

#include <QTest>

namespace {

const QStringList names {"speex.mkv", "speex.flv", "speex.mov", "speex.avi"};

} // namespace

// Whole videos with Speex sound, which states a count of channels without their order (and which AVI times wrongly), in
// every container that holds it, through "Same as input" and the MP4 route: each compresses into a file that plays, in
// a container that holds what was written, named for that container.
class TestSpeexContainers : public QObject, protected ContainerRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSamples(names); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyContainerCompresses_data() { ContainerRoutes::addCompressRows(names); }
    void everyContainerCompresses() { checkCompresses(); }
};

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestSpeexContainers)
#include "tst_speexcontainers.moc"
