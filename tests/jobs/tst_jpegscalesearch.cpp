#include "jobs/jpegscalesearch.h"

#include <QSet>
#include <QTest>

// Sizes by JPEG scale 2...31 as ffmpeg wrote them for two wallpapers of Debian's
// gnome-backgrounds: a wood photo, whose size falls evenly, and a flat drawing,
// whose size drops steeply up to scale 4 and hardly moves after it.
static const QList<qint64> kWood {1621909, 1332553, 953045, 897743, 805674, 681186, 657888, 600825, 541766, 525470,
                                  491179,  461323,  448294, 429917, 413306, 404101, 394402, 383923, 376729, 370737,
                                  365328,  359523,  354640, 351155, 346694, 342743, 340852, 337465, 333582, 332299};
static const QList<qint64> kDrawing {647748, 488013, 196006, 177644, 171700, 162374, 161159, 159539, 156288, 155750,
                                     155206, 153647, 153024, 152805, 152281, 151562, 151440, 151142, 150634, 150570,
                                     150469, 150079, 150016, 149930, 149688, 149632, 149594, 149424, 149364, 149357};

class TestJPEGScaleSearch : public QObject
{
    Q_OBJECT

private slots:
    void findsTheBestFittingScaleForEveryTarget_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::newRow("photo") << kWood;
        QTest::newRow("drawing") << kDrawing;
    }

    // Every target between two neighbouring sizes, and past both ends: the answer
    // is what trying every scale gives, and no scale is encoded twice.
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
            int expected = 31;
            for (int scale = 31; scale >= 2; --scale) {
                if (double(sizeAt(scale)) <= target)
                    expected = scale;
            }
            const QString context = QString("target %1, tried %2").arg(target).arg(
                [&] {
                    QStringList texts;
                    for (int scale : tried)
                        texts << QString::number(scale);
                    return texts.join(' ');
                }());
            QVERIFY2(search.answer() == expected, qPrintable(context));
            QCOMPARE(search.targetMet(), double(sizeAt(31)) <= target);
            QCOMPARE(tried.first(), 2);
            if (double(sizeAt(2)) <= target)
                QCOMPARE(tried.size(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestJPEGScaleSearch)
#include "tst_jpegscalesearch.moc"
