/*
 * Follows tag names from typed text, chips and picker buttons into the settings and onto a file,
 * and checks how chips are laid out in rows. Most tests build one widget on the stack and drive it
 * directly; they share only the temporary settings that init() makes anew. The chip editor, the
 * picker, the list of used tags and the row layout are first tested by themselves. The last two
 * tests join them: one carries accepted names to a file's attribute, the other keeps chips, picker
 * and stored setting in step.
 */
#include "core/liststorage.h"
#include "platform/defaults.h"
#include "platform/fileattributes.h"
#include "support/fixtures.h"
#include "ui/files/chipflow.h"
#include "ui/files/defaultfindertagseditor.h"
#include "ui/files/findersystemtag.h"
#include "ui/files/findersystemtagbutton.h"
#include "ui/files/findersystemtagspicker.h"
#include "ui/files/findertagchipeditor.h"
#include "ui/files/tagchip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TestFinderTagChipEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void commitDraft_data();
    void commitDraft();
    void returnKeyAddsAndKeepsFocus();
    void chipRemovesEveryEqualEntry();
    void emptyListShowsOnlyTheInputRow();
    void pickerOffersUsedTagsWithSlotColours();
    void pickerTogglesFirstOccurrence();
    void pickerHiddenWithoutUsedTags();
    void unreadableUsedTagsAreKeptAside();
    void flowRows_data();
    void flowRows();
    void flowPlacesEveryChipOnce();
    void acceptedNamesLandAsFileTags();
    void pageEditorStoresTheDefaultTags();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
};

void TestFinderTagChipEditor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
}

void TestFinderTagChipEditor::commitDraft_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("after");
    // The field is emptied when the name was added or is already listed. It keeps its text when
    // there is nothing but spaces or when the name is refused, so the user can correct it.
    QTest::addColumn<QString>("fieldAfter");
    QTest::addColumn<bool>("refused");

    QTest::newRow("trimmed and appended")
        << QStringList {"Old"} << "  Work  " << QStringList {"Old", "Work"} << "" << false;
    QTest::newRow("already listed: unchanged, field emptied")
        << QStringList {"Work"} << "Work" << QStringList {"Work"} << "" << false;
    QTest::newRow("letter case matters") << QStringList {"Work"} << "work" << QStringList {"Work", "work"} << ""
                                         << false;
    QTest::newRow("spaces only: nothing, text stays") << QStringList {} << "   " << QStringList {} << "   " << false;
    // A comma separates the names in the file attribute, as acceptedNamesLandAsFileTags() shows,
    // so a name containing one would come back as two tags.
    QTest::newRow("comma refused, text stays") << QStringList {"x"} << "a, b" << QStringList {"x"} << "a, b" << true;
}

void TestFinderTagChipEditor::commitDraft()
{
    QFETCH(QStringList, before);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    QFETCH(QString, fieldAfter);
    QFETCH(bool, refused);

    FinderTagChipEditor editor("Add a tag…");
    editor.setTags(before);
    QSignalSpy changed(&editor, &FinderTagChipEditor::tagsChanged);
    editor.setDraft(typed);
    // Only blank text disables the button. "a, b" leaves it enabled, since the comma is refused at
    // the commit.
    QCOMPARE(editor.addButton()->isEnabled(), !typed.trimmed().isEmpty());
    editor.commitDraft();
    QCOMPARE(editor.tags(), after);
    QCOMPARE(editor.draft(), fieldAfter);
    // One signal for a real change and none otherwise: "work" beside "Work" signals once, "Work"
    // typed again does not.
    QCOMPARE(changed.size(), after == before ? 0 : 1);
    // The editor is never shown here, so isVisible() would be false in any case. isVisibleTo()
    // tells whether the label would appear along with the editor.
    QCOMPARE(editor.messageLabel()->isVisibleTo(&editor), refused);
    if (refused) {
        QVERIFY(editor.messageLabel()->text().contains("comma"));
        // Typing again takes the message away.
        editor.setDraft("ab");
        QVERIFY(!editor.messageLabel()->isVisibleTo(&editor));
    }
}

void TestFinderTagChipEditor::returnKeyAddsAndKeepsFocus()
{
    FinderTagChipEditor editor("Add a tag…");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.field()->setFocus();
    QTest::keyClicks(editor.field(), "Work");
    QTest::keyClick(editor.field(), Qt::Key_Return);
    QCOMPARE(editor.tags(), QStringList {"Work"});
    QVERIFY(editor.draft().isEmpty());
    // Polled because focus also needs an active window, which the window system grants in its own
    // time.
    QTRY_VERIFY(editor.field()->hasFocus());
    QVERIFY(editor.chipArea()->isVisible());
}

void TestFinderTagChipEditor::chipRemovesEveryEqualEntry()
{
    FinderTagChipEditor editor("Add a tag…");
    editor.setTags({"A", "B", "A", "C"});
    QSignalSpy changed(&editor, &FinderTagChipEditor::tagsChanged);
    TagChip *chipA = nullptr;
    // Ends on the last chip named "A" if there are several. Which one is clicked makes no
    // difference: removal goes by name and takes both entries of A, B, A, C in one change.
    for (TagChip *chip : editor.findChildren<TagChip *>()) {
        if (chip->text() == "A")
            chipA = chip;
    }
    QVERIFY(chipA);
    QCOMPARE(chipA->removeButton()->accessibleName(), QString("Remove tag"));
    chipA->removeButton()->click();
    QCOMPARE(editor.tags(), QStringList({"B", "C"}));
    QCOMPARE(changed.size(), 1);
}

void TestFinderTagChipEditor::emptyListShowsOnlyTheInputRow()
{
    FinderTagChipEditor editor("Add a tag…");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(!editor.chipArea()->isVisible());
    QVERIFY(editor.field()->isVisible());
    QCOMPARE(editor.field()->placeholderText(), QString("Add a tag…"));
}

void TestFinderTagChipEditor::pickerOffersUsedTagsWithSlotColours()
{
    // Blank names are never offered, the colour follows the position, and only the latest seven show.
    ListStorage::write<QString>(*m_defaults, "usedFileTags", {"", "Red", "Orange"});
    QList<FinderSystemTag> tags = FinderSystemTag::load(*m_defaults);
    QCOMPARE(tags.size(), 2);
    // The blank entry uses up no slot: "Red" is second in the stored list but gets the first
    // colour.
    QCOMPARE(tags[0], (FinderSystemTag {"Red", FinderSystemTag::slotColor(0)}));
    QCOMPARE(tags[1], (FinderSystemTag {"Orange", FinderSystemTag::slotColor(1)}));

    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QString("T%1").arg(i);
    ListStorage::write<QString>(*m_defaults, "usedFileTags", ten);
    tags = FinderSystemTag::load(*m_defaults);
    QCOMPARE(tags.size(), 7);
    // Of T1 to T10 the last seven stay, T4 to T10. Slots are counted within those seven, so T10
    // has slot 6 and not 9.
    QCOMPARE(tags.first().name, QString("T4"));
    QCOMPARE(tags.last(), (FinderSystemTag {"T10", FinderSystemTag::slotColor(6)}));

    // The host's list adds its new names to those on offer, selected.
    FinderSystemTagsPicker picker(*m_defaults);
    picker.setSelected({"T10", "New"});
    // "T10" is already on offer as a used tag; "New" is not, so it is put at the end.
    QCOMPARE(picker.tags().last().name, QString("New"));
    int selected = 0;
    for (FinderSystemTagButton *button : picker.findChildren<FinderSystemTagButton *>()) {
        if (!button->isVisibleTo(&picker))
            continue;
        if (button->isSelected()) {
            ++selected;
            QCOMPARE(button->toolTip(), QString("Remove %1 from defaults").arg(button->tag().name));
        } else {
            QCOMPARE(button->toolTip(), QString("Add %1 to defaults").arg(button->tag().name));
        }
    }
    // One button each for "T10" and "New". A name both used and selected must not show up twice.
    QCOMPARE(selected, 2);
}

void TestFinderTagChipEditor::pickerTogglesFirstOccurrence()
{
    FinderSystemTagsPicker picker(*m_defaults);
    picker.setSelected({"Red", "Blue", "Red"});
    QSignalSpy changed(&picker, &FinderSystemTagsPicker::selectedChanged);
    // Unlike the chip's remove button, a toggle takes out one entry: Red, Blue, Red becomes Blue,
    // Red, and "Red" is still selected. A name not yet selected goes to the end.
    picker.toggle("Red");
    QCOMPARE(picker.selected(), QStringList({"Blue", "Red"}));
    picker.toggle("Green");
    QCOMPARE(picker.selected(), QStringList({"Blue", "Red", "Green"}));
    QCOMPARE(changed.size(), 2);

    // A click on a button toggles its name; the name stays on offer when taken out.
    FinderSystemTagButton *blue = nullptr;
    for (FinderSystemTagButton *button : picker.findChildren<FinderSystemTagButton *>()) {
        if (button->isVisibleTo(&picker) && button->tag().name == "Blue")
            blue = button;
    }
    QVERIFY(blue);
    blue->click();
    QCOMPARE(picker.selected(), QStringList({"Red", "Green"}));
    // Hands the picker its own selection back, as a host does after a change. "Blue" is in neither
    // that list nor the stored used tags, so it stays on offer only if the picker remembers it.
    picker.setSelected(picker.selected());
    QVERIFY(std::any_of(picker.tags().cbegin(), picker.tags().cend(),
                        [](const FinderSystemTag &tag) { return tag.name == "Blue"; }));
}

void TestFinderTagChipEditor::pickerHiddenWithoutUsedTags()
{
    // Unreadable stored text counts as no tags at all.
    m_defaults->setValue("usedFileTags", "not json");
    FinderSystemTagsPicker picker(*m_defaults);
    for (QLabel *label : picker.findChildren<QLabel *>())
        QVERIFY(!label->isVisibleTo(&picker));
    QVERIFY(picker.tags().isEmpty());
}

void TestFinderTagChipEditor::unreadableUsedTagsAreKeptAside()
{
    // Remembering a tag writes the list: unreadable text is kept, each under a key of its own.
    m_defaults->setValue("usedFileTags", "not json");
    FinderSystemTag::rememberUsed(*m_defaults, {"Red"});
    // The unreadable text moves to the backup key, and the list starts again with just the new
    // tag.
    QCOMPARE(m_defaults->stringValue("usedFileTagsBackup"), QString("not json"));
    QCOMPARE(ListStorage::read<QString>(*m_defaults, "usedFileTags"), QList<QString> {"Red"});
    m_defaults->setValue("usedFileTags", R"(["Red",1])");
    // The stored text is valid JSON, but one entry is a number, which makes the whole list
    // unreadable. "Red" is not rescued from it: the new list holds "Blue" alone.
    FinderSystemTag::rememberUsed(*m_defaults, {"Blue"});
    QCOMPARE(m_defaults->stringValue("usedFileTagsBackup"), QString("not json"));
    // The first backup is never overwritten; the next one gets a numbered key.
    QCOMPARE(m_defaults->stringValue("usedFileTagsBackup 2"), QString(R"(["Red",1])"));
    QCOMPARE(ListStorage::read<QString>(*m_defaults, "usedFileTags"), QList<QString> {"Blue"});
}

void TestFinderTagChipEditor::flowRows_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<QList<QList<int>>>("rows");
    QTest::addColumn<QSize>("measured");

    // No chips still give one row, an empty one, and it measures nothing.
    QTest::newRow("no children") << QList<QSize> {} << 100 << QList<QList<int>> {{}} << QSize(0, 0);
    // With a gap of 6 the width is 30 + 6 + 30 = 66, and the taller chip sets the row's height.
    QTest::newRow("one row") << QList<QSize> {{30, 10}, {30, 20}} << 100 << QList<QList<int>> {{0, 1}} << QSize(66, 20);
    // 47 + 6 + 47 = 100: a row may fill the width completely.
    QTest::newRow("exactly fits") << QList<QSize> {{47, 10}, {47, 10}} << 100 << QList<QList<int>> {{0, 1}}
                                  << QSize(100, 10);
    // 47 + 6 + 48 = 101 is one too many. The size is then the widest row, 48, by 10 + 6 + 12 = 28,
    // as the same gap lies between rows.
    QTest::newRow("one past wraps") << QList<QSize> {{47, 10}, {48, 12}} << 100 << QList<QList<int>> {{0}, {1}}
                                    << QSize(48, 28);
    // A chip wider than the limit is not shrunk, so the measured width goes past 100. The height
    // is three rows of 10 and two gaps of 6, which makes 42.
    QTest::newRow("wide chip alone at full width")
        << QList<QSize> {{20, 10}, {150, 10}, {20, 10}} << 100 << QList<QList<int>> {{0}, {1}, {2}} << QSize(150, 42);
}

void TestFinderTagChipEditor::flowRows()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(int, maxWidth);
    QFETCH(QList<QList<int>>, rows);
    QFETCH(QSize, measured);
    const QList<ChipFlow::Row> made = ChipFlow::makeRows(sizes, maxWidth, 6);
    QList<QList<int>> indices;
    for (const ChipFlow::Row &row : made)
        indices.append(row.indices);
    QCOMPARE(indices, rows);
    QCOMPARE(ChipFlow::measure(made, 6), measured);
}

void TestFinderTagChipEditor::flowPlacesEveryChipOnce()
{
    // Real chips in a narrow editor: three or more rows, each starting at the left, in list order.
    FinderTagChipEditor editor("Add a tag…");
    QStringList names;
    for (int i = 0; i < 12; ++i)
        names << QString("Tag number %1").arg(i);
    editor.setTags(names);
    // heightForWidth() gives -1 for a widget whose height does not depend on its width, hence the
    // fallback.
    editor.resize(260, editor.heightForWidth(260) > 0 ? editor.heightForWidth(260) : 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QList<TagChip *> chips;
    for (TagChip *chip : editor.chipArea()->findChildren<TagChip *>()) {
        if (chip->isVisible())
            chips.append(chip);
    }
    QCOMPARE(chips.size(), names.size());
    // Sorted as one reads, by row and then from the left. Comparing with the names one by one then
    // proves both the order and that none is missing or doubled.
    std::sort(chips.begin(), chips.end(),
              [](TagChip *a, TagChip *b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
    QSet<int> rowTops;
    for (int i = 0; i < chips.size(); ++i) {
        QCOMPARE(chips[i]->text(), names[i]);
        // right() of a QRect is its last pixel, x + width - 1, so a chip exactly as wide as the
        // area still passes.
        QVERIFY(chips[i]->geometry().right() < editor.chipArea()->width());
        if (i == 0 || chips[i]->y() != chips[i - 1]->y())
            QCOMPARE(chips[i]->x(), 0);
        rowTops.insert(chips[i]->y());
    }
    QVERIFY(rowTops.size() >= 3);
}

void TestFinderTagChipEditor::acceptedNamesLandAsFileTags()
{
    // What the editor lets through is stored by the host and applied as the
    // file's desktop tags; each name comes back as one tag.
    FinderTagChipEditor editor("Add a tag…");
    for (const QString &typed : {"Work", " Holiday 2024 ", "a,b", "Ünïcode"}) {
        editor.setDraft(typed);
        editor.commitDraft();
    }
    ListStorage::write<QString>(*m_defaults, "defaultFinderTags", editor.tags());
    // Read back from the settings and not taken from the editor, so the stored form has to keep
    // the accented letters too.
    const QStringList stored = ListStorage::read<QString>(*m_defaults, "defaultFinderTags");
    QCOMPARE(stored, QStringList({"Work", "Holiday 2024", "Ünïcode"}));

    const QString file = Fixtures::makeImage(m_dir->path(), "out.png");
    QVERIFY(!file.isEmpty());
    // Skipped only now, so the checks on the stored list run on every file system.
    if (!FileAttributes::setTags(file, stored))
        QSKIP("this file system keeps no user attributes");
    QString output;
    // An outside tool reads the raw attribute, so a mistake shared by the writing and reading
    // sides of FileAttributes would not go unnoticed.
    QVERIFY(Fixtures::run("getfattr", {"--absolute-names", "--only-values", "-n", "user.xdg.tags", file}, &output));
    QCOMPARE(output.trimmed(), QString("Work,Holiday 2024,Ünïcode"));
}

void TestFinderTagChipEditor::pageEditorStoresTheDefaultTags()
{
    ListStorage::write<QString>(*m_defaults, "defaultFinderTags", {"Red"});
    DefaultFinderTagsEditor page(*m_defaults);
    QCOMPARE(page.chipEditor()->tags(), QStringList {"Red"});
    QCOMPARE(page.picker()->selected(), QStringList {"Red"});

    // Typed in the editor: stored at once and offered by the picker, selected.
    page.chipEditor()->setDraft("Blue");
    page.chipEditor()->commitDraft();
    QCOMPARE(ListStorage::read<QString>(*m_defaults, "defaultFinderTags"), QStringList({"Red", "Blue"}));
    QCOMPARE(page.picker()->selected(), QStringList({"Red", "Blue"}));
    // Toggled off in the picker: gone from the chips and the setting, still offered.
    page.picker()->toggle("Red");
    QCOMPARE(page.chipEditor()->tags(), QStringList {"Blue"});
    QCOMPARE(ListStorage::read<QString>(*m_defaults, "defaultFinderTags"), QStringList {"Blue"});
    // No used tags were stored in this test, so "Red" is on offer only because it was selected
    // before.
    QCOMPARE(page.picker()->tags().first().name, QString("Red"));

    // Another writer of the setting: the page follows.
    ListStorage::write<QString>(*m_defaults, "defaultFinderTags", {"Green"});
    // Checked without waiting: the page has to take over the new list within the write itself.
    QCOMPARE(page.chipEditor()->tags(), QStringList {"Green"});
}

QTEST_MAIN(TestFinderTagChipEditor)
#include "tst_findertagchipeditor.moc"
