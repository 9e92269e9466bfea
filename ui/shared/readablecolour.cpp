#include "ui/shared/readablecolour.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace torvane {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

QColor mix(const QColor &from, const QColor &to, double share) {
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &background, const QColor &themeText) {
    if (contrastRatio(wanted, background) >= ReadableContrast)
        return wanted;
    if (wanted.hsvSaturation() == 0 && contrastRatio(themeText, background) >= ReadableContrast)
        return themeText;
    // A little beyond the bare minimum, so that anti-aliased edges and
    // rounding still leave the letters' cores readable.
    constexpr double Wanted = ReadableContrast + 0.3;
    const QColor towards = luminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 1; step <= 20; ++step) {
        const QColor candidate = mix(wanted, towards, step / 20.0);
        if (contrastRatio(candidate, background) >= Wanted)
            return candidate;
    }
    return towards;
}

namespace {

// Keeps a view's selection readable: sets it from the theme's selection
// colour, and again whenever the theme changes.
class SelectionKeeper : public QObject {
  public:
    explicit SelectionKeeper(QWidget *view) : QObject(view) {
        setObjectName(Name);
        view->installEventFilter(this);
    }
    static inline const QString Name = QStringLiteral("selectionKeeper");

    void apply(QWidget *view) {
        // The theme's own selection colour, not the one set here last time;
        // the application's, whichever of the view and its window hears of a
        // new theme first.
        const QPalette theme = QApplication::palette(view);
        // Only the selection colours are the view's own: every other role
        // keeps following the theme.
        QPalette own;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            own.setColor(group, QPalette::Highlight,
                         readableSelection(theme.color(group, QPalette::Highlight),
                                           view->palette().color(group, QPalette::HighlightedText)));
        }
        applying_ = true;
        view->setPalette(own);
        applying_ = false;
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::PaletteChange && !applying_)
            apply(static_cast<QWidget *>(watched));
        return false;
    }

  private:
    bool applying_ = false;
};

} // namespace

void makeSelectionReadable(QWidget *view) {
    auto *keeper = dynamic_cast<SelectionKeeper *>(
        view->findChild<QObject *>(SelectionKeeper::Name, Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new SelectionKeeper(view);
    keeper->apply(view);
}

QColor readableSelection(const QColor &highlight, const QColor &highlightedText) {
    const QColor towards = luminance(highlightedText) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    QColor selection = highlight;
    // Some room above the least contrast: thin strokes of a small font,
    // smoothed, never reach the full text colour.
    constexpr double wanted = ReadableContrast + 1.5;
    for (double share = 0.05; contrastRatio(selection, highlightedText) < wanted && share <= 1.0;
         share += 0.05)
        selection = mix(highlight, towards, share);
    return selection;
}

} // namespace torvane
