#include "support/privatesessionbus.h"
#include "support/soundroutes.h"

#include <QTest>

// The sound tracks of videos in Matroska through the video routes: every one the
// output's container holds is kept, in its order, with its language and title.
class TestMatroskaSoundTracks : public QObject, protected SoundRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSources(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everySoundTrackIsKept_data() { SoundRoutes::addTrackRows({"two.mkv"}); }
    void everySoundTrackIsKept() { checkSoundTracksAreKept(); }
};

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestMatroskaSoundTracks)
#include "tst_matroskasoundtracks.moc"
