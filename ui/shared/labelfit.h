#pragma once

class QLabel;

namespace torvane {

// Labels whose text the build chooses (the version text, the names in the
// credits) can be wider than the place drawn for them. Rather than clip such
// a text, the label grows to fit it, never past `margin` from its window's
// edges and never below the width it was given: about its own centre, or to
// the right of where it starts.
enum class LabelGrowth { AboutCentre, Rightwards };
void growToFit(QLabel *label, LabelGrowth growth, int margin);

} // namespace torvane
