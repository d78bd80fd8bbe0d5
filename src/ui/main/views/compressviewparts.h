#pragma once

#include "ui/main/compresscontroller.h"

#include <QHash>

#include <functional>

class QWidget;

// The pieces of the main window that other parts of the program build: an
// option panel per kind of input, the preset picker, the input views (grid,
// tree, single-file card) and the results view. Each is installed here once at
// start-up (see CompressViewParts::installAll); the window asks for it when it
// builds its content and shows its own simple stand-in for a piece that
// nothing installed.
//
// A factory gets the window's controller (its state, settings and queue; it
// emits stateChanged() on every change, the queue its own signals) and the
// parent for the widget it makes. The window owns the widget, shows and hides
// it, and never destroys it while the content lives.
class CompressViewParts
{
public:
    using Factory = std::function<QWidget *(CompressController &controller, QWidget *parent)>;

    // Which input view the input area shows: the grid for two or more files in
    // the grid layout, the tree in the tree layout, the card for one file.
    enum class InputView { grid, tree, singleFile };

    // The option panel shown while an input of `kind` is among the inputs.
    static void setOptionPanel(CompressController::InputKind kind, Factory factory);
    // Shown under the output section while there are inputs; disabled during a run.
    static void setPresetPicker(Factory factory);
    static void setInputView(InputView view, Factory factory);
    // Shown by the results rule after a run (and from the second job of a run).
    static void setResultsView(Factory factory);

    // nullptr when nothing is installed.
    static QWidget *
    makeOptionPanel(CompressController::InputKind kind, CompressController &controller, QWidget *parent);
    static QWidget *makePresetPicker(CompressController &controller, QWidget *parent);
    static QWidget *makeInputView(InputView view, CompressController &controller, QWidget *parent);
    static QWidget *makeResultsView(CompressController &controller, QWidget *parent);
    static bool hasInputView(InputView view);

    // Installs the program's own pieces; called once before the first window.
    // A new piece adds its one line here.
    static void installAll();

    // Removes every installed piece (tests).
    static void clear();

private:
    struct Registry
    {
        QHash<int, Factory> panels;
        QHash<int, Factory> inputViews;
        Factory presetPicker;
        Factory results;
    };
    static Registry &registry();
    static QWidget *make(const Factory &factory, CompressController &controller, QWidget *parent);
};
