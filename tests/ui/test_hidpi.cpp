#include "tests/support/runningprogram.h"
#include "tests/support/sandbox.h"
#include "ui/app.h"
#include "ui/main/updownarrows.h"
#include "ui/main/window1.h"

#include <QFrame>
#include <QListWidget>
#include <QtTest>

using namespace torvane;

// The main window on a screen of two device pixels per pixel (the test runs
// with QT_SCALE_FACTOR=2): every border lands on whole device pixels, two of
// them wide, where the layout puts it, and the coloured fields fill their
// places.
class TestHiDpi : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void doubleDensity();
    void colouredFields();
    void cellBorders();
    void arrowsBorders();
    void listRowLines();

  private:
    QImage image; // the content area, in device pixels
    QRgb at(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
};

constexpr int Scale = 2;
constexpr QRgb Black = 0x000000;
constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Blue = 0x87F8FF;

void TestHiDpi::init() {
    QVERIFY(startProgram());
    image = window->content()->grab().toImage();
}

void TestHiDpi::cleanup() {
    TORVANE_STOP_PROGRAM();
}

void TestHiDpi::doubleDensity() {
    QCOMPARE(window->devicePixelRatioF(), qreal(Scale));
    QCOMPARE(image.devicePixelRatio(), qreal(Scale));
    QCOMPARE(image.size(), window->content()->size() * Scale);
}

void TestHiDpi::colouredFields() {
    const struct {
        const char *what;
        QRect place; // in pixels, border included
        QRgb colour;
    } fields[] = {
        {"yellow message field", {241, 219, 294, 22}, 0xFEFF79},
        {"green wheel sequence", {110, 101, 516, 22}, 0xA5FFA8},
        {"red wheels display", {241, 163, 294, 22}, 0xFF9C84},
    };
    for (const auto &field : fields) {
        // Inside the field's frame: all four inner corners and the middle of
        // the left and right ends (text sits in the middle, not at the ends).
        const QRect inner(field.place.topLeft() * Scale + QPoint(6, 6),
                          field.place.size() * Scale - QSize(12, 12));
        for (const QPoint &point :
             {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight(),
              QPoint(inner.left(), inner.center().y()), QPoint(inner.right(), inner.center().y())})
            QVERIFY2(at(point.x(), point.y()) == field.colour, qPrintable(QStringLiteral("%1 at %2,%3")
                                                                              .arg(QLatin1String(field.what))
                                                                              .arg(point.x())
                                                                              .arg(point.y())));
        // Just outside the field the window shows.
        QVERIFY2(at(field.place.left() * Scale - 2, field.place.center().y() * Scale) != field.colour,
                 field.what);
    }
}

void TestHiDpi::cellBorders() {
    for (int n = 1; n <= 24; ++n) {
        const QRect cell = window->Rectangle(n)->geometry();
        const QString where = QStringLiteral("cell %1").arg(n);
        const int middleY = (cell.top() + 5) * Scale; // beside the letter
        const int middleX = (cell.left() + 4) * Scale;
        const int left = cell.left() * Scale;
        const int top = cell.top() * Scale;
        const int bottom = (cell.bottom() + 1) * Scale - 1;
        // Two device pixels of black, then white: left, top and bottom edges.
        QVERIFY2(at(left, middleY) == Black && at(left + 1, middleY) == Black &&
                     at(left + 2, middleY) == White,
                 qPrintable(where + " left"));
        QVERIFY2(at(middleX, top) == Black && at(middleX, top + 1) == Black && at(middleX, top + 2) == White,
                 qPrintable(where + " top"));
        QVERIFY2(at(middleX, bottom) == Black && at(middleX, bottom - 1) == Black &&
                     at(middleX, bottom - 2) == White,
                 qPrintable(where + " bottom"));
        QVERIFY2(at(middleX, bottom + 1) != Black, qPrintable(where + " below"));
    }
    // The last cell's right edge, which no neighbour covers.
    const QRect last = window->Rectangle(24)->geometry();
    const int right = (last.right() + 1) * Scale - 1;
    const int y = (last.top() + 5) * Scale;
    QVERIFY(at(right, y) == Black && at(right - 1, y) == Black && at(right - 2, y) == White);
    QVERIFY(at(right + 1, y) != Black);
}

void TestHiDpi::arrowsBorders() {
    // The blue frame: a two-pixel black border around blue.
    const QRect frame = window->Rectangle25()->geometry();
    const int y = frame.center().y() * Scale;
    QCOMPARE(at(frame.left() * Scale + 1, y), Black);
    QCOMPARE(at(frame.left() * Scale + 2, y), Blue);
    QCOMPARE(at((frame.right() + 1) * Scale - 2, y), Black);
    QCOMPARE(at((frame.right() + 1) * Scale - 3, y), Blue);

    // The arrows' own border sits on their outermost pixels at both ends, with
    // the blue frame straight outside it.
    UpDownArrows *arrows = window->UpDownArrows25();
    const QRect place = arrows->geometry();
    const QRgb dark = arrows->palette().color(QPalette::Dark).rgb() & 0xFFFFFF;
    const QRgb face = arrows->palette().color(QPalette::Button).rgb() & 0xFFFFFF;
    const int top = place.top() * Scale;
    const int bottom = (place.bottom() + 1) * Scale - 1;
    const int left = place.left() * Scale;
    const int right = (place.right() + 1) * Scale - 1;
    const int x = left + 4; // beside the triangles
    const int yUpper = top + 8;
    for (const auto &[what, edge, inward, outward] :
         {std::tuple{"top", QPoint(x, top), QPoint(0, 1), QPoint(0, -1)},
          std::tuple{"bottom", QPoint(x, bottom), QPoint(0, -1), QPoint(0, 1)},
          std::tuple{"left", QPoint(left, yUpper), QPoint(1, 0), QPoint(-1, 0)},
          std::tuple{"right", QPoint(right, yUpper), QPoint(-1, 0), QPoint(1, 0)}}) {
        const QPoint second = edge + inward;
        const QPoint inside = edge + 2 * inward;
        const QPoint outside = edge + outward;
        QVERIFY2(at(edge.x(), edge.y()) == dark && at(second.x(), second.y()) == dark, what);
        QVERIFY2(at(inside.x(), inside.y()) == face, what);
        QVERIFY2(at(outside.x(), outside.y()) == Blue, what);
    }
    // Between the halves: each half's own border, two pixels each.
    const int middle = (place.top() + place.height() / 2) * Scale;
    for (int dy = -2; dy < 2; ++dy)
        QCOMPARE(at(x, middle + dy), dark);
    QCOMPARE(at(x, middle - 3), face);
    QCOMPARE(at(x, middle + 2), face);
}

void TestHiDpi::listRowLines() {
    // Each row of the wheel list ends in a line on its own last pixel.
    QListWidget *list = window->Listbox1();
    const QRgb line = list->palette().color(QPalette::Disabled, QPalette::Mid).rgb() & 0xFFFFFF;
    for (int row : {0, 11, 22}) {
        const QRect place = list->visualItemRect(list->item(row));
        const QPoint bottomLeft = list->viewport()->mapTo(window->content(), place.bottomLeft());
        const int x = (bottomLeft.x() + 3) * Scale;
        const int last = bottomLeft.y() * Scale;
        const QString where = QStringLiteral("row %1").arg(row);
        QVERIFY2(at(x, last) == line && at(x, last + 1) == line, qPrintable(where));
        QVERIFY2(at(x, last - 1) != line && at(x, last + 2) != line, qPrintable(where));
    }
}

TORVANE_TEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
