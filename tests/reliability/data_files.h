#pragma once

// The files the two programs write and read, each with its writers and readers as the programs use them, and
// two complete versions of its content. The reliability tests write a version with the real writer, damage
// or replace the file, and ask the real readers what they make of it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

// What a reader made of a file.
struct ReadBack {
    enum class Outcome {
        read,        // taken; `version` says which of the two, when it is one of them
        missing,     // reported as not there
        unreadable,  // reported as unreadable; `detail` is the reason when the reader gives one
        nothing,     // a lenient reader: missing and unreadable alike count as no content
    };
    Outcome outcome = Outcome::nothing;
    std::optional<int> version;
    std::string detail;
};

std::string describe(const ReadBack& read);

struct Reader {
    std::string name;
    // Whether the reader reports an unreadable file apart from a missing one.
    bool tells_unreadable_from_missing = true;
    std::function<ReadBack(const std::filesystem::path& root)> read;
    // What it documents for the DataFile's `invalid_text`: unreadable, or read (a reader that drops or keeps
    // such bytes), or nothing (a lenient reader).
    ReadBack::Outcome on_invalid_text = ReadBack::Outcome::unreadable;
};

struct DataFile {
    std::string name;
    // The file under a test's root folder (the LOCALAPPDATA of the programs, or the XDG config home).
    std::function<std::filesystem::path(const std::filesystem::path& root)> path;
    // Writes version 0 or 1 with the writer the programs use. On failure, what the program reports.
    std::function<std::optional<std::string>(const std::filesystem::path& root, int version)> write;
    // Writes version 1 the way the program reports a failure of it (its console line or message), when
    // that differs from `write`. Nothing on success, else the report.
    std::function<std::optional<std::string>(const std::filesystem::path& root)> write_reported;
    // The start of the report of a failed write, as documented.
    std::string report_prefix;
    std::vector<Reader> readers;
    // The size of the largest file its readers take; 0 for a file whose content is never read.
    std::uintmax_t max_bytes = 0;
    // A file of the right form with bytes in it that are no UTF-8.
    std::string invalid_text;
};

// The files of the data folder, on every system: the settings document, the usage file, the override file,
// the notices file, the holiday file, the unlock token and the resume flag.
std::vector<DataFile> data_folder_files();

// POSIX builds only: the Linux stand-ins for the registry and the autostart value; every file written
// (the data folder's and the stand-ins); and the one of that name (throws when there is none).
std::vector<DataFile> stand_in_files();
std::vector<DataFile> all_written_files();
DataFile written_file(const std::string& name);
std::vector<std::string> written_file_names();

// The names of the entries of `folder`, sorted; none when there is no such folder.
std::vector<std::string> file_names_in(const std::filesystem::path& folder);

}  // namespace reliability
