#include "dropzone/views/elidabletext.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

// A line too wide for its place loses the middles of its names, never its words or counts.
class TestElidableText : public QObject
{
    Q_OBJECT
private slots:
    void namesGiveWayBeforeWords_data();
    void namesGiveWayBeforeWords();
    void nameIsPutInOnce();
};

void TestElidableText::namesGiveWayBeforeWords_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("names");
    // The width the line gets: the words alone plus this many characters' width.
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("folder before a count")
        << "Guardado en %1; 3 originales conservados"
        << QStringList {"/home/alguien/Imágenes/Vacaciones de verano en la playa/Editadas/Final"} << 16
        << "Guardado en /"
        << "Final; 3 originales conservados";
    QTest::newRow("file after a verb") << "Reintentando con una calidad menor: %1"
                                       << QStringList {"una animación bastante larga del verano.gif"} << 10
                                       << "Reintentando con una calidad menor: una"
                                       << ".gif";
    QTest::newRow("two names, the longer gives way")
        << "%1 → %2" << QStringList {"short.png", "a very long name that someone gave to a photo.png"} << 20
        << "short.png → a"
        << "png";
}

void TestElidableText::namesGiveWayBeforeWords()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, names);
    QFETCH(int, room);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QFontMetrics metrics(QApplication::font());
    const ElidableText text(pattern, names);
    QString words = pattern;
    words.remove(QRegularExpression("%[0-9]"));
    const int width = metrics.horizontalAdvance(words) + room * metrics.averageCharWidth();
    QVERIFY(metrics.horizontalAdvance(text.full()) > width);

    const QString fitted = text.fitted(metrics, width);
    QVERIFY2(metrics.horizontalAdvance(fitted) <= width, qPrintable(fitted));
    QVERIFY2(fitted.startsWith(before), qPrintable(fitted));
    QVERIFY2(fitted.endsWith(after), qPrintable(fitted));
    QVERIFY2(fitted.contains(QChar(0x2026)), qPrintable(fitted));
    // With room enough, the line is whole.
    QCOMPARE(text.fitted(metrics, metrics.horizontalAdvance(text.full())), text.full());
}

void TestElidableText::nameIsPutInOnce()
{
    // A name that reads like a placeholder is the user's text, not another slot.
    const ElidableText text("Saved to %1; %2 kept", {"/tmp/100%2 done", "3"});
    QCOMPARE(text.full(), QString("Saved to /tmp/100%2 done; 3 kept"));
    // A line whose words alone are too wide loses its end, and still fits.
    const QFontMetrics metrics(QApplication::font());
    const QString fitted = text.fitted(metrics, metrics.horizontalAdvance("Saved"));
    QVERIFY(metrics.horizontalAdvance(fitted) <= metrics.horizontalAdvance("Saved"));
}

QTEST_MAIN(TestElidableText)
#include "tst_elidabletext.moc"
