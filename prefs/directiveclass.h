#pragma once

#include <QString>

namespace torvane {

// One directive line of the preferences file: "#name text". The name is kept
// lower-cased, the text exactly as it stood after the first space.
class directiveClass {
  public:
    QString name;
    QString text;
};

} // namespace torvane
