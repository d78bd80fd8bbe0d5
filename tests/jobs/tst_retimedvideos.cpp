#include "support/privatesessionbus.h"
#include "support/wholeroutes.h"

#include <QTest>

namespace {

// Transport streams whose clock jumps or wraps, H.264 in MPEG-PS whose packets
// mostly carry no time, and large packets each a whole frame.
const QStringList names {"joined.ts", "wrapped.ts", "untimed.mpg", "intra.mkv"};

} // namespace

// The main queue, with "Remove input files after compressing" on, on whole
// videos whose clock does not run plainly from a first time to a last: each
// compresses to the length a player presents.
class TestRetimedVideos : public QObject, protected WholeRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSamples(names); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void wholeVideosKeepTheirLength_data() { WholeRoutes::addLengthRows(names); }
    void wholeVideosKeepTheirLength() { checkKeepsLength(); }
};

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestRetimedVideos)
#include "tst_retimedvideos.moc"
