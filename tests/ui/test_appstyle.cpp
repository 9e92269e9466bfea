#include "ui/shared/appstyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QtTest>

#include <memory>

using namespace torvane;

namespace {

enum class Colours { Light, Red, Dark };
enum class Owner { Field, SpinBox };

QPalette paletteOf(Colours colours) {
    QPalette palette = QApplication::palette();
    switch (colours) {
    case Colours::Light:
        break;
    case Colours::Red:
        palette.setColor(QPalette::Base, QColor(0xFF, 0x80, 0x80));
        break;
    case Colours::Dark:
        palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        palette.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        palette.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        break;
    }
    return palette;
}

// The panel of a line field as a style draws it, at (5, 7) inside a larger
// picture so that the place it is drawn at counts too.
QImage drawn(QStyle *style, const QStyleOptionFrame &option, QWidget *widget, int ratio) {
    QImage image((option.rect.size() + QSize(10, 14)) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0x40, 0x90, 0x40));
    QPainter painter(&image);
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, widget);
    return image;
}

} // namespace

// The style copies a line field's panel from a drawing it keeps; every copy
// must be what the underlying style draws for that field at that moment.
class TestAppStyle : public QObject {
    Q_OBJECT

    std::unique_ptr<QStyle> fusion_;
    AppStyle *style_ = nullptr;
    std::unique_ptr<QLineEdit> field_;
    std::unique_ptr<QSpinBox> spinBox_;

  private slots:
    void initTestCase() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        style_ = new AppStyle;
        fusion_.reset(QStyleFactory::create(QStringLiteral("Fusion")));
        field_ = std::make_unique<QLineEdit>();
        spinBox_ = std::make_unique<QSpinBox>();
    }
    void cleanupTestCase() {
        spinBox_.reset();
        field_.reset();
        delete style_;
    }

    void panelMatchesTheStyleBeneath_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("stateFlags");
        QTest::addColumn<Colours>("colours");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<Owner>("owner");
        const int plain = QStyle::State_Enabled;
        const int focused = plain | QStyle::State_HasFocus;
        // The spin box's own field first: were the style beneath to leave its
        // panel to the box, that nothing must not be kept for the plain field
        // of the same size.
        QTest::newRow("inside a spin box")
            << QSize(294, 22) << plain << Colours::Light << 1 << Owner::SpinBox;
        QTest::newRow("display row") << QSize(294, 22) << plain << Colours::Red << 1 << Owner::Field;
        QTest::newRow("display row, focused")
            << QSize(294, 22) << focused << Colours::Red << 1 << Owner::Field;
        QTest::newRow("display row, disabled") << QSize(294, 22) << 0 << Colours::Red << 1 << Owner::Field;
        QTest::newRow("same size, light") << QSize(294, 22) << plain << Colours::Light << 1 << Owner::Field;
        QTest::newRow("same size, dark") << QSize(294, 22) << focused << Colours::Dark << 1 << Owner::Field;
        QTest::newRow("number field") << QSize(20, 20) << plain << Colours::Light << 1 << Owner::Field;
        QTest::newRow("number field, two pixels per pixel")
            << QSize(20, 20) << plain << Colours::Light << 2 << Owner::Field;
        QTest::newRow("display row, two pixels per pixel, focused")
            << QSize(294, 22) << focused << Colours::Red << 2 << Owner::Field;
    }
    void panelMatchesTheStyleBeneath() {
        QFETCH(QSize, size);
        QFETCH(int, stateFlags);
        QFETCH(Colours, colours);
        QFETCH(int, ratio);
        QFETCH(Owner, owner);
        QWidget *widget = owner == Owner::SpinBox ? static_cast<QWidget *>(spinBox_->findChild<QLineEdit *>())
                                                  : field_.get();
        QStyleOptionFrame option;
        option.initFrom(widget);
        option.rect = QRect(QPoint(5, 7), size);
        option.state = QStyle::State(stateFlags);
        option.palette = paletteOf(colours);
        option.palette.setCurrentColorGroup(stateFlags & QStyle::State_Enabled ? QPalette::Active
                                                                               : QPalette::Disabled);
        option.lineWidth = 1;
        const QImage expected = drawn(fusion_.get(), option, widget, ratio);
        // Drawn twice: once into the keeping, once copied out of it.
        QCOMPARE(drawn(style_, option, widget, ratio), expected);
        QCOMPARE(drawn(style_, option, widget, ratio), expected);
    }

    // A gradient's colour does not say how it is drawn: two fields alike but
    // for their gradients must each get their own.
    void gradientPanelsDrawnAfresh() {
        QStyleOptionFrame option;
        option.initFrom(field_.get());
        option.rect = QRect(QPoint(5, 7), QSize(294, 22));
        option.state = QStyle::State_Enabled;
        option.lineWidth = 1;
        for (const QColor &end : {QColor(Qt::red), QColor(Qt::blue)}) {
            QLinearGradient gradient(0, 0, 294, 0);
            gradient.setColorAt(0, Qt::white);
            gradient.setColorAt(1, end);
            option.palette.setBrush(QPalette::Base, gradient);
            QCOMPARE(drawn(style_, option, field_.get(), 1), drawn(fusion_.get(), option, field_.get(), 1));
        }
    }

    // A wheel number field (22 x 25, read-only) shows a two-digit number
    // whole, clear of its frame, under the light default and a dark style
    // that pads its fields widely; a field the user types into keeps the
    // style's own padding.
    void narrowFieldShowsItsTextWhole_data() {
        QTest::addColumn<QString>("beneath");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("Fusion") << "Fusion" << true;
        QTest::newRow("Adwaita-Dark") << "Adwaita-Dark" << true;
        QTest::newRow("Adwaita-Dark, a field to type in") << "Adwaita-Dark" << false;
    }
    void narrowFieldShowsItsTextWhole() {
        QFETCH(QString, beneath);
        QFETCH(bool, readOnly);
        if (!QStyleFactory::keys().contains(beneath, Qt::CaseInsensitive))
            QSKIP("the style is not installed (adwaita-qt6: scripts/setup test)");
        QApplication::setStyle(beneath);
        const auto restore = qScopeGuard([] { QApplication::setStyle(QStringLiteral("Fusion")); });
        AppStyle style;
        std::unique_ptr<QStyle> plain(QStyleFactory::create(beneath));
        QLineEdit field(QStringLiteral("24"));
        field.setReadOnly(readOnly);
        field.setStyle(&style);
        field.setGeometry(19, 21, 22, 25);
        QStyleOptionFrame option;
        option.initFrom(&field);
        option.rect = field.rect();
        option.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
        const QRect contents = style.subElementRect(QStyle::SE_LineEditContents, &option, &field);
        const QRect own = plain->subElementRect(QStyle::SE_LineEditContents, &option, &field);
        if (!readOnly) {
            QCOMPARE(contents, own);
            return;
        }
        // QLineEdit keeps 2 pixels each side of the text inside this.
        const int text = field.fontMetrics().horizontalAdvance(field.text());
        QVERIFY2(contents.width() - 4 >= text,
                 qPrintable(QStringLiteral("%1 px for a text of %2").arg(contents.width()).arg(text)));
        QVERIFY(option.rect.adjusted(1, 0, -1, 0).contains(contents));
        // Where the style's own room is enough, it stays as the style has it.
        if (own.width() - 4 >= text + 2)
            QCOMPARE(contents, own);
        else
            QVERIFY(contents.width() >= own.width());
    }
};

QTEST_MAIN(TestAppStyle)
#include "test_appstyle.moc"
