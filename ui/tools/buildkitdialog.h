#pragma once

#include "engine/wheelset.h"
#include "fabricate/kitbuilder.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace torvane {

// Wheel Set > Build Kit...: the set's discs as files to make the machine
// from (paper discs, a laser sheet, 3D solids or an OpenSCAD model), with the
// dimensions a builder sets. Whether they can be built well is said as they
// are typed; Build... refuses, with the reason, what cannot, and asks for
// nothing. The STL files go into the folder of the file chosen.
class BuildKitDialog : public QDialog {
    Q_OBJECT
  public:
    BuildKitDialog(QWidget *parent, const WheelSet &set, const QString &setName);

    // What the controls ask for now.
    KitFormat format() const;
    KitParameters parameters() const;
    // The line that says whether the discs can be built, or where they went.
    QString verdict() const;

  private:
    QDoubleSpinBox *addSize(const char *name, const QString &caption, double value);
    // Fields the kind of kit does not use are off, and the defaults follow
    // paper or the M-94 as the kind changes between them.
    void kindChanged();
    void check();
    void Build_Action();
    void say(const QString &text);

    WheelSet set_;
    QString setName_;
    KitMedium medium_ = KitMedium::Paper;
    QComboBox *kind_ = nullptr;
    QDoubleSpinBox *diameter_ = nullptr, *thickness_ = nullptr, *rod_ = nullptr, *clearance_ = nullptr,
                   *letterHeight_ = nullptr, *depth_ = nullptr, *sheetWidth_ = nullptr,
                   *sheetHeight_ = nullptr;
    QCheckBox *raised_ = nullptr, *notch_ = nullptr;
    QComboBox *page_ = nullptr;
    QLabel *verdict_ = nullptr;
    QPushButton *build_ = nullptr;
};

} // namespace torvane
