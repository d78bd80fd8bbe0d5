#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CompressController;
class InputAreaView;
class OptionsFormView;
class QLabel;
class QToolButton;
class RunControlsView;
class SystemModifierKeys;
class SystemRandomDraw;
class WidgetCompressDialogs;
class Defaults;
class JobManager;

// The main window's content: the title with the pin, feedback and settings
// buttons, the input area on the left and, on a card on the right, the option
// form over the run controls. It makes the window's controller and lives as
// long as the window shows it.
class CompressView : public QWidget
{
    Q_OBJECT
public:
    // Opens another window by its id ("feedback-board", "settings").
    using WindowOpener = std::function<void(const QString &id)>;

    // The main window's size on its first start: the options of a mixed run and
    // the Compress button show without scrolling (fitted to smaller screens).
    static constexpr QSize firstWindowSize {1180, 900};

    CompressView(Defaults &defaults, JobManager &jobManager, WindowOpener openWindow, QWidget *parent = nullptr);
    ~CompressView() override;

    // Makes the shell show this view as the main window's compress content.
    static void registerWithShell();

    CompressController &controller() const { return *m_controller; }
    InputAreaView *inputArea() const { return m_inputArea; }
    OptionsFormView *optionsForm() const { return m_optionsForm; }
    RunControlsView *runControls() const { return m_runControls; }
    QLabel *titleLabel() const { return m_title; }
    QToolButton *pinButton() const { return m_pin; }
    QToolButton *feedbackButton() const { return m_feedback; }
    QToolButton *settingsButton() const { return m_settings; }

    // Double click on the title: the visible area of the screen under the
    // pointer, and back to the remembered frame.
    void toggleWindowZoom();
    static QString pinToolTip(bool pinned);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *makeTitleRow();
    QWidget *makeOptionSide();
    void refreshPin();
    void moveTitleIntoWindow();

    std::unique_ptr<WidgetCompressDialogs> m_dialogs;
    std::unique_ptr<SystemModifierKeys> m_modifiers;
    std::unique_ptr<SystemRandomDraw> m_random;
    CompressController *m_controller;
    WindowOpener m_openWindow;
    QWidget *m_titleRow = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_buttons = nullptr;
    QToolButton *m_pin = nullptr;
    QToolButton *m_feedback = nullptr;
    QToolButton *m_settings = nullptr;
    InputAreaView *m_inputArea = nullptr;
    OptionsFormView *m_optionsForm = nullptr;
    RunControlsView *m_runControls = nullptr;
};
