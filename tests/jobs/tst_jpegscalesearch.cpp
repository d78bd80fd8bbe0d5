#include "jobs/jpegscalesearch.h"

#include <QSet>
#include <QTest>

// Sizes by JPEG scale 2...31 as ffmpeg wrote them for wallpapers of Debian's
// gnome-backgrounds: a wood photo, whose size falls evenly; a flat drawing,
// whose size drops steeply up to scale 4 and hardly moves after it; a pixel
// mosaic, whose size rises again by 30 bytes at the last scale; a symbol
// pattern, whose size falls in uneven steps; a 640-pixel-wide copy of a photo;
// and a 640-pixel-wide dark wallpaper that every scale writes in 2606 or 2609 bytes.
static const QList<qint64> kWood {1621909, 1332553, 953045, 897743, 805674, 681186, 657888, 600825, 541766, 525470,
                                  491179,  461323,  448294, 429917, 413306, 404101, 394402, 383923, 376729, 370737,
                                  365328,  359523,  354640, 351155, 346694, 342743, 340852, 337465, 333582, 332299};
static const QList<qint64> kDrawing {647748, 488013, 196006, 177644, 171700, 162374, 161159, 159539, 156288, 155750,
                                     155206, 153647, 153024, 152805, 152281, 151562, 151440, 151142, 150634, 150570,
                                     150469, 150079, 150016, 149930, 149688, 149632, 149594, 149424, 149364, 149357};
static const QList<qint64> kMosaic {3499241, 2799561, 1876835, 1766656, 1621134, 1411211, 1346440, 1194938,
                                    1067400, 1045296, 964529,  934546,  907459,  836536,  807216,  785596,
                                    693653,  663450,  631979,  581985,  555211,  531281,  494623,  468463,
                                    444664,  426918,  422144,  391762,  370550,  370580};
static const QList<qint64> kSymbols {611900, 495218, 327409, 312078, 286534, 245805, 236066, 223396, 208877, 204616,
                                     199834, 193069, 187297, 184899, 181113, 174510, 172783, 170955, 167914, 167852,
                                     167134, 164689, 164519, 164076, 161953, 161701, 161488, 160002, 159464, 159445};
static const QList<qint64> kSmallPhoto {175360, 147932, 113275, 106482, 97411, 84132, 80565, 75028, 67437, 65537,
                                        60752,  56653,  55133,  52164,  49346, 48128, 45763, 44101, 42730, 41117,
                                        40064,  38884,  37376,  36649,  35613, 34431, 33850, 32975, 31828, 31420};
static const QList<qint64> kDark {2609, 2609, 2609, 2606, 2606, 2606, 2606, 2606, 2606, 2606,
                                  2606, 2606, 2606, 2606, 2606, 2606, 2606, 2606, 2606, 2606,
                                  2606, 2606, 2606, 2606, 2606, 2606, 2606, 2606, 2606, 2606};

class TestJPEGScaleSearch : public QObject
{
    Q_OBJECT

private slots:
    void findsTheBestFittingScaleForEveryTarget_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::newRow("photo") << kWood;
        QTest::newRow("drawing") << kDrawing;
        QTest::newRow("mosaic") << kMosaic;
        QTest::newRow("symbols") << kSymbols;
        QTest::newRow("small photo") << kSmallPhoto;
        QTest::newRow("dark") << kDark;
    }

    // Every target between two neighbouring sizes, and past both ends: the answer
    // fits and the scale before it does not (on sizes that only fall, what trying
    // every scale gives), no scale is encoded twice and no search runs long.
    void findsTheBestFittingScaleForEveryTarget()
    {
        QFETCH(QList<qint64>, sizes);
        auto sizeAt = [&](int scale) { return sizes.at(scale - JPEGScaleSearch::kBest); };
        QList<double> targets {double(sizeAt(31)) - 1, double(sizeAt(2)) + 1000};
        for (int scale = 2; scale <= 31; ++scale)
            targets << double(sizeAt(scale)) << double(sizeAt(scale)) - 0.5;
        for (const double target : targets) {
            JPEGScaleSearch search(target);
            QList<int> tried;
            while (const std::optional<int> scale = search.nextScale()) {
                QVERIFY(*scale >= 2 && *scale <= 31);
                QVERIFY2(!tried.contains(*scale), qPrintable(QString("scale %1 twice for %2").arg(*scale).arg(target)));
                tried << *scale;
                QVERIFY(tried.size() <= 30);
                search.record(*scale, sizeAt(*scale));
            }
            const QString context = QString("target %1, tried %2").arg(target).arg([&] {
                QStringList texts;
                for (int scale : tried)
                    texts << QString::number(scale);
                return texts.join(' ');
            }());
            const int answer = search.answer();
            if (search.targetMet()) {
                QVERIFY2(double(sizeAt(answer)) <= target, qPrintable(context));
                QVERIFY2(answer == 2 || double(sizeAt(answer - 1)) > target, qPrintable(context));
            } else {
                QVERIFY2(answer == 31 && double(sizeAt(31)) > target, qPrintable(context));
            }
            QVERIFY2(tried.size() <= JPEGScaleSearch::kMostEncodes, qPrintable(context));
            QCOMPARE(tried.first(), 2);
            if (double(sizeAt(2)) <= target)
                QCOMPARE(tried.size(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestJPEGScaleSearch)
#include "tst_jpegscalesearch.moc"
