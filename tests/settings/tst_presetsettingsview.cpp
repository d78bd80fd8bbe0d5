/*
 * Checks the settings page that lists presets, and the sheet and editor that change one, against
 * what PresetManager stores. Tests usually fill the manager first, then build a page, a sheet or a
 * bare editor and work on child widgets found by object name, accessible name or type. On the
 * page, a row's buttons lead to the delete alert or to the editor sheet. The sheet collects edits
 * in a draft, and the stored list changes only when the sheet is saved.
 */
#include "core/presetmanager.h"
#include "platform/defaults.h"
#include "settings/preseteditorsheet.h"
#include "settings/preseteditorview.h"
#include "settings/presetsettingsview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

namespace {

// Copies the first built-in preset, so the options hold known values: highest video quality, and
// size values of 100 for images, 1920 for video and 100 for GIFs. Clearing isBuiltIn makes it an
// ordinary saved entry, and the caller picks the id so that it can look the preset up again.
CompressionPreset savedPreset(const QString &id, const QString &name)
{
    CompressionPreset preset = CompressionPreset::builtInPresets().at(0);
    preset.id = id;
    preset.name = name;
    preset.isBuiltIn = false;
    return preset;
}

// Returns the first widget of type T with that accessible name, or null when there is none. The
// type is part of the search, so a caller asking for the wrong class gets null and not a similar
// widget.
template<typename T> T *named(QWidget *root, const QString &accessibleName)
{
    for (T *widget : root->findChildren<T *>()) {
        if (widget->accessibleName() == accessibleName)
            return widget;
    }
    return nullptr;
}

// The kind is the object name that the page gives to its rows. Rows come back in child order,
// which the tests take as display order. A row that was replaced but is still a child of the page
// would be counted too, so the page has to drop old rows right away.
QList<QWidget *> rows(PresetSettingsView &page, const QString &kind)
{
    return page.findChildren<QWidget *>(kind);
}

QStringList rowNames(PresetSettingsView &page, const QString &kind)
{
    QStringList names;
    for (QWidget *row : rows(page, kind))
        names << row->findChild<QLabel *>("presetName")->text();
    return names;
}

QStringList itemTexts(QComboBox *picker)
{
    QStringList texts;
    for (int i = 0; i < picker->count(); ++i)
        texts << picker->itemText(i);
    return texts;
}

// The visible label of the row that holds the widget, or nothing when the row is hidden.
QString visibleRowOf(QWidget *field)
{
    for (QFormLayout *form : field->window()->findChildren<QFormLayout *>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *item = form->itemAt(row, QFormLayout::FieldRole);
            // A value field may sit in a container together with its unit label. The form then
            // knows only the container, hence the ancestor test beside the direct match.
            if (item && item->widget() && (item->widget() == field || item->widget()->isAncestorOf(field))) {
                if (!form->isRowVisible(row))
                    return QString();
                // Relies on the row having a QLabel in its label column, which holds for the value
                // fields looked up here.
                return qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
            }
        }
    }
    return QString();
}

QString unitOf(QSpinBox *value)
{
    // The unit is the first label under the field's direct parent, so the spin box and its unit
    // need a container of their own.
    return value->parentWidget()->findChild<QLabel *>()->text();
}

} // namespace

class TestPresetSettingsView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyListShowsTheHintAndBuiltInsWithoutActions();
    void savedPresetsHaveActionsInStoredOrder();
    void germanPageTranslatesBuiltInsButNotSavedNames();
    void deleteAlert_data();
    void deleteAlert();
    void deletingTheLastBringsTheHintBack();
    void editorSavesInPlaceAndFollowsTheName();
    void editingTheSelectedPresetReappliesIt();
    void editorSectionsAndOfferedOptions();
    void conditionalValueRows_data();
    void conditionalValueRows();
    void valueFieldsRefuseWhatScalingCannotTake();
    void blankNameIsRefused();
    void unofferedValuesStayUnlessChanged();
    void unknownIdGivesAnEmptySheet();

private:
    PresetSettingsView &page();

    // The manager works on the settings and the page on the manager, so this order of declaration
    // also gives the right order of destruction.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<PresetManager> m_manager;
    std::unique_ptr<PresetSettingsView> m_page;
};

// No page is made here, so that a test can store its presets or install a translator before
// calling page().
void TestPresetSettingsView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_manager = std::make_unique<PresetManager>(*m_defaults);
}

void TestPresetSettingsView::cleanup()
{
    // The page refers to the manager, which the next init() replaces, so it must be gone by then.
    // cleanup() also runs when a test returned early on a failed check.
    m_page.reset();
}

// Builds a new page from the manager's present state. The reference is valid until the next call
// or cleanup(), since both destroy the page.
PresetSettingsView &TestPresetSettingsView::page()
{
    m_page = std::make_unique<PresetSettingsView>(*m_manager);
    m_page->resize(520, 600);
    m_page->show();
    return *m_page;
}

void TestPresetSettingsView::emptyListShowsTheHintAndBuiltInsWithoutActions()
{
    PresetSettingsView &view = page();
    QStringList titles;
    for (QGroupBox *box : view.findChildren<QGroupBox *>())
        titles << box->title();
    QCOMPARE(titles, (QStringList {"Built-in Presets", "My Presets"}));

    auto *hint = view.findChild<QLabel *>("emptyText");
    QVERIFY(hint && hint->isVisible());
    QCOMPARE(hint->text(),
             QString("No saved presets yet. Use the Save button next to the Preset picker to save your "
                     "current settings."));
    QVERIFY(rows(view, "savedPresetRow").isEmpty());

    QCOMPARE(rowNames(view, "builtInPresetRow"), (QStringList {"High Quality", "Web Optimized", "Smallest File Size"}));
    for (QWidget *row : rows(view, "builtInPresetRow")) {
        // Built-in presets can be neither edited nor deleted, so their rows must hold no button of
        // any kind.
        QVERIFY(row->findChildren<QAbstractButton *>().isEmpty());
        QCOMPARE(row->findChild<QLabel *>("presetName")->font().weight(), QFont::Medium);
    }
    QWidget *smallest = rows(view, "builtInPresetRow").at(2);
    auto *summary = smallest->findChild<QLabel *>("presetSummary");
    // The accessible name keeps the full summary, whereas the visible text may be wrapped or cut
    // to the width.
    QCOMPARE(summary->accessibleName(),
             QString("Image: Acceptable/WebP | Video: Acceptable/MP4 | GIF: Acceptable | PDF: Low | EPUB: Low"));
    QVERIFY(summary->font().pointSizeF() < smallest->findChild<QLabel *>("presetName")->font().pointSizeF());

    // A narrow page shows the summary on two lines at most, the rest cut with "…".
    view.resize(260, 600);
    // One line break means exactly two lines. The label is fitted again through layout events
    // after the resize, so the result is waited for. At 1400 pixels the whole text fits on one
    // line and equals the accessible name again.
    QTRY_VERIFY(summary->text().count('\n') == 1);
    QVERIFY(summary->text().endsWith(QChar(0x2026)));
    view.resize(1400, 600);
    QTRY_COMPARE(summary->text(), summary->accessibleName());
}

void TestPresetSettingsView::savedPresetsHaveActionsInStoredOrder()
{
    // Neither the names nor the ids are in alphabetical order, so any sorting by the page would
    // show up.
    m_manager->setSavedPresets({savedPreset("z", "Zeta"), savedPreset("a", "Alpha")});
    PresetSettingsView &view = page();
    // The hint has to be absent, not just hidden, once a preset is saved.
    QVERIFY(!view.findChild<QLabel *>("emptyText"));
    QCOMPARE(rowNames(view, "savedPresetRow"), (QStringList {"Zeta", "Alpha"}));
    for (QWidget *row : rows(view, "savedPresetRow")) {
        QCOMPARE(row->findChild<QLabel *>("presetName")->font().weight(), QFont::Normal);
        // "Edit" is a QPushButton and the trash a QToolButton; the tests tell a row's two actions
        // apart by these classes.
        QCOMPARE(row->findChild<QPushButton *>()->text(), QString("Edit"));
        auto *trash = row->findChild<QToolButton *>();
        QCOMPARE(trash->toolTip(), QString("Delete"));
        QVERIFY(!trash->icon().isNull());
    }

    // A preset saved elsewhere (the main window's picker) shows up at the end.
    QList<CompressionPreset> saved = m_manager->savedPresets();
    saved.append(savedPreset("m", "Middle"));
    m_manager->setSavedPresets(saved);
    // Checked without waiting, so the page has to rebuild its rows while setSavedPresets() is
    // still running.
    QCOMPARE(rowNames(view, "savedPresetRow"), (QStringList {"Zeta", "Alpha", "Middle"}));
}

// The program's own texts follow the language; a name the user typed stays as typed.
void TestPresetSettingsView::germanPageTranslatesBuiltInsButNotSavedNames()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/i18n/tidalbyte_de")));
    QCoreApplication::installTranslator(&german);
    // The guard takes the translator out on leaving the test, also after a failed check, so the
    // tests that follow get English texts. It is declared after the translator and therefore runs
    // before that is destroyed.
    const auto restore = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    // The saved name equals a built-in one on purpose: a German text for it exists, so the row
    // would change if saved names were looked up for translation.
    m_manager->setSavedPresets({savedPreset("h", "High Quality")});

    PresetSettingsView &view = page();
    QCOMPARE(rowNames(view, "builtInPresetRow"),
             (QStringList {"Hohe Qualität", "Web-optimiert", "Kleinste Dateigröße"}));
    QCOMPARE(rowNames(view, "savedPresetRow"), QStringList {"High Quality"});
    QCOMPARE(rows(view, "builtInPresetRow").at(2)->findChild<QLabel *>("presetSummary")->accessibleName(),
             QString("Bild: Annehmbar/WebP | Video: Annehmbar/MP4 | GIF: Annehmbar | PDF: Niedrig | EPUB: Niedrig"));
}

void TestPresetSettingsView::deleteAlert_data()
{
    // The preset in question has the id "w" and is the selected one. Deleting it has to clear the
    // selection, so "selectedAfter" is empty, while "Cancel" leaves "w" selected and both entries
    // in place.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("delete the selected one") << "Web"
                                             << "Delete" << QStringList {"Other"} << "";
    QTest::newRow("cancel") << "Web"
                            << "Cancel" << QStringList {"Web", "Other"} << "w";
    QTest::newRow("quotes in the name") << "My \"best\" one"
                                        << "Delete" << QStringList {"Other"} << "";
    QTest::newRow("markup in the name") << "<b>bold</b> &amp;"
                                        << "Cancel" << QStringList {"<b>bold</b> &amp;", "Other"} << "w";
}

void TestPresetSettingsView::deleteAlert()
{
    QFETCH(QString, name);
    QFETCH(QString, button);
    QFETCH(QStringList, remaining);
    QFETCH(QString, selectedAfter);
    m_manager->setSavedPresets({savedPreset("w", name), savedPreset("o", "Other")});
    // Applying makes "w" the selected preset, so the end of the test can tell whether the
    // selection was cleared.
    m_manager->applyPreset(*m_manager->preset("w"));
    PresetSettingsView &view = page();
    QCOMPARE(PresetSettingsView::deleteMessage(std::nullopt), QString());

    rows(view, "savedPresetRow").first()->findChild<QToolButton *>()->click();
    QCOMPARE(view.presetToDelete()->id, QString("w"));
    QMessageBox *alert = view.deleteAlert();
    QVERIFY(alert && alert->isVisible());
    QCOMPARE(alert->text(), QString("Delete Preset"));
    QCOMPARE(alert->informativeText(), "Are you sure you want to delete \"" + name + "\"?");
    // This is the name QMessageBox itself gives to its informative label. The label must use plain
    // text, because automatic detection could take "<b>bold</b>" for markup and show the name
    // without its tags.
    auto *message = alert->findChild<QLabel *>("qt_msgbox_informativelabel");
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QVERIFY(m_manager->savedPresets().size() == 2);

    QAbstractButton *chosen = nullptr;
    // Found by label, since the order of buttons in a message box depends on the platform.
    for (QAbstractButton *b : alert->buttons())
        if (b->text() == button)
            chosen = b;
    QVERIFY(chosen);
    chosen->click();
    QTRY_VERIFY(!view.deleteAlert());
    QVERIFY(!view.presetToDelete());
    QCOMPARE(rowNames(view, "savedPresetRow"), remaining);
    QCOMPARE(m_manager->selectedPresetId(), selectedAfter);
}

void TestPresetSettingsView::deletingTheLastBringsTheHintBack()
{
    m_manager->setSavedPresets({savedPreset("only", "Only")});
    PresetSettingsView &view = page();
    view.askToDelete(m_manager->savedPresets().first());
    view.deleteAlert()->close(); // closing it any other way cancels
    QTRY_VERIFY(!view.deleteAlert());
    QVERIFY(!view.presetToDelete());
    QCOMPARE(m_manager->savedPresets().size(), 1);

    view.askToDelete(m_manager->savedPresets().first());
    // Confirms directly, without a click. It acts on the preset that askToDelete() put into
    // presetToDelete(), so the two calls belong together in this order.
    view.deleteConfirmed();
    QVERIFY(m_manager->savedPresets().isEmpty());
    QVERIFY(view.findChild<QLabel *>("emptyText"));
    QVERIFY(rows(view, "savedPresetRow").isEmpty());
}

void TestPresetSettingsView::editorSavesInPlaceAndFollowsTheName()
{
    m_manager->setSavedPresets({savedPreset("a", "Alpha"), savedPreset("b", "Beta"), savedPreset("c", "Gamma")});
    PresetSettingsView &view = page();
    // The middle one of three is edited, so a save that removed the entry and added it at the end
    // would change the order of the rows.
    rows(view, "savedPresetRow").at(1)->findChild<QPushButton *>()->click();
    QCOMPARE(view.editingPreset()->id, QString("b"));
    PresetEditorSheet *sheet = view.editorSheet();
    QVERIFY(sheet && sheet->isVisible());
    QCOMPARE(sheet->windowTitle(), QString("Beta"));
    QVERIFY(sheet->minimumWidth() >= 400 && sheet->minimumHeight() >= 500);

    auto *name = named<QLineEdit>(sheet, "Name");
    // Selecting the old text first makes the typed name replace "Beta" and not extend it.
    name->selectAll();
    QTest::keyClicks(name, "Delta");
    QCOMPARE(sheet->windowTitle(), QString("Delta"));
    // The entries are Best, High, Balance and Low, so index 3 is the "low" found in the store
    // after saving.
    named<QComboBox>(sheet, "PDF quality")->setCurrentIndex(3);
    QCOMPARE(m_manager->savedPresets().at(1).name, QString("Beta")); // nothing stored before "Done"

    // Takes the first button of the box, so the one that saves has to stay in that place.
    qobject_cast<QPushButton *>(sheet->findChild<QDialogButtonBox *>()->buttons().first())->click();
    QTRY_VERIFY(!view.editorSheet());
    QVERIFY(!view.editingPreset());
    QCOMPARE(rowNames(view, "savedPresetRow"), (QStringList {"Alpha", "Delta", "Gamma"}));
    QCOMPARE(m_manager->savedPresets().at(1).pdfQuality, PDFQuality::low);
    QCOMPARE(m_manager->savedPresets().at(1).id, QString("b"));
    QVERIFY(!m_manager->savedPresets().at(1).isBuiltIn);

    // Closed without "Done": the edits are gone, and the next sheet starts from the stored preset.
    view.edit(m_manager->savedPresets().at(1));
    named<QLineEdit>(view.editorSheet(), "Name")->setText("Lost");
    // setText() does not emit textEdited(), while a typed character does. The extra "!" therefore
    // gives the sheet a real user edit to discard.
    QTest::keyClicks(named<QLineEdit>(view.editorSheet(), "Name"), "!");
    view.editorSheet()->reject();
    QTRY_VERIFY(!view.editorSheet());
    QCOMPARE(m_manager->savedPresets().at(1).name, QString("Delta"));
}

void TestPresetSettingsView::editingTheSelectedPresetReappliesIt()
{
    m_manager->setSavedPresets({savedPreset("a", "Alpha")});
    m_manager->applyPreset(m_manager->savedPresets().first());
    // "Highest" comes from the copied built-in preset and reached the settings through
    // applyPreset().
    QCOMPARE(m_defaults->stringValue("videoQuality"), QString("Highest"));
    PresetEditorSheet sheet("a", *m_manager);
    named<QComboBox>(&sheet, "Video quality")->setCurrentIndex(3);
    // Saving has to update the live settings as well as the stored entry, because "a" is selected.
    // Index 3 is "Medium", and the selection must stay on "a" and not turn to Custom.
    sheet.saveAndClose();
    QCOMPARE(m_defaults->stringValue("videoQuality"), QString("Medium"));
    QCOMPARE(m_manager->selectedPresetId(), QString("a"));
}

void TestPresetSettingsView::editorSectionsAndOfferedOptions()
{
    PresetEditorView editor(savedPreset("a", "Alpha"));
    QStringList sections;
    for (QGroupBox *box : editor.findChildren<QGroupBox *>())
        sections << box->title();
    QCOMPARE(sections, (QStringList {"General", "Image", "Video", "GIF", "PDF", "EPUB"}));

    const QStringList qualities {"Highest", "High", "Good", "Medium", "Acceptable"};
    // Video and GIF share the five quality steps. Only the image list goes on with "Target file
    // size".
    QCOMPARE(itemTexts(named<QComboBox>(&editor, "Video quality")), qualities);
    QCOMPARE(itemTexts(named<QComboBox>(&editor, "GIF quality")), qualities);
    QCOMPARE(itemTexts(named<QComboBox>(&editor, "Video format")),
             (QStringList {"Same as input", "MP4", "WebM", "MOV"}));
    QCOMPARE(itemTexts(named<QComboBox>(&editor, "Image quality")),
             (QStringList {"Highest", "High", "Good", "Medium", "Acceptable", "Target file size"}));
    QCOMPARE(itemTexts(named<QComboBox>(&editor, "Image format")),
             (QStringList {"Same as input", "JPG", "PNG", "WebP", "AVIF"}));
    QCOMPARE(named<QComboBox>(&editor, "Video resolution")->count(), 8);
    QCOMPARE(itemTexts(named<QComboBox>(&editor, "GIF dimension")),
             (QStringList {"Same as input", "75%", "50%", "25%", "Percentage", "Max width"}));
    QCOMPARE(itemTexts(named<QComboBox>(&editor, "PDF quality")), (QStringList {"Best", "High", "Balance", "Low"}));
    QCOMPARE(itemTexts(named<QComboBox>(&editor, "EPUB quality")), (QStringList {"Best", "High", "Balance", "Low"}));

    QSignalSpy changed(&editor, &PresetEditorView::presetChanged);
    named<QCheckBox>(&editor, "Remove audio")->click();
    QCOMPARE(editor.preset().removeAudio, true);
    // One click must give one signal; a second one would mean that setting the widget was reported
    // as another change.
    QCOMPARE(changed.size(), 1);
}

void TestPresetSettingsView::conditionalValueRows_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("unit");
    // "choice" is an index into the picker's entries. An empty "row" means that the value field
    // must be hidden, and the unit is then not checked. For GIFs, index 2 is the fixed 50% and
    // hides the field, while 4 and 5 need a number and show it with "%" or "px".
    QTest::newRow("image same") << "Image size" << 0 << "Size value"
                                << ""
                                << "";
    QTest::newRow("image percentage") << "Image size" << 1 << "Size value"
                                      << "Size value"
                                      << "%";
    QTest::newRow("image max width") << "Image size" << 2 << "Size value"
                                     << "Size value"
                                     << "px";
    QTest::newRow("video full HD") << "Video resolution" << 2 << "Resolution value"
                                   << ""
                                   << "";
    QTest::newRow("video max long edge") << "Video resolution" << 6 << "Resolution value"
                                         << "Resolution value"
                                         << "px";
    QTest::newRow("gif half") << "GIF dimension" << 2 << "Dimension value"
                              << ""
                              << "";
    QTest::newRow("gif percentage") << "GIF dimension" << 4 << "Dimension value"
                                    << "Dimension value"
                                    << "%";
    QTest::newRow("gif max width") << "GIF dimension" << 5 << "Dimension value"
                                   << "Dimension value"
                                   << "px";
}

void TestPresetSettingsView::conditionalValueRows()
{
    QFETCH(QString, picker);
    QFETCH(int, choice);
    QFETCH(QString, field);
    QFETCH(QString, row);
    QFETCH(QString, unit);
    CompressionPreset preset = savedPreset("a", "Alpha");
    // These three rules each need a number, so all value rows start out visible. Hiding one is
    // then the effect of the choice and not its initial state.
    preset.imageSize = ImageSize::maxHeight;
    preset.videoDimension = VideoDimension::maxWidth;
    preset.gifDimension = GifDimension::maxWidth;
    PresetEditorView editor(preset);
    editor.show();
    auto *value = named<QSpinBox>(&editor, field);
    QCOMPARE(visibleRowOf(value), field);

    named<QComboBox>(&editor, picker)->setCurrentIndex(choice);
    QCOMPARE(visibleRowOf(value), row);
    if (!unit.isEmpty())
        QCOMPARE(unitOf(value), unit);
    // Changing a rule changes nothing else: the hidden value stays in the preset.
    QCOMPARE(editor.preset().imageSizeValue, 100);
    QCOMPARE(editor.preset().videoDimensionValue, 1920);
    QCOMPARE(editor.preset().gifDimensionValue, 100);
}

void TestPresetSettingsView::valueFieldsRefuseWhatScalingCannotTake()
{
    CompressionPreset preset = savedPreset("a", "Alpha");
    preset.imageSize = ImageSize::percentage;
    preset.imageSizeValue = 0; // from an older record
    preset.videoDimensionValue = -5;
    preset.gifDimensionValue = 70000;
    m_manager->setSavedPresets({preset});
    PresetEditorSheet sheet("a", *m_manager);
    sheet.show();
    // Values out of range are brought into 1 to 65535 as soon as the sheet opens, before any edit:
    // 0 and -5 become 1, and 70000 becomes 65535.
    QCOMPARE(sheet.draft()->imageSizeValue, 1);
    QCOMPARE(sheet.draft()->videoDimensionValue, 1);
    QCOMPARE(sheet.draft()->gifDimensionValue, 65535);

    auto *value = named<QSpinBox>(&sheet, "Size value");
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "250");
    // The draft follows the typing, without Return or a change of focus.
    QCOMPARE(sheet.draft()->imageSizeValue, 250);
    for (const QString &typed : {"abc", "-5", "0", "70000"}) {
        value->selectAll();
        QTest::keyClicks(value, typed);
        QTest::keyClick(value, Qt::Key_Return);
        // Only the range is checked, not the number that comes out, because that depends on which
        // keys the spin box refuses and on what it makes of an unfinished entry.
        QVERIFY2(sheet.draft()->imageSizeValue >= 1 && sheet.draft()->imageSizeValue <= 65535, qPrintable(typed));
    }
    sheet.saveAndClose();
    const CompressionPreset stored = m_manager->savedPresets().first();
    QVERIFY(stored.imageSizeValue >= 1 && stored.imageSizeValue <= 65535);
    // The video and GIF fields were not touched, yet their corrected values are stored, as saving
    // writes the whole draft.
    QCOMPARE(stored.videoDimensionValue, 1);
    QCOMPARE(stored.gifDimensionValue, 65535);
}

void TestPresetSettingsView::blankNameIsRefused()
{
    m_manager->setSavedPresets({savedPreset("a", "Alpha")});
    PresetEditorSheet sheet("a", *m_manager);
    sheet.show();
    auto *name = named<QLineEdit>(&sheet, "Name");
    name->selectAll();
    QTest::keyClicks(name, "  ");
    // The title follows the raw text; blanks are judged and trimmed only on saving.
    QCOMPARE(sheet.windowTitle(), QString("  "));
    sheet.saveAndClose();
    // saveAndClose() returns while the alert is still open, so the alert can be looked up as a
    // child of the sheet. The sheet stays open behind it and the stored name is untouched.
    auto *alert = sheet.findChild<QMessageBox *>();
    QVERIFY(alert && alert->isVisible());
    QCOMPARE(alert->text(), QString("Invalid value"));
    QCOMPARE(alert->informativeText(), QString("Enter a name for this preset."));
    QVERIFY(sheet.isVisible());
    QCOMPARE(m_manager->savedPresets().first().name, QString("Alpha"));
    alert->accept();

    // Blanks around a name are dropped, as when the preset was saved.
    QTest::keyClicks(name, "Renamed ");
    sheet.saveAndClose();
    QVERIFY(!sheet.isVisible());
    QCOMPARE(m_manager->savedPresets().first().name, QString("Renamed"));
}

void TestPresetSettingsView::unofferedValuesStayUnlessChanged()
{
    CompressionPreset preset = savedPreset("a", "Alpha");
    // None of these three values has an entry in its picker: the format list has no GIF, and the
    // quality lists have neither a custom level nor a target size. The pickers then show no
    // choice, index -1.
    preset.videoFormat = VideoFormat::gif;
    preset.videoQuality = VideoQuality::custom(30);
    preset.gifQuality = VideoQuality::fileSize();
    m_manager->setSavedPresets({preset});
    PresetEditorSheet sheet("a", *m_manager);
    QCOMPARE(named<QComboBox>(&sheet, "Video format")->currentIndex(), -1);
    QCOMPARE(named<QComboBox>(&sheet, "Video quality")->currentIndex(), -1);
    QCOMPARE(named<QComboBox>(&sheet, "GIF quality")->currentIndex(), -1);
    // An edit elsewhere makes the save write the preset, which must carry the three values along
    // unchanged and not take them from the empty pickers.
    named<QComboBox>(&sheet, "EPUB quality")->setCurrentIndex(0);
    sheet.saveAndClose();
    CompressionPreset stored = m_manager->savedPresets().first();
    QCOMPARE(stored.videoFormat, VideoFormat::gif);
    QCOMPARE(stored.videoQuality, VideoQuality::custom(30));
    QCOMPARE(stored.gifQuality, VideoQuality::fileSize());
    QCOMPARE(stored.epubQuality, EPUBQuality::best);

    PresetEditorSheet again("a", *m_manager);
    // Picking an offered entry does replace the unoffered value; index 1 is MP4.
    named<QComboBox>(&again, "Video format")->setCurrentIndex(1);
    again.saveAndClose();
    QCOMPARE(m_manager->savedPresets().first().videoFormat, VideoFormat::mp4);
}

void TestPresetSettingsView::unknownIdGivesAnEmptySheet()
{
    m_manager->setSavedPresets({savedPreset("a", "Alpha")});
    const QString before = m_defaults->stringValue("savedCompressionPresets");
    // The sheet edits saved presets only, so the id of a built-in one is as unknown to it as
    // "gone". It then has neither draft nor editor, keeps the general title, and closes on saving.
    for (const QString &id : {"builtin-high-quality", "gone"}) {
        PresetEditorSheet sheet(id, *m_manager);
        sheet.show();
        QVERIFY(!sheet.draft());
        QVERIFY(!sheet.editor());
        QCOMPARE(sheet.windowTitle(), QString("Edit Preset"));
        sheet.saveAndClose();
        QVERIFY(!sheet.isVisible());
    }
    // Deleted while its sheet was open: "Done" writes nothing.
    PresetEditorSheet sheet("a", *m_manager);
    m_manager->deletePreset("a");
    // Read after the deletion, so that the comparison below covers the save alone. The sheet still
    // holds its draft of "a", and writing it would bring the deleted preset back.
    const QString afterDelete = m_defaults->stringValue("savedCompressionPresets");
    sheet.saveAndClose();
    QCOMPARE(m_defaults->stringValue("savedCompressionPresets"), afterDelete);
    // Shows that the deletion really changed the stored text, without which the comparison above
    // would prove nothing.
    QVERIFY(before != afterDelete);
}

// Supplies main() with an application object that widgets need; the moc include below belongs to
// the Q_OBJECT class above.
QTEST_MAIN(TestPresetSettingsView)
#include "tst_presetsettingsview.moc"
