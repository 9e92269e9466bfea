/*
 * Builds a dialog that turns a wheel set into a kit of files to make its discs from. A kind is
 * picked from the fixed table Kinds, sizes and options are typed, and every change reruns
 * kitRefusal so the verdict line says at once whether the discs can be built. format(),
 * parameters() and Build_Action all index Kinds by the combo's current row, so the table and the
 * combo must stay in the same order. kindChanged derives the medium from the format, enables only
 * the fields that medium uses, and resets the sizes when moving to or from paper. Build_Action
 * checks again, asks for a path and hands everything to buildKit.
 */
#include "ui/tools/buildkitdialog.h"

#include "keys/fingerprint.h"
#include "platform/platform.h"
#include "ui/shared/filechooser.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QString Title = QStringLiteral("Build Kit");
const QString SaveTitle = QStringLiteral("Save Kit As");
// Filled in two steps in the constructor: the two-string arg fills %1 and %2, and the later
// arg(count) fills the remaining %3.
const QString SetText = QStringLiteral("Wheel set %1, fingerprint %2: %3 discs");
const QString Ready = QStringLiteral("Ready: %1 discs %2 mm across, letters %3 mm high.");
const QString Refused = QStringLiteral("Cannot be built well: %1.");
const QString Written = QStringLiteral("Written: %1.");
const QString WrittenStl = QStringLiteral("Written into %1: %2.");
const QString NotBuilt = QStringLiteral("The kit was not built: %1.");
const QString NotWritten = QStringLiteral("The kit could not be written: %1.");

// One row of the Make list; plate tells apart the two STL rows, which share a format and a suffix.
struct Kind {
    QString caption;
    KitFormat format;
    bool plate;
    QString suffix;
};

// Row order here is the combo's row order, since the dialog looks up the chosen kind by the
// combo's index.
const Kind Kinds[] = {
    {QStringLiteral("Paper discs to cut out (PDF)"), KitFormat::Pdf, false, QStringLiteral("pdf")},
    {QStringLiteral("Laser sheet to cut and engrave (SVG)"), KitFormat::Svg, false, QStringLiteral("svg")},
    {QStringLiteral("3D solids, a file per disc (STL)"), KitFormat::Stl, false, QStringLiteral("stl")},
    {QStringLiteral("3D solids on one plate (STL)"), KitFormat::Stl, true, QStringLiteral("stl")},
    {QStringLiteral("OpenSCAD model (SCAD)"), KitFormat::Scad, false, QStringLiteral("scad")},
};

QString sizeText(double millimetres) {
    return QString::fromStdString(torvane::millimetres(millimetres));
}

} // namespace

BuildKitDialog::BuildKitDialog(QWidget *parent, const WheelSet &set, const QString &setName)
    : QDialog(parent), set_(set), setName_(setName) {
    setObjectName(QStringLiteral("BuildKitDialog"));
    setWindowTitle(Title);
    // The dialog deletes itself when closed, so a caller must not keep its pointer past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(Title);
    setAccessibleDescription(QStringLiteral("The wheel set's discs as files to make the machine from"));

    auto *setLabel = new QLabel(
        SetText.arg(setName, QString::fromStdString(wheelSetFingerprint(set))).arg(set.count()), this);
    setLabel->setObjectName(QStringLiteral("KitSet"));
    setLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("KitKind"));
    for (const Kind &kind : Kinds)
        kind_->addItem(kind.caption);
    kind_->setAccessibleName(QStringLiteral("Kind of kit"));

    // Paper defaults fill every size because medium_ starts as Paper. kindChanged only resets
    // diameter and letter height when the kind crosses to or from paper, so the first call keeps
    // these values. Rod, clearance, thickness and depth are never reset afterwards.
    const KitParameters paper = KitParameters::defaults(KitMedium::Paper);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Make:"), kind_);
    diameter_ = addSize("KitDiameter", QStringLiteral("Diameter"), paper.diameter);
    letterHeight_ = addSize("KitLetterHeight", QStringLiteral("Letter height"), paper.letterHeight);
    rod_ = addSize("KitRod", QStringLiteral("Rod"), paper.rod);
    clearance_ = addSize("KitClearance", QStringLiteral("Clearance"), paper.clearance);
    thickness_ = addSize("KitThickness", QStringLiteral("Thickness"), paper.thickness);
    depth_ = addSize("KitDepth", QStringLiteral("Depth"), paper.depth);
    form->addRow(QStringLiteral("&Diameter:"), diameter_);
    form->addRow(QStringLiteral("&Letter height:"), letterHeight_);
    form->addRow(QStringLiteral("R&od:"), rod_);
    form->addRow(QStringLiteral("&Clearance:"), clearance_);
    form->addRow(QStringLiteral("&Thickness:"), thickness_);
    form->addRow(QStringLiteral("D&epth:"), depth_);
    letterHeight_->setAccessibleDescription(QStringLiteral("The capitals' height, at least 2.5 mm"));
    clearance_->setAccessibleDescription(QStringLiteral("Added to the rod's diameter for the centre hole"));
    depth_->setAccessibleDescription(
        QStringLiteral("How deep the solid's letters are cut, or how high raised letters stand"));

    raised_ = new QCheckBox(QStringLiteral("&Raised letters"), this);
    raised_->setObjectName(QStringLiteral("KitRaised"));
    raised_->setAccessibleDescription(QStringLiteral("The solid's letters stand out of the edge rather than "
                                                     "being cut into it"));
    notch_ = new QCheckBox(QStringLiteral("Detent &notches"), this);
    notch_->setObjectName(QStringLiteral("KitNotch"));
    notch_->setAccessibleDescription(
        QStringLiteral("A notch under each letter on the hole's edge, for a spring detent on the rod"));
    form->addRow(QString(), raised_);
    form->addRow(QString(), notch_);

    page_ = new QComboBox(this);
    page_->setObjectName(QStringLiteral("KitPage"));
    page_->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
    page_->setAccessibleName(QStringLiteral("Paper"));
    form->addRow(QStringLiteral("&Paper:"), page_);

    // The sheet sizes come from the laser defaults because only the laser medium enables them.
    const KitParameters laser = KitParameters::defaults(KitMedium::Laser);
    sheetWidth_ = addSize("KitSheetWidth", QStringLiteral("Sheet width"), laser.sheetWidth);
    sheetHeight_ = addSize("KitSheetHeight", QStringLiteral("Sheet height"), laser.sheetHeight);
    auto *sheet = new QHBoxLayout;
    sheet->addWidget(sheetWidth_);
    sheet->addWidget(new QLabel(QStringLiteral("x"), this));
    sheet->addWidget(sheetHeight_);
    auto *sheetCaption = new QLabel(QStringLiteral("S&heet:"), this);
    // The S&heet mnemonic focuses the width field, the first of the pair.
    sheetCaption->setBuddy(sheetWidth_);
    form->addRow(sheetCaption, sheet);

    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("KitVerdict"));
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verdict_->setMinimumWidth(420);

    auto *buttons = new QDialogButtonBox(this);
    build_ = buttons->addButton(QStringLiteral("&Build..."), QDialogButtonBox::AcceptRole);
    build_->setObjectName(QStringLiteral("Build"));
    build_->setAccessibleDescription(QStringLiteral("Asks where to save the kit and writes it"));
    QPushButton *close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeBuildKit"));
    build_->setDefault(true);
    // Removes every connection from the button box to the dialog, so pressing Build runs
    // Build_Action alone and the dialog stays open to show where the kit went. Close is wired to
    // reject by hand just after.
    disconnect(buttons, nullptr, this, nullptr);
    connect(build_, &QPushButton::clicked, this, &BuildKitDialog::Build_Action);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(setLabel);
    layout->addLayout(form);
    layout->addWidget(verdict_);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(kind_, &QComboBox::currentIndexChanged, this, &BuildKitDialog::kindChanged);
    for (QDoubleSpinBox *size :
         {diameter_, letterHeight_, rod_, clearance_, thickness_, depth_, sheetWidth_, sheetHeight_})
        connect(size, &QDoubleSpinBox::valueChanged, this, &BuildKitDialog::check);
    for (QCheckBox *box : {raised_, notch_})
        connect(box, &QCheckBox::toggled, this, &BuildKitDialog::check);
    connect(page_, &QComboBox::currentIndexChanged, this, &BuildKitDialog::check);
    // Run once by hand so that the enabled fields and the first verdict match row 0 before any
    // edit.
    kindChanged();
}

// Creates the spin box only; the caller places it in the form.
QDoubleSpinBox *BuildKitDialog::addSize(const char *name, const QString &caption, double value) {
    auto *size = new QDoubleSpinBox(this);
    size->setObjectName(QLatin1String(name));
    // Any size can be typed, so that one that cannot be built is refused
    // with the reason rather than quietly changed.
    size->setRange(0, 9999);
    size->setDecimals(2);
    size->setSingleStep(0.1);
    size->setSuffix(QStringLiteral(" mm"));
    size->setValue(value);
    size->setAccessibleName(caption);
    return size;
}

// Looks up the chosen row in Kinds.
KitFormat BuildKitDialog::format() const {
    return Kinds[kind_->currentIndex()].format;
}

KitParameters BuildKitDialog::parameters() const {
    KitParameters p;
    p.diameter = diameter_->value();
    p.thickness = thickness_->value();
    p.rod = rod_->value();
    p.clearance = clearance_->value();
    p.letterHeight = letterHeight_->value();
    p.depth = depth_->value();
    p.raised = raised_->isChecked();
    // A notch box ticked under a paper or laser kind stays ticked when a solid kind disables it.
    // For example, tick it on PDF, then switch to STL, and notch is false.
    p.notch = notch_->isChecked() && notch_->isEnabled();
    // Row 0 is A4 and row 1 is Letter, in the order they were added.
    p.page = page_->currentIndex() == 0 ? KitPage::A4 : KitPage::Letter;
    p.sheetWidth = sheetWidth_->value();
    p.sheetHeight = sheetHeight_->value();
    // Only the "3D solids on one plate" row sets plate.
    p.plate = Kinds[kind_->currentIndex()].plate;
    return p;
}

QString BuildKitDialog::verdict() const {
    return verdict_->text();
}

void BuildKitDialog::kindChanged() {
    const KitMedium medium = mediumOf(format());
    // Resets happen only when the kind crosses the paper boundary. PDF to SVG (paper to laser)
    // resets diameter and letter height, while SVG to STL (laser to solid) keeps what was typed.
    if ((medium == KitMedium::Paper) != (medium_ == KitMedium::Paper)) {
        const KitParameters defaults = KitParameters::defaults(medium);
        diameter_->setValue(defaults.diameter);
        letterHeight_->setValue(defaults.letterHeight);
    }
    medium_ = medium;
    const bool solid = medium == KitMedium::Solid;
    // Thickness, depth and raised letters apply only to solids, and notches only to every other
    // medium. The paper size applies only to paper, and the sheet size only to laser.
    for (QWidget *field : std::initializer_list<QWidget *>{thickness_, depth_, raised_})
        field->setEnabled(solid);
    notch_->setEnabled(!solid);
    page_->setEnabled(medium == KitMedium::Paper);
    sheetWidth_->setEnabled(medium == KitMedium::Laser);
    sheetHeight_->setEnabled(medium == KitMedium::Laser);
    check();
}

// Sets the text and raises a NameChanged accessibility event, so assistive tools announce the new
// verdict.
void BuildKitDialog::say(const QString &text) {
    verdict_->setText(text);
    // Heard as it stands when it changes.
    QAccessibleEvent changed(verdict_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

// Runs on every size, box, page and kind change. An empty refusal means buildable, and the Ready
// line then shows the set's disc count, diameter and letter height.
void BuildKitDialog::check() {
    const KitParameters p = parameters();
    const std::string refusal = kitRefusal(p, medium_, set_.count());
    say(refusal.empty() ? Ready.arg(set_.count()).arg(sizeText(p.diameter), sizeText(p.letterHeight))
                        : Refused.arg(QString::fromStdString(refusal)));
}

void BuildKitDialog::Build_Action() {
    const KitParameters p = parameters();
    // The Build button is never disabled, so the refusal is checked again here and reported in a
    // message box before any path is asked for.
    if (const std::string refusal = kitRefusal(p, medium_, set_.count()); !refusal.empty()) {
        platform().messageBox(NotBuilt.arg(QString::fromStdString(refusal)));
        return;
    }
    const Kind &kind = Kinds[kind_->currentIndex()];
    // The fingerprint has its spaces removed and is cut to its first 8 characters. For example,
    // "AB12 CD34 EF56" gives "wheels-AB12CD34".
    const QString stem = QStringLiteral("wheels-%1")
                             .arg(QString::fromStdString(wheelSetFingerprint(set_)).remove(u' ').left(8));
    // Non-STL kinds suggest the stem plus the kind's suffix. The plate suggests plate.stl, and one
    // file per disc suggests wheel-1.stl.
    const QString suggested = kind.format != KitFormat::Stl ? stem + u'.' + kind.suffix
                              : kind.plate                  ? QStringLiteral("plate.stl")
                                                            : QStringLiteral("wheel-1.stl");
    const QString chosen = fileChooser::fileToSave(SaveTitle, suggested);
    // An empty path means the chooser was cancelled: nothing is written and the verdict is
    // unchanged.
    if (chosen.isEmpty())
        return;
    // The solids are named by their wheels, in the folder of the file chosen.
    const QString target = kind.format == KitFormat::Stl ? QFileInfo(chosen).absolutePath() : chosen;
    // buildKit receives the folder for STL and the chosen file otherwise.
    const KitOutcome outcome = buildKit(set_, setName_, p, kind.format, target);
    // Any status other than Written is reported with its reason, and the verdict keeps its Ready
    // line.
    if (outcome.status != KitOutcome::Written) {
        platform().messageBox(NotWritten.arg(outcome.reason));
        return;
    }
    // The verdict names what was written. For one file per disc and a set of 25 wheels, it reads
    // "wheel-1.stl to wheel-25.stl" in the target folder.
    say(kind.format != KitFormat::Stl
            ? Written.arg(QFileInfo(chosen).fileName())
            : WrittenStl.arg(target, kind.plate
                                         ? QStringLiteral("plate.stl")
                                         : QStringLiteral("wheel-1.stl to wheel-%1.stl").arg(set_.count())));
}

} // namespace torvane
