#include "support/containersounds.h"

#include <QTemporaryDir>
#include <QTest>

// PCM sound of 24 to 64 bits, whole numbers and floating point, in every container
// the video routes write: each is copied where the muxer writes it, else encoded
// with the container's sound encoder, and the files are really written.
class TestWidePcmContainers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void everySoundFitsEveryContainer_data() { ContainerSounds::addRows(ContainerSounds::Family::widePcm); }
    void everySoundFitsEveryContainer() { ContainerSounds::checkFits(m_dir.path()); }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestWidePcmContainers)
#include "tst_widepcmcontainers.moc"
