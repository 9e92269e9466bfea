#pragma once

#include <QProxyStyle>

namespace torvane {

// The desktop's style, with one change: the menu bar's overflow button gets a
// drawn chevron instead of the style's picture. Our menu bars never overflow,
// yet every QMenuBar builds that button at once, and decoding its picture
// makes Qt load every image-format plugin at start-up, in time and memory.
class AppStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // Wraps the application's current style (the desktop's, or the one
    // QT_STYLE_OVERRIDE names).
    AppStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Puts an AppStyle in place as the application's style, once.
    static void install();
};

} // namespace torvane
