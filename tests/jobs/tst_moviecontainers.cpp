#include "support/containerroutes.h"
#include "support/privatesessionbus.h"

#include <QTest>

namespace {

const QStringList names {"studio.mov", "quicktime.qt", "matroska.mkv", "web.webm", "old.avi", "old.divx"};

} // namespace

// Whole videos in the containers of films (discs and broadcasts have a program of their own), through "Same as input"
// and the MP4 route: each compresses into a file that plays, in a container that holds what was written, named for that
// container.
class TestMovieContainers : public QObject, protected ContainerRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSamples(names); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyContainerCompresses_data() { ContainerRoutes::addCompressRows(names); }
    void everyContainerCompresses() { checkCompresses(); }
};

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestMovieContainers)
#include "tst_moviecontainers.moc"
