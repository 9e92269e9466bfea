#pragma once

#include <string>
#include <string_view>

namespace torvane::cli {

// A file for its owner's eyes only, such as a challenge's solution. It is
// made at once beside where it goes, readable and writable by the owner alone
// from the moment it exists (never by others, not even briefly), and put in
// place whole by a rename once its text is known: a failure leaves any file
// of that name as it was, and a symbolic link of that name is replaced,
// never followed. A file of that name is replaced, whatever its permissions.
class PrivateFile {
  public:
    // Throws UsageError when the file cannot be made there (a folder that
    // does not exist or cannot be written, a name that is a folder), so that
    // a long piece of work is not done for nothing.
    explicit PrivateFile(std::string path);
    // The file made aside is removed unless put in place.
    ~PrivateFile();
    PrivateFile(const PrivateFile &) = delete;
    PrivateFile &operator=(const PrivateFile &) = delete;

    // Writes the text and puts the file in place. Throws std::runtime_error
    // when it cannot.
    void put(std::string_view text);

  private:
    std::string path_;
    std::string aside_;
    int descriptor_ = -1;
};

} // namespace torvane::cli
