#pragma once

#include "jobs/inputfile.h"

#include <QHash>
#include <QList>
#include <QTimer>
#include <QWidget>

class CompressController;
class FileStatusStore;
class PreviewTile;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

// The main window's inputs as a grid of square preview tiles, as many
// columns as the width takes. Tiles exist only for the rows near the visible
// part, so a long list starts no more thumbnail work than the screen shows,
// and they are made a few per turn of the event loop. Above the thumbnail
// limit a notice replaces the grid and offers the tree instead. The arrow keys
// move the keyboard focus from tile to tile.
class FileGridView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal sidePadding = 6;
    static constexpr qreal rowSpacing = 8;
    // Time spent making tiles in one turn of the event loop.
    static constexpr int tileBudgetMs = 8;

    FileGridView(CompressController &controller, FileStatusStore &store, QWidget *parent = nullptr);

    // Tiles grow no wider than this: more columns come in instead.
    static constexpr qreal maximumTileEdge = 300;

    // 1 up to 600 px (or for a single file), 2 up to 1000 px, else 3.
    static int columnCount(qsizetype files, qreal width);
    // The columns the grid shows: at least columnCount(), and more while
    // tiles would be wider than maximumTileEdge.
    static int columnsForWidth(qsizetype files, qreal width);
    // (w − 2 × side padding − 8 × (n − 1)) ÷ n, never below 0.
    static qreal cellWidth(qreal width, int columns);
    // The notice's first line for a limit.
    static QString noticeText(int limit);

    bool isShowingNotice() const;
    int columns() const { return m_columns; }
    QList<PreviewTile *> tiles() const;
    QLabel *noticeLabel() const { return m_noticeText; }
    QPushButton *showTreeButton() const { return m_showTree; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The tile of the input at `index`, made and scrolled into view if need be.
    PreviewTile *revealTile(qsizetype index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class TileMaking {
        now, // as many as the turn's budget allows
        later // none in this turn
    };
    void refresh();
    void relayout(TileMaking making = TileMaking::now);
    void placeTiles(TileMaking making = TileMaking::now);
    PreviewTile *makeTile(const InputFile &file);
    // Arrow keys move the focus between tiles; true when the key was one of them.
    bool moveFocus(PreviewTile *from, int key);

    CompressController &m_controller;
    FileStatusStore &m_store;
    QStackedWidget *m_stack;
    QWidget *m_notice;
    QLabel *m_noticeText;
    QPushButton *m_showTree;
    QScrollArea *m_scroll;
    QWidget *m_canvas;
    QList<InputFile> m_files;
    QHash<QString, PreviewTile *> m_tiles;
    int m_columns = 0;
    int m_edge = 0;
    QTimer m_placeMore; // makes the tiles the last turn had no time for
};
