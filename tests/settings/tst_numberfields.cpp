/*
 * Drives the text fields of the two settings pages by setting text, sending keys or moving focus,
 * then compares what Defaults::shared() holds. Data rows name a number field by a short word,
 * which fieldOf() turns into a built page with its field and keyOf() into the setting behind it.
 * Refused numbers are reported through a static alert hook that init() points at m_alerts and
 * cleanup() empties; refused names show in a label on the page instead. The settings outlive a
 * single row, so init() removes the tested values before each one.
 */
#include "platform/defaults.h"
#include "settings/dropzonesettingsv2view.h"
#include "settings/filemanagementsettingsview.h"
#include "settings/filenameformat.h"
#include "settings/wholenumberfield.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The whole-number fields of the File Management and Drop Zone pages share one
// rule; the output name template and the subfolder name are refused when they
// would lead out of the chosen folder.
class TestNumberFields : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fieldsCommitOrRefuse_data();
    void fieldsCommitOrRefuse();
    void updateIsDisabledWhileTheTextReadsAsTheStoredNumber_data();
    void updateIsDisabledWhileTheTextReadsAsTheStoredNumber();
    void dropZoneFieldCommitsWhenFocusLeaves();
    void templateExamples_data();
    void templateExamples();
    void templateRefusal_data();
    void templateRefusal();
    void subfolderNameRefusal();

private:
    // Reasons the alert hook has received since the last init(), in order. A test of an accepted
    // number needs this empty.
    QStringList m_alerts;
};

namespace {

// The field of one page, by name, with the page that holds it.
WholeNumberField *fieldOf(const QString &name, std::unique_ptr<QWidget> &page)
{
    // The mode is stored before the view is constructed, so the view starts out with it. The
    // caller's pointer owns the page and must outlive every use of the returned field.
    if (name == "thumbnail" || name == "depth") {
        Defaults::shared().setValue("subfolderProcessing", "custom");
        auto *fm = new FileManagementSettingsView;
        page.reset(fm);
        return name == "thumbnail" ? fm->thumbnailLimitField() : fm->depthField();
    }
    // Both drop zone modes are written whichever of the two fields is wanted. A name not known
    // here ends at the dimension field.
    Defaults::shared().setValue("dropZoneImageSize", "percentage");
    Defaults::shared().setValue("dropZoneGifDimension", "maxWidth");
    auto *dz = new DropZoneSettingsV2View;
    page.reset(dz);
    return name == "imageSize" ? dz->imageSizeField() : dz->gifDimensionField();
}

// Has to stay in step with fieldOf(): the key must be the setting that the field returned for the
// same name writes. An unknown name falls through to the dimension key, as it does there.
QString keyOf(const QString &name)
{
    if (name == "thumbnail")
        return "thumbnailPreviewLimit";
    if (name == "depth")
        return "subfolderProcessingLimit";
    if (name == "imageSize")
        return "dropZoneImageSizeValue";
    return "dropZoneGifDimensionValue";
}

} // namespace

void TestNumberFields::init()
{
    m_alerts.clear();
    // The hook is static but captures this object, which is why cleanup() replaces it with an
    // empty one after each row.
    WholeNumberField::setAlert([this](QWidget *, const QString &reason) { m_alerts << reason; });
    // With the keys gone, fields show their defaults. The mode keys written by fieldOf() are not
    // removed and carry over, so a test that depends on a mode writes it itself.
    for (const char *key : {"thumbnailPreviewLimit", "subfolderProcessingLimit", "dropZoneImageSizeValue",
                            "dropZoneGifDimensionValue", "outputFileNameFormat", "dropZoneNestedFolderName"})
        Defaults::shared().remove(key);
}

void TestNumberFields::cleanup()
{
    WholeNumberField::setAlert({});
}

void TestNumberFields::fieldsCommitOrRefuse_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored"); // -1: nothing stored
    QTest::addColumn<QString>("alert");
    const QString positive = "Value must be a positive integer";
    const QString large = "Value is too large";
    // Ten rows for each of four fields, named after the field, as in "depth zero", so that a
    // failure tells which page broke the shared rule.
    for (const char *field : {"thumbnail", "depth", "imageSize", "gifDimension"}) {
        const QString f = field;
        // The number is stored, not the text: a plus sign and leading zeros vanish, so +7 and 007
        // both give 7.
        QTest::addRow("%s plus seven", field) << f << "+7" << 7 << QString();
        QTest::addRow("%s leading zeros", field) << f << "007" << 7 << QString();
        QTest::addRow("%s zero", field) << f << "0" << -1 << positive;
        QTest::addRow("%s negative", field) << f << "-3" << -1 << positive;
        QTest::addRow("%s letters", field) << f << "abc" << -1 << positive;
        QTest::addRow("%s empty", field) << f << "" << -1 << positive;
        // Blanks are not trimmed. One on either side of the 5 is refused with the same reason as
        // letters.
        QTest::addRow("%s leading blank", field) << f << " 5" << -1 << positive;
        QTest::addRow("%s trailing blank", field) << f << "5 " << -1 << positive;
        QTest::addRow("%s decimal", field) << f << "2.5" << -1 << positive;
        // Twenty digits fit no 64-bit integer (the unsigned maximum is 18446744073709551615), so
        // this gets the same reason as letters. A number such as 65536, which can be read but
        // passes the field's limit, gets the other reason.
        QTest::addRow("%s overflow", field) << f << "99999999999999999999" << -1 << positive;
    }
    // The drop zone's sizes stop at 65,535 like the panels.
    for (const char *field : {"imageSize", "gifDimension"}) {
        // The limit itself is allowed: 65535 is stored, and one more is refused.
        QTest::addRow("%s 65535", field) << QString(field) << "65535" << 65535 << QString();
        QTest::addRow("%s 65536", field) << QString(field) << "65536" << -1 << large;
    }
    // The page's numbers are Int settings: nothing that would not read back.
    QTest::addRow("thumbnail past int") << "thumbnail"
                                        << "2147483648" << -1 << large;
    // The largest 32-bit int still goes in; the row above is one past it.
    QTest::addRow("thumbnail int max") << "thumbnail"
                                       << "2147483647" << 2147483647 << QString();
}

void TestNumberFields::fieldsCommitOrRefuse()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, stored);
    QFETCH(QString, alert);
    std::unique_ptr<QWidget> page;
    WholeNumberField *input = fieldOf(field, page);
    // Read after the page is built, so anything the page writes while being set up is not mistaken
    // for a write by the refused entry.
    const QVariant before = Defaults::shared().rawValue(keyOf(field));
    input->field()->setText(text);
    QTest::keyClick(input->field(), Qt::Key_Return);
    if (stored < 0) {
        // The whole list is compared, so a reason reported twice fails as well.
        QCOMPARE(m_alerts, QStringList {alert});
        QCOMPARE(Defaults::shared().rawValue(keyOf(field)), before);
        QCOMPARE(input->field()->text(), text); // the refused text stays for correcting
    } else {
        QVERIFY(m_alerts.isEmpty());
        // Accepted numbers are positive, so the fallback -1 can only mean that nothing was stored.
        QCOMPARE(Defaults::shared().intValue(keyOf(field), -1), stored);
    }
}

void TestNumberFields::updateIsDisabledWhileTheTextReadsAsTheStoredNumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    // init() has removed the stored numbers, so these rows are held against the defaults, 50 and
    // 100. The comparison is by value: 050 reads as 50 and leaves the button off, while 51 turns
    // it on.
    QTest::newRow("thumbnail default 50") << "thumbnail"
                                          << "50" << false;
    QTest::newRow("thumbnail 050") << "thumbnail"
                                   << "050" << false;
    QTest::newRow("thumbnail 51") << "thumbnail"
                                  << "51" << true;
    QTest::newRow("image 100") << "imageSize"
                               << "100" << false;
    QTest::newRow("image 0100") << "imageSize"
                                << "0100" << false;
    QTest::newRow("image 101") << "imageSize"
                               << "101" << true;
    // Text that is no number cannot equal the stored one, so the button stays on. The refusal
    // comes on committing, as fieldsCommitOrRefuse() shows for the same texts.
    QTest::newRow("image empty") << "imageSize"
                                 << "" << true;
    QTest::newRow("image abc") << "imageSize"
                               << "abc" << true;
}

void TestNumberFields::updateIsDisabledWhileTheTextReadsAsTheStoredNumber()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    std::unique_ptr<QWidget> page;
    WholeNumberField *input = fieldOf(field, page);
    input->field()->setText(text);
    QCOMPARE(input->updateButton()->isEnabled(), enabled);
}

void TestNumberFields::dropZoneFieldCommitsWhenFocusLeaves()
{
    std::unique_ptr<QWidget> page;
    WholeNumberField *input = fieldOf("imageSize", page);
    page->show();
    // Keyboard focus needs an active window, so the page is shown, exposed and activated first,
    // and the focus is waited for before any text goes in.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->activateWindow();
    input->field()->setFocus();
    QTRY_VERIFY(input->field()->hasFocus());
    input->field()->setText("640");
    // The button is only focused, not clicked, and no Return is sent: leaving the field has to be
    // enough to store 640.
    input->updateButton()->setFocus();
    QTRY_COMPARE(Defaults::shared().intValue("dropZoneImageSizeValue", -1), 640);
}

void TestNumberFields::templateExamples_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The format goes between base name and extension. With an empty one, input1.mov becomes
    // input1.mp4 and may keep its base name, but input2.mov stays a .mov, so _compressed keeps it
    // apart from its source.
    QTest::newRow("empty") << ""
                           << "input1.mp4"
                           << "input2_compressed.mov";
    QTest::newRow("quality and resolution") << "_{quality}_{resolution}"
                                            << "input1_Good_FullHD.mp4"
                                            << "input2_Good_FullHD.mov";
    // TS stands for the seconds since 1970 of the moment.
    QTest::newRow("every date") << "-{date}-{time}-{datetime}-{timestamp}"
                                << "input1-2026-12-14-193005-2026-12-14T193005-TS.mp4"
                                << "input2-2026-12-14-193005-2026-12-14T193005-TS.mov";
    // Only known words are replaced; an unknown one keeps its braces and is no error.
    QTest::newRow("unknown words stay") << "_{size}"
                                        << "input1_{size}.mp4"
                                        << "input2_{size}.mov";
}

void TestNumberFields::templateExamples()
{
    QFETCH(QString, format);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // A fixed local time, which gives 2026-12-14 and 193005 in the names. Its seconds since 1970
    // depend on the machine's time zone, so they are computed here and put in for TS.
    const QDateTime now(QDate(2026, 12, 14), QTime(19, 30, 5));
    const QString seconds = QString::number(now.toSecsSinceEpoch());
    QCOMPARE(FileNameFormat::firstExample(format, now), first.replace("TS", seconds));
    QCOMPARE(FileNameFormat::secondExample(format, now), second.replace("TS", seconds));

    // The page shows them as the text is typed, before anything is stored.
    FileManagementSettingsView page;
    page.formatField()->setText("_{quality}");
    QCOMPARE(page.firstExample()->text(), QString("Example: input1.mov → input1_Good.mp4"));
    QCOMPARE(page.secondExample()->text(), QString("Example: input2.mov → input2_Good.mov"));
    // init() removed the format, so an empty string here means that setting the text changed the
    // labels and stored nothing.
    QCOMPARE(Defaults::shared().stringValue("outputFileNameFormat"), QString());
}

void TestNumberFields::templateRefusal_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("refused");
    QTest::newRow("plain") << "_small" << false;
    QTest::newRow("empty") << "" << false;
    // A slash would split the name into folders, so it is refused at the start and in the middle
    // alike.
    QTest::newRow("slash") << "/../../etc/x" << true;
    QTest::newRow("slash inside") << "_a/b" << true;
    // The NUL is added as a QChar because a string built from a C literal ends at the first NUL.
    QTest::newRow("nul") << QString("_a") + QChar(0) + "b" << true;
    QTest::newRow("dot") << "." << true;
    QTest::newRow("dot dot") << ".." << true;
    // Dots are refused when they are the whole format, as in the two rows above, not inside a
    // longer one.
    QTest::newRow("dots in a name") << "_v1.2" << false;
}

void TestNumberFields::templateRefusal()
{
    QFETCH(QString, format);
    QFETCH(bool, refused);
    QCOMPARE(!FileNameFormat::refusal(format).isEmpty(), refused);

    // A known earlier value lets the last check tell a refused Return, which leaves _before, from
    // an accepted one, which stores the format even when it is empty.
    Defaults::shared().setValue("outputFileNameFormat", "_before");
    FileManagementSettingsView page;
    page.formatField()->setText(format);
    QCOMPARE(page.formatUpdateButton()->isEnabled(), !refused && format != "_before");
    // The page is never shown, so isVisible() would be false either way; isVisibleTo() asks
    // whether the label would show along with the page.
    QCOMPARE(page.formatRefusal()->isVisibleTo(&page), refused);
    // Sent for refused formats too: a disabled button is not enough, Return has to refuse them as
    // well.
    QTest::keyClick(page.formatField(), Qt::Key_Return);
    QCOMPARE(Defaults::shared().stringValue("outputFileNameFormat"), refused ? QString("_before") : format);
}

void TestNumberFields::subfolderNameRefusal()
{
    Defaults::shared().setValue("dropZoneCompressionSettingsType", "custom");
    Defaults::shared().setValue("dropZoneOutputFolder", "nested");
    DropZoneSettingsV2View page;
    QLineEdit *name = page.folderNameField();
    // No name is stored at this point, so the field starts with the default.
    QCOMPARE(name->text(), QString("compressed"));
    name->clear();
    QTest::keyClicks(name, "out");
    // No Return was sent: this field stores while it is typed in, unlike the format field.
    QCOMPARE(Defaults::shared().stringValue("dropZoneNestedFolderName"), QString("out"));
    // Cleared: the default name is stored, the field stays empty.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QCOMPARE(Defaults::shared().stringValue("dropZoneNestedFolderName"), QString("compressed"));
    QCOMPARE(name->text(), QString());
    for (const QString &unsafe : {QString(".."), QString("a/b"), QString(".")}) {
        name->clear();
        QTest::keyClicks(name, unsafe);
        QVERIFY(page.folderNameRefusal()->isVisibleTo(&page));
        // The keys arrive one by one, so an allowed beginning may be stored on the way, such as
        // the a of a/b. The check therefore asks only that the full refused text is not what is
        // stored.
        QVERIFY(Defaults::shared().stringValue("dropZoneNestedFolderName") != unsafe);
    }
    // Spaces are kept as typed.
    name->clear();
    QTest::keyClicks(name, " out ");
    QCOMPARE(Defaults::shared().stringValue("dropZoneNestedFolderName"), QString(" out "));
    QVERIFY(!page.folderNameRefusal()->isVisibleTo(&page));
}

QTEST_MAIN(TestNumberFields)
#include "tst_numberfields.moc"
