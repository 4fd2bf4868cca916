#pragma once

// Things that can stand in the data folder where a program expects one of its files, and the check that
// every reader of that file copes with them: it returns at once and reports the file in its documented way.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data_files.h"

namespace reliability {

struct HostileObject {
    std::string name;
    // Puts the object at `target`; false when it could not.
    std::function<bool(const std::filesystem::path& root, const std::filesystem::path& target,
                       const DataFile& file)>
        make;
    // What a reader that tells missing from unreadable reports: missing only for what the system itself
    // says is not there (a dangling link).
    ReadBack::Outcome expected = ReadBack::Outcome::unreadable;
    // The object is the file's `invalid_text`: each reader reports what it documents for it.
    bool invalid_text = false;
};

// A folder, a sparse file of 3 GiB, a whole document padded to one byte over its readers' limit, and text
// that is no UTF-8.
std::vector<HostileObject> portable_hostile_objects();

// Puts `object` where `file` belongs under a fresh root and runs every reader of the file on it.
void expect_readers_cope(const DataFile& file, const HostileObject& object);

}  // namespace reliability
