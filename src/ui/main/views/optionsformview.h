#pragma once

#include <QWidget>

class CompressController;
class InputSectionView;
class OutputSectionView;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RunFailuresView;

// The option side's scrolling form, top to bottom: the input section, the
// output section, the preset picker, one option panel per kind of input
// present, the results of the last run, the files that failed in it, the
// error box and the review link. When a run ends the results are scrolled
// into view, and kept there while they settle, until the user scrolls or
// clicks in the form. A scrolled form shows its scroll bar.
// The preset picker, the panels and the results view are the installed pieces
// (CompressViewParts); a piece nothing installed is left out, except the
// results, which fall back to a short summary of their own.
class OptionsFormView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int formWidth = 320;
    static constexpr int maximumFormWidth = 460;

    explicit OptionsFormView(CompressController &controller, QWidget *parent = nullptr);

    // Whether the results show now (the first existing output; during a run from the second job on).
    static bool resultsShown(const CompressController &controller);
    // Whether the review link shows now.
    static bool reviewLinkShown(const CompressController &controller);

    InputSectionView *inputSection() const { return m_inputSection; }
    OutputSectionView *outputSection() const { return m_outputSection; }
    QWidget *presetPicker() const { return m_presetPicker; }
    QWidget *optionPanel(int kind) const { return m_panels[kind]; }
    QWidget *results() const { return m_results; }
    RunFailuresView *failures() const { return m_failures; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // Scrolls the results of the last run and its failures into view, as little as
    // shows them whole, keeping the input header in sight while their first row fits below it.
    void revealResults();
    QWidget *errorBox() const { return m_errorBox; }
    QLabel *reviewLink() const { return m_reviewLink; }

signals:
    // The form's width changed to fit what it holds (longer words in some languages).
    void widthFitted(int width);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *section(QWidget *content);
    QWidget *makeErrorBox();
    void refresh();
    void fitWidth();
    // The widest the form may grow: no wider than the window's screen leaves beside the rest of the window.
    int widestWidth() const;
    // While on, every new layout of the form scrolls the results to the top again.
    void setFollowingResults(bool on);
    void revealRow(QWidget *row);
    // Where the first row (title and buttons) of a section ends, in the form's coordinates.
    int firstRowBottom(QWidget *section);
    // Where the rows of a section that should be read with it end, in the form's coordinates.
    int leadingRowsBottom(QWidget *section);

    CompressController &m_controller;
    QScrollArea *m_scroll;
    QVBoxLayout *m_column;
    InputSectionView *m_inputSection;
    OutputSectionView *m_outputSection;
    QWidget *m_presetPicker = nullptr;
    QWidget *m_panels[5] = {};
    QWidget *m_results = nullptr;
    RunFailuresView *m_failures = nullptr;
    QWidget *m_errorBox = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_documentationButton = nullptr;
    QPushButton *m_ghostscriptButton = nullptr;
    QLabel *m_reviewLink = nullptr;
    bool m_followingResults = false;
};
