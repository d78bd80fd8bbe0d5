#include "support/containerroutes.h"
#include "support/fixtures.h"
#include "support/privatesessionbus.h"
#include "support/soundroutes.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

const QStringList names {"lossless.ogv", "lossless.wmv", "opus.mp4", "dts.avi", "eac3.avi", "vp9.webm"};

} // namespace

// Whole videos in containers with sound their muxer refuses or times wrongly (Speex has a program of its own), through
// "Same as input" and the MP4 route: each compresses into a file that plays, in a container that holds what was
// written, named for that container.
class TestSoundContainers : public QObject, protected ContainerRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSamples(names); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyContainerCompresses_data() { ContainerRoutes::addCompressRows(names); }
    void everyContainerCompresses() { checkCompresses(); }
};

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestSoundContainers)
#include "tst_soundcontainers.moc"
