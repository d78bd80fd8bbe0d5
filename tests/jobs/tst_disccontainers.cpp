#include "support/containerroutes.h"
#include "support/privatesessionbus.h"

#include <QTest>

namespace {

const QStringList names {"camcorder.mts", "bluray.m2ts", "broadcast.ts", "vcd.mpg", "dvd.vob"};

} // namespace

// Whole videos in the MPEG containers of camcorders, discs and broadcasts, through "Same as input" and the MP4 route:
// each compresses into a file that plays, in a container that holds what was written, named for that container.
class TestDiscContainers : public QObject, protected ContainerRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSamples(names); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyContainerCompresses_data() { ContainerRoutes::addCompressRows(names); }
    void everyContainerCompresses() { checkCompresses(); }
};

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestDiscContainers)
#include "tst_disccontainers.moc"
