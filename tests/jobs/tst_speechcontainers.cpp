#include "support/containersounds.h"

#include <QTemporaryDir>
#include <QTest>

// Sound of every speech coder, ADPCM and DFPWM this ffmpeg both makes and reads, in
// every container the video routes write: each is copied where the muxer writes
// it, else encoded with the container's sound encoder, and the files are really written.
class TestSpeechContainers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void everySoundFitsEveryContainer_data() { ContainerSounds::addRows(ContainerSounds::Family::speech); }
    void everySoundFitsEveryContainer() { ContainerSounds::checkFits(m_dir.path()); }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSpeechContainers)
#include "tst_speechcontainers.moc"
