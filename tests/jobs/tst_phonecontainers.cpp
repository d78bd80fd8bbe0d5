#include "support/containerroutes.h"
#include "support/privatesessionbus.h"

#include <QTest>

namespace {

const QStringList names {"phone.3gp", "phone.3g2", "player.m4v", "flash.f4v", "plain.mp4"};

} // namespace

// Whole videos in the MPEG-4 containers of phones and players, through "Same as input" and the MP4 route: each
// compresses into a file that plays, in a container that holds what was written, named for that container.
class TestPhoneContainers : public QObject, protected ContainerRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSamples(names); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyContainerCompresses_data() { ContainerRoutes::addCompressRows(names); }
    void everyContainerCompresses() { checkCompresses(); }
};

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestPhoneContainers)
#include "tst_phonecontainers.moc"
