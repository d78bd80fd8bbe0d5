/*
 * Holds one process-wide table of factories and builds the main window's interchangeable widgets
 * from it. The setters fill the table, installAll() being the bulk caller, and the make functions
 * look an entry up and pass it to make(), which turns a missing entry into nullptr. Nothing here
 * keeps the widgets that are built, so a change to the table affects later make calls only.
 * Factories therefore have to be installed before the window asks for them.
 */
#include "ui/main/views/compressviewparts.h"

#include "jobs/filestatusstore.h"
#include "settings/presetpickerview.h"
#include "ui/files/filegridview.h"
#include "ui/files/filetreeview.h"
#include "ui/files/outputview.h"
#include "ui/formats/epuboptionsview.h"
#include "ui/formats/gifoptionsview.h"
#include "ui/formats/imageoptionsview.h"
#include "ui/formats/pdfoptionsview.h"
#include "ui/formats/singlefilepreviewview.h"
#include "ui/formats/videooptionsview.h"

#include <QWidget>

// The table is created on the first call, so a setter can run at any point of start-up without
// depending on the order in which other files' statics are initialised.
CompressViewParts::Registry &CompressViewParts::registry()
{
    static Registry parts;
    return parts;
}

// Running this twice does no harm to the table: each setter replaces the entry it finds under the
// same key.
void CompressViewParts::installAll()
{
    using Kind = CompressController::InputKind;
    setOptionPanel(Kind::videos, [](CompressController &c, QWidget *p) { return new VideoOptionsView(c, p); });
    setOptionPanel(Kind::images, [](CompressController &c, QWidget *p) {
        return new ImageOptionsView(c.defaults(), c.jobManager(), p);
    });
    setOptionPanel(Kind::gifs, [](CompressController &c, QWidget *p) {
        return new GifOptionsView(c.defaults(), c.jobManager(), p);
    });
    setOptionPanel(Kind::pdfs, [](CompressController &c, QWidget *p) {
        return new PdfOptionsView(c.defaults(), c.jobManager(), p);
    });
    setOptionPanel(Kind::epubs, [](CompressController &c, QWidget *p) {
        return new EpubOptionsView(c.defaults(), c.jobManager(), p);
    });
    setPresetPicker([](CompressController &, QWidget *p) { return new PresetPickerView(p); });
    // The tree and the results view hand over a static function of their own class, whose
    // signature must stay convertible to Factory.
    setInputView(InputView::tree, &FileTreeView::createForWindow);
    setResultsView(&OutputView::createForWindow);
    setInputView(InputView::grid,
                 [](CompressController &c, QWidget *p) { return new FileGridView(c, FileStatusStore::shared(), p); });
    setInputView(InputView::singleFile, [](CompressController &c, QWidget *p) {
        return new SingleFilePreviewView(c, FileStatusStore::shared(), p);
    });
}

// Assigning a fresh Registry drops the factories, not the widgets they already built; those stay
// with their parents.
void CompressViewParts::clear()
{
    registry() = Registry();
}

void CompressViewParts::setOptionPanel(CompressController::InputKind kind, Factory factory)
{
    registry().panels.insert(int(kind), std::move(factory));
}

void CompressViewParts::setPresetPicker(Factory factory)
{
    registry().presetPicker = std::move(factory);
}

void CompressViewParts::setInputView(InputView view, Factory factory)
{
    registry().inputViews.insert(int(view), std::move(factory));
}

void CompressViewParts::setResultsView(Factory factory)
{
    registry().results = std::move(factory);
}

// The test matters because calling an empty std::function throws. QHash::value() yields such an
// empty Factory for a key that was never set, so both kinds of missing piece end here as nullptr.
QWidget *CompressViewParts::make(const Factory &factory, CompressController &controller, QWidget *parent)
{
    return factory ? factory(controller, parent) : nullptr;
}

QWidget *
CompressViewParts::makeOptionPanel(CompressController::InputKind kind, CompressController &controller, QWidget *parent)
{
    return make(registry().panels.value(int(kind)), controller, parent);
}

QWidget *CompressViewParts::makePresetPicker(CompressController &controller, QWidget *parent)
{
    return make(registry().presetPicker, controller, parent);
}

QWidget *CompressViewParts::makeInputView(InputView view, CompressController &controller, QWidget *parent)
{
    return make(registry().inputViews.value(int(view)), controller, parent);
}

QWidget *CompressViewParts::makeResultsView(CompressController &controller, QWidget *parent)
{
    return make(registry().results, controller, parent);
}

// Answers from the table alone, without building a view.
bool CompressViewParts::hasInputView(InputView view)
{
    return bool(registry().inputViews.value(int(view)));
}
