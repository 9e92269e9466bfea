/*
 * Writes a file by making a hidden temporary beside the target, filling it, and renaming it over
 * the target. The constructor makes the temporary and keeps its descriptor, and put writes, syncs,
 * closes and renames it. The destructor closes and unlinks any temporary still aside, so a put
 * that fails or never happens leaves the target as it was.
 */
#include "privatefile.h"

#include "usageerror.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace torvane::cli {

namespace {

std::string failure(const std::string &what, const std::string &path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

} // namespace

PrivateFile::PrivateFile(std::string path) : path_(std::move(path)) {
    std::error_code error;
    if (path_.empty())
        usage("the file needs a name");
    // With an error_code, is_directory reports a path it cannot inspect as no folder instead of
    // throwing.
    if (std::filesystem::is_directory(path_, error))
        usage(path_ + " is a folder");
    const std::filesystem::path target(path_);
    // A bare name such as "out.txt" gives the folder ".", so the pattern becomes
    // "./.out.txt.XXXXXX".
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // mkostemp makes the file owner-only (0600) as it creates it.
    std::string hidden = target.filename().string();
    hidden.insert(0, 1, '.');
    hidden.append(".XXXXXX");
    const std::string pattern = (folder / hidden).string();
    // mkostemp rewrites the X's in place, so it needs this writable NUL-terminated copy, and
    // aside_ is taken from it afterwards.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    descriptor_ = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor_ < 0)
        usage(failure("cannot write", path_, errno));
    aside_ = name.data();
}

PrivateFile::~PrivateFile() {
    if (descriptor_ >= 0)
        close(descriptor_);
    if (!aside_.empty())
        unlink(aside_.c_str());
}

void PrivateFile::put(std::string_view text) {
    // write may take only part of the text, so the loop drops what was written and goes on until
    // nothing is left.
    while (!text.empty()) {
        const ssize_t written = write(descriptor_, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw std::runtime_error(failure("cannot write", path_, errno));
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    // fsync comes before the rename, so the name never points at data that has not reached the
    // disk.
    if (fsync(descriptor_) != 0)
        throw std::runtime_error(failure("cannot write", path_, errno));
    const int closed = close(descriptor_);
    // The descriptor is forgotten before close's result is checked, so the destructor never closes
    // it a second time.
    descriptor_ = -1;
    if (closed != 0)
        throw std::runtime_error(failure("cannot write", path_, errno));
    if (std::rename(aside_.c_str(), path_.c_str()) != 0)
        throw std::runtime_error(failure("cannot put in place", path_, errno));
    // Once renamed, the aside name must not be unlinked by the destructor.
    aside_.clear();
}

} // namespace torvane::cli
