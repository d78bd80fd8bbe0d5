#pragma once

#include <QWidget>

// The translucent window background. Linux has no portable behind-window
// blur, so with a compositor the window is filled semi-opaquely in the
// window colour; without one it is opaque.
class VisualEffectView : public QWidget
{
    Q_OBJECT
public:
    enum class Material { HudWindow, Regular, Thick };

    explicit VisualEffectView(Material material = Material::HudWindow, QWidget *parent = nullptr);

    Material material() const { return m_material; }
    bool isTranslucent() const { return m_translucent; }
    // The fill opacity of a material when translucent.
    static qreal opacityOf(Material material);

    // Whether a compositing manager runs (see DesktopCompositor).
    static bool compositorActive();
    // Prepares a top-level window for a translucent background; call before it is shown.
    static void prepareWindow(QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Material m_material; // fixed at creation, like the platform view it stands for
    bool m_translucent;
};
