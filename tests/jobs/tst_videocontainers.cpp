#include "support/containerroutes.h"
#include "support/fixtures.h"
#include "support/privatesessionbus.h"
#include "support/soundroutes.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

const QStringList names {"theora.ogv", "camera.dv", "flash.flv", "h264.flv", "windows.wmv"};

} // namespace

// Whole videos in the containers of older players and cameras (phones have a program of their own), through "Same as
// input" and the MP4 route: each compresses into a file that plays, in a container that holds what was written, named
// for that container.
class TestVideoContainers : public QObject, protected ContainerRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSamples(names); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyContainerCompresses_data() { ContainerRoutes::addCompressRows(names); }
    void everyContainerCompresses() { checkCompresses(); }
    void movedOutputsTakeFreeNames();
};

// Two inputs whose outputs both go into MP4 and a file that already has the
// first name: each output gets a name of its own, and the file is left alone.
void TestVideoContainers::movedOutputsTakeFreeNames()
{
    const QString ogv = input("theora.ogv");
    const QString dv = QFileInfo(ogv).dir().filePath("theora.dv");
    QVERIFY(QFile::copy(m_sources.filePath("camera.dv"), dv));
    const QString taken = QFileInfo(ogv).dir().filePath("theora.mp4");
    QVERIFY(Fixtures::writeFile(taken, "not a video"));
    const JobPtr first = job(ogv, OutputType(OutputType::Video {}));
    const JobPtr second = job(dv, OutputType(OutputType::Video {}));
    m_manager->setJobs({first, second});
    QVERIFY(runToEnd());

    const QString folder = QFileInfo(ogv).path() + '/';
    QCOMPARE(first->outputFileURL().toLocalFile(), folder + "theora 1.mp4");
    QCOMPARE(second->outputFileURL().toLocalFile(), folder + "theora 2.mp4");
    for (const JobPtr &j : {first, second}) {
        QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
        QCOMPARE(SoundRoutes::decodingComplaints(j->outputFileURL().toLocalFile()), QString());
    }
    QCOMPARE(Fixtures::readFile(taken), QByteArray("not a video"));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestVideoContainers)
#include "tst_videocontainers.moc"
