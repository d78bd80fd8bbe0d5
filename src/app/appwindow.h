#pragma once

#include <QPointer>
#include <QWidget>

class QMenu;
class QSizeGrip;
class QTimer;
class QVBoxLayout;
class VisualEffectView;
class WindowEdgeGrip;

// One of the application's four single-instance windows. It knows its id and
// title (the application recognises its windows by title), its title-bar style
// and resizability, and hosts one content widget that can be replaced. It
// remembers its size and position across starts; Esc and Ctrl+W close every
// window but the main one.
class AppWindow : public QWidget
{
    Q_OBJECT
public:
    enum class TitleBar { Standard, Hidden };
    enum class Resizability { Automatic, ContentSize, PlatformDefault };

    AppWindow(const QString &id, const QString &title, TitleBar titleBar, QWidget *parent = nullptr);
    ~AppWindow() override;

    QString id() const { return m_id; }
    TitleBar titleBar() const { return m_titleBar; }

    // Replaces the content; nullptr shows the window's title alone. With a
    // translucent background the content lies on a VisualEffectView that also
    // reaches under the hidden title bar.
    void setContent(QWidget *content, bool translucentBackground);
    QWidget *content() const { return m_content; }
    // Takes the content out of the window without deleting it: hidden and kept
    // by the window until given back with setContent (or the window goes).
    QWidget *takeContent();
    bool hasPlaceholderContent() const { return m_placeholder; }

    void setResizability(Resizability resizability);
    Resizability resizability() const { return m_resizability; }

    // Whether the window draws its own title strip (a hidden title bar).
    bool hasTitleStrip() const { return m_titleStrip != nullptr; }
    // Puts `widget` into the middle of the title strip, between the window
    // buttons and the menu button; the caller keeps ownership of its lifetime.
    void setTitleStripContent(QWidget *widget);

    // The menu behind the hidden title bar's menu button (the application menu).
    void setTitleBarMenu(QMenu *menu);

    // Brings the window forward and gives it keyboard focus.
    void bringToFront();

    // The name under which size and position are kept (the id unless set);
    // empty keeps nothing.
    void setPlaceKey(const QString &key);
    QString placeKey() const { return m_placeKey; }
    // The settings key that holds a kept place.
    static QString placeSettingKey(const QString &placeKey);
    // The size a window without a kept place opens at (fitted to its screen).
    void setFirstSize(const QSize &size);
    // `wanted` within `available`, a margin left around it, but never below `minimum`.
    static QSize fittedSize(const QSize &wanted, const QSize &minimum, const QRect &available);
    // A window that opens over `window` while that one shows: centred on it and
    // on its screen, at the kept size if there is one.
    void setOpensOver(QWidget *window);
    // Restores the kept size and position, or gives the first size (else the
    // window's own) centred on the screen under the pointer; a window that opens
    // over another is centred on that one, at its kept size if there is one.
    void placeWindow();
    // `frame` moved, and shrunk where needed, to lie within `available`.
    static QRect keptWithin(QRect frame, const QRect &available);
    // Writes the size and position now (also done shortly after each move or resize).
    void savePlace();
    QList<WindowEdgeGrip *> edgeGrips() const { return m_edgeGrips; }

signals:
    void shown();
    void closing();
    // A key press that nothing inside the window took.
    void unhandledKeyPress(QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Moves the window back within its screen's free area where it has grown out of it.
    void keepOnScreen(const QRect &frameBefore);
    void layoutTitleStrip();
    void placeChanged();

    QString m_id;
    TitleBar m_titleBar;
    Resizability m_resizability = Resizability::Automatic;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
    QPointer<VisualEffectView> m_background;
    bool m_placeholder = true;
    QWidget *m_titleStrip = nullptr;
    QSizeGrip *m_sizeGrip = nullptr;
    QPointer<QMenu> m_titleBarMenu;
    QList<WindowEdgeGrip *> m_edgeGrips;
    QString m_placeKey;
    QSize m_firstSize;
    QPointer<QWidget> m_opensOver;
    bool m_placed = false;
    QTimer *m_placeSaving;
};
