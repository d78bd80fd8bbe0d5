/*
 * Checks that lists of records and of strings survive being stored as JSON text, and that text
 * which cannot be decoded is refused as a whole. rawValue encodes a list and write puts that text
 * under a key of a Defaults store; read and fromRawValue go the other way. splitArray finds where
 * the elements of such a text lie, and fromRawElements decodes a chosen run of them. Tests that
 * need a store open one on a file in their own temporary folder, so they share no state.
 */
#include "core/liststorage.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// A record with one required and one optional field, like the stored lists have.
struct Record
{
    QString name;
    double size = 0;
    std::optional<QString> note;

    QJsonObject toJson() const
    {
        // QJsonObject keeps its keys sorted, so the text has name, note, size whatever the order
        // of insertion. An absent note leaves out the key, because fromJson would refuse a null
        // there.
        QJsonObject o {{"name", name}, {"size", size}};
        if (note)
            o.insert("note", *note);
        return o;
    }
    static std::optional<Record> fromJson(const QJsonObject &o)
    {
        // A missing key gives an undefined value, which is neither string nor double, so this one
        // test refuses missing and mistyped fields alike.
        if (!o.value("name").isString() || !o.value("size").isDouble())
            return std::nullopt;
        Record r {o.value("name").toString(), o.value("size").toDouble(), std::nullopt};
        if (o.contains("note")) {
            if (!o.value("note").isString())
                return std::nullopt;
            r.note = o.value("note").toString();
        }
        return r;
    }
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the test of
// that name then runs once for each row.
class TestListStorage : public QObject
{
    Q_OBJECT
private slots:
    void unreadableTextReadsAsTheDefault_data();
    void unreadableTextReadsAsTheDefault();
    void roundTripKeepsOrderAndOmitsAbsentFields();
    void emptyListIsStoredAsEmptyArray();
    void writeAfterUnreadableReadReplacesTheText();
    void unencodableListLeavesTheStoredListAlone();
    void textListsRoundTrip();
    void splitArrayFindsEachElement_data();
    void splitArrayFindsEachElement();
    void splitArrayRefusesWhatIsNotAnArray_data();
    void splitArrayRefusesWhatIsNotAnArray();
    void partOfAListDecodesAlone();
};

void TestListStorage::unreadableTextReadsAsTheDefault_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("null") << "null";
    QTest::newRow("empty object") << "{}";
    QTest::newRow("empty text") << "";
    QTest::newRow("not json") << "[{\"name\":";
    QTest::newRow("numbers") << "[1,2,3]";
    // Only the middle record is bad. Skipping it would give two records, but the test wants the
    // fallback instead.
    QTest::newRow("second record lacks a key")
        << R"([{"name":"a","size":1},{"size":2},{"name":"c","size":3}])";
    QTest::newRow("mistyped field") << R"([{"name":"a","size":"big"}])";
}

void TestListStorage::unreadableTextReadsAsTheDefault()
{
    QFETCH(QString, stored);
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("d.conf"));
    defaults.setValue("list", stored);
    // A non-empty fallback with a name of its own cannot be mistaken for an empty result.
    const QList<Record> fallback {{"fallback", 1, std::nullopt}};
    const QList<Record> read = ListStorage::read<Record>(defaults, "list", fallback);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().name, QString("fallback"));
    // Reading never rewrites what is stored.
    QCOMPARE(defaults.stringValue("list"), stored);
    QVERIFY(!ListStorage::fromRawValue<Record>(stored).has_value());
}

void TestListStorage::roundTripKeepsOrderAndOmitsAbsentFields()
{
    const QList<Record> list {{"/home/me/a b.png", 1024, std::nullopt}, {"second", 2.5, QString("n")}};
    const std::optional<QString> text = ListStorage::rawValue(list);
    QVERIFY(text);
    // Pins the stored form: slashes are escaped, 1024 has no decimals, and the first record has no
    // note key at all.
    QCOMPARE(*text, QString(R"([{"name":"\/home\/me\/a b.png","size":1024},{"name":"second","note":"n","size":2.5}])"));
    const auto back = ListStorage::fromRawValue<Record>(*text);
    QVERIFY(back);
    QCOMPARE(back->size(), 2);
    QCOMPARE(back->at(0).name, QString("/home/me/a b.png"));
    QVERIFY(!back->at(0).note.has_value());
    QCOMPARE(back->at(1).note.value(), QString("n"));

    QTemporaryDir dir;
    const QString file = dir.filePath("d.conf");
    {
        // The inner scope destroys the first store before the second opens the same file, so the
        // two records counted below must have come from disk.
        Defaults defaults(file);
        QVERIFY(ListStorage::write(defaults, "list", list));
        defaults.sync();
    }
    Defaults reread(file);
    QCOMPARE(ListStorage::read<Record>(reread, "list").size(), 2);
}

void TestListStorage::emptyListIsStoredAsEmptyArray()
{
    QCOMPARE(ListStorage::rawValue(QList<Record>()).value(), QString("[]"));
    QVERIFY(ListStorage::fromRawValue<Record>("[]").value().isEmpty());
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("d.conf"));
    QVERIFY(ListStorage::read<Record>(defaults, "absent").isEmpty());
}

void TestListStorage::writeAfterUnreadableReadReplacesTheText()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("d.conf"));
    defaults.setValue("list", "garbage");
    QVERIFY(ListStorage::read<Record>(defaults, "list").isEmpty());
    QVERIFY(ListStorage::write(defaults, "list", QList<Record> {{"x", 1, std::nullopt}}));
    QCOMPARE(defaults.stringValue("list"), QString(R"([{"name":"x","size":1}])"));
}

void TestListStorage::unencodableListLeavesTheStoredListAlone()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("d.conf"));
    QVERIFY(ListStorage::write(defaults, "list", QList<Record> {{"kept", 1, std::nullopt}}));
    const QString before = defaults.stringValue("list");
    // JSON has no number for NaN or infinity. write has to notice this before it sets the key, or
    // the kept record would be lost.
    QVERIFY(!ListStorage::write(defaults, "list",
                                QList<Record> {{"bad", std::numeric_limits<double>::quiet_NaN(), std::nullopt}}));
    QVERIFY(!ListStorage::write(defaults, "list",
                                QList<Record> {{"bad", std::numeric_limits<double>::infinity(), std::nullopt}}));
    QCOMPARE(defaults.stringValue("list"), before);
}

void TestListStorage::textListsRoundTrip()
{
    const QList<QString> tags {"Red", "Work, old", "ü"};
    const auto text = ListStorage::rawValue(tags);
    QCOMPARE(*text, QString(R"(["Red","Work, old","ü"])"));
    QCOMPARE(ListStorage::fromRawValue<QString>(*text).value(), tags);
    QVERIFY(!ListStorage::fromRawValue<QString>("[1]").has_value());
}

void TestListStorage::splitArrayFindsEachElement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("elements");
    QTest::newRow("empty") << " [ ]\n" << QStringList();
    QTest::newRow("spaced scalars") << "\t[ 1 ,\"a\"\r\n,true ]\n" << QStringList {"1", "\"a\"", "true"};
    // Brackets and commas inside a text must not count, nor may the escaped quote end it. In the
    // second record the backslash is itself escaped, so the quote after it does close the text.
    QTest::newRow("brackets, commas and quotes in texts")
        << R"([{"name":"a,]}\"[","size":1},{"name":"b\\","size":2}])"
        << QStringList {R"({"name":"a,]}\"[","size":1})", R"({"name":"b\\","size":2})"};
    QTest::newRow("nested") << R"([[1,[2]],{"a":{"b":[3]}}])" << QStringList {"[1,[2]]", R"({"a":{"b":[3]}})"};
}

void TestListStorage::splitArrayFindsEachElement()
{
    QFETCH(QString, text);
    QFETCH(QStringList, elements);
    const auto spans = ListStorage::splitArray(text);
    QVERIFY(spans);
    QStringList found;
    // Spans are offsets into the text that was split, and end is exclusive: for "[1]" the element
    // is at 1 to 2.
    for (const ListStorage::ElementSpan &span : *spans)
        found << text.mid(span.begin, span.end - span.begin);
    QCOMPARE(found, elements);
}

void TestListStorage::splitArrayRefusesWhatIsNotAnArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty text") << "";
    QTest::newRow("object") << R"({"a":1})";
    QTest::newRow("unclosed") << "[1,2";
    QTest::newRow("unclosed text") << R"(["a])";
    QTest::newRow("trailing comma") << "[1,]";
    QTest::newRow("leading comma") << "[,1]";
    QTest::newRow("two values without a comma") << "[1 2]";
    QTest::newRow("mismatched brackets") << R"([{"a":[1}])";
    // The first bracket closes the array; after it only white space may follow, as in the "empty"
    // row of the accepted texts.
    QTest::newRow("text after the array") << "[1]]";
}

void TestListStorage::splitArrayRefusesWhatIsNotAnArray()
{
    QFETCH(QString, text);
    QVERIFY(!ListStorage::splitArray(text).has_value());
}

void TestListStorage::partOfAListDecodesAlone()
{
    QList<Record> list;
    for (const char *name : {"a", "b", "c", "d", "e"})
        list << Record {name, 1, std::nullopt};
    // The change below leaves valid JSON, since a number replaces the name. splitArray therefore
    // still finds five elements, while decoding the first as a Record fails.
    QString text = ListStorage::rawValue(list).value();
    // The first record unreadable: the whole list is, a part without it is not.
    text.replace(R"("name":"a")", R"("name":1)");
    QVERIFY(!ListStorage::fromRawValue<Record>(text));
    const auto spans = ListStorage::splitArray(text);
    QVERIFY(spans);
    QCOMPARE(spans->size(), 5);
    // The arguments are the first index and a count: 2 and 3 give elements 2 to 4, which are c, d
    // and e. Below, 0 and 2 take in the bad record, and 4 and 2 reach past the fifth element; both
    // are refused, not shortened.
    const auto newest = ListStorage::fromRawElements<Record>(text, *spans, 2, 3);
    QVERIFY(newest);
    QCOMPARE(newest->size(), 3);
    QCOMPARE(newest->first().name, QString("c"));
    QCOMPARE(newest->last().name, QString("e"));
    QVERIFY(!ListStorage::fromRawElements<Record>(text, *spans, 0, 2));
    QVERIFY(!ListStorage::fromRawElements<Record>(text, *spans, 4, 2));
}

QTEST_GUILESS_MAIN(TestListStorage)
#include "tst_liststorage.moc"
