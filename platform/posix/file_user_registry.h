#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/user_registry.h"

namespace platform {

// The largest registry file that is read: ours holds one or two values of some 100 bytes each.
inline constexpr std::uintmax_t USER_REGISTRY_FILE_MAX_BYTES = 1024 * 1024;

// The Linux stand-in for the current user's registry: one text file, one value per line as
// `key<TAB>name<TAB>value`, with backslash, tab, carriage return and line feed escaped as \\, \t, \r, \n.
// Keys and names match without regard to ASCII case, as registry keys and value names do. The folder is
// created with mode 0700; every write goes to `<file>.tmp` (mode 0600, flushed to the disk) that then
// replaces the file, so a reader sees the old or the new content, never a mix. A file that cannot be read
// (no regular file, larger than USER_REGISTRY_FILE_MAX_BYTES) fails every call, writes included, so that
// values that could not be read are never written over.
class FileUserRegistry final : public UserRegistry {
  public:
    explicit FileUserRegistry(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    Result<std::string> read_string(const std::string& key, const std::string& name) override;
    Status write_string(const std::string& key, const std::string& name, const std::string& value) override;
    Status delete_value(const std::string& key, const std::string& name) override;
    // A missing file is usable.
    Status usable() override;

    // One line of the file for a value, without the line end; and the way back (nothing for a line
    // that is not three fields).
    struct Entry {
        std::string key;
        std::string name;
        std::string value;
    };
    static std::string format_line(const Entry& entry);
    static std::optional<Entry> parse_line(const std::string& line);

  private:
    // Entries in file order; a missing file reads as none.
    Result<std::vector<Entry>> load() const;
    Status store(const std::vector<Entry>& entries) const;

    std::filesystem::path file_;
};

// `<config home>/Mirevane/user-registry`, where the config home is $XDG_CONFIG_HOME when set and not
// empty, else $HOME/.config. Nothing when neither is set.
std::optional<std::filesystem::path> user_registry_file(const Environment& environment);

}  // namespace platform
