#pragma once

#include <QPixmap>
#include <QProxyStyle>

#include <array>
#include <vector>

namespace torvane {

// The desktop's style, with two changes:
// - The menu bar's overflow button gets a drawn chevron instead of the
//   style's picture. Our menu bars never overflow, yet every QMenuBar builds
//   that button at once, and decoding its picture makes Qt load every
//   image-format plugin at start-up, in time and memory.
// - Under Fusion, a line field's panel (its fill, antialiased rounded frame
//   and inner shadow) is drawn once per size, state and colours and then
//   copied. Fusion draws it afresh on every paint, and the red display row is
//   repainted at every turn of a wheel during Solve; the 24 number fields
//   share one drawing.
// - A read-only line field too narrow for its text inside the padding the
//   style keeps (Adwaita's is wide) shows its text in the whole of the field
//   within its frame line: a two-digit wheel number stays whole and clear of
//   its box's edges in every style.
class AppStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // Wraps the application's current style (the desktop's, or the one
    // QT_STYLE_OVERRIDE names).
    AppStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;

    // Puts an AppStyle in place as the application's style, once.
    static void install();

  private:
    // Everything Fusion's line-field panel depends on.
    struct PanelKey {
        int width = 0, height = 0, lineWidth = 0, ratio = 1;
        unsigned state = 0;
        std::array<QRgb, QPalette::NColorRoles> colours{};
        bool operator==(const PanelKey &) const = default;
    };
    struct Panel {
        PanelKey key;
        QPixmap pixmap;
    };
    bool cachesPanels_ = false;
    // A handful of entries in practice; the oldest go first past the cap.
    mutable std::vector<Panel> panels_;
};

} // namespace torvane
