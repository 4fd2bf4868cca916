#include "platform/posix/file_user_registry.h"

#include "platform/files.h"
#include "platform/text.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

SystemError errno_error(const std::string& what, const std::filesystem::path& path, int error) {
    return {static_cast<std::uint32_t>(error), what + " '" + path.string() + "': " + std::strerror(error)};
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
    return equal_ignoring_ascii_case(a, b);
}

std::string escape(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string unescape(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char next = text[++i];
        switch (next) {
            case 't':
                plain += '\t';
                break;
            case 'n':
                plain += '\n';
                break;
            case 'r':
                plain += '\r';
                break;
            default:
                // "\\" and any unknown escape stand for the character itself.
                plain += next;
        }
    }
    return plain;
}

// Creates the missing folders of `folder` one by one with mode 0700.
Status make_private_folders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno_error("Cannot create folder", partial, errno);
        }
    }
    return {};
}

}  // namespace

FileUserRegistry::FileUserRegistry(std::filesystem::path file) : file_(std::move(file)) {}

std::string FileUserRegistry::format_line(const Entry& entry) {
    return escape(entry.key) + '\t' + escape(entry.name) + '\t' + escape(entry.value);
}

std::optional<FileUserRegistry::Entry> FileUserRegistry::parse_line(const std::string& line) {
    const auto first = line.find('\t');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto second = line.find('\t', first + 1);
    if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos) {
        return std::nullopt;
    }
    const std::string_view text(line);
    return Entry{unescape(text.substr(0, first)), unescape(text.substr(first + 1, second - first - 1)),
                 unescape(text.substr(second + 1))};
}

Result<std::vector<FileUserRegistry::Entry>> FileUserRegistry::load() const {
    std::vector<Entry> entries;
    const auto content = read_file(file_, USER_REGISTRY_FILE_MAX_BYTES);
    if (!content) {
        if (content.error().code == ENOENT) {
            return entries;
        }
        return SystemError{content.error().code,
                           "Cannot read '" + file_.string() + "': " + content.error().text};
    }
    std::string_view rest = content.value();
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        if (auto entry = parse_line(std::string(rest.substr(0, end)))) {
            entries.push_back(std::move(*entry));
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return entries;
}

Status FileUserRegistry::store(const std::vector<Entry>& entries) const {
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        if (auto made = make_private_folders(folder); !made) {
            return made;
        }
    }
    std::string content;
    for (const auto& entry : entries) {
        content += format_line(entry);
        content += '\n';
    }
    if (auto written = write_file_replacing(file_, content, FileAccess::owner_only); !written) {
        return errno_error("Cannot write", file_, static_cast<int>(written.error().code));
    }
    return {};
}

Result<std::string> FileUserRegistry::read_string(const std::string& key, const std::string& name) {
    const auto entries = load();
    if (!entries) {
        return entries.error();
    }
    for (const auto& entry : entries.value()) {
        if (same_ignoring_case(entry.key, key) && same_ignoring_case(entry.name, name)) {
            return entry.value;
        }
    }
    return SystemError{ENOENT, "The value '" + name + "' of key '" + key + "' does not exist."};
}

Status FileUserRegistry::write_string(const std::string& key, const std::string& name,
                                      const std::string& value) {
    auto loaded = load();
    if (!loaded) {
        return loaded.error();
    }
    auto& entries = loaded.value();
    bool replaced = false;
    for (auto& entry : entries) {
        if (same_ignoring_case(entry.key, key) && same_ignoring_case(entry.name, name)) {
            entry.value = value;
            replaced = true;
        }
    }
    if (!replaced) {
        entries.push_back(Entry{key, name, value});
    }
    return store(entries);
}

Status FileUserRegistry::delete_value(const std::string& key, const std::string& name) {
    auto loaded = load();
    if (!loaded) {
        return loaded.error();
    }
    auto& entries = loaded.value();
    const auto before = entries.size();
    std::erase_if(entries, [&](const Entry& entry) {
        return same_ignoring_case(entry.key, key) && same_ignoring_case(entry.name, name);
    });
    if (entries.size() == before) {
        return {};
    }
    return store(entries);
}

Status FileUserRegistry::usable() {
    if (auto loaded = load(); !loaded) {
        return loaded.error();
    }
    return {};
}

std::optional<std::filesystem::path> user_registry_file(const Environment& environment) {
    std::filesystem::path config_home;
    if (auto value = environment.get("XDG_CONFIG_HOME"); value && !value->empty()) {
        config_home = *value;
    } else if (auto home = environment.get("HOME"); home && !home->empty()) {
        config_home = std::filesystem::path(*home) / ".config";
    } else {
        return std::nullopt;
    }
    return config_home / "Mirevane" / "user-registry";
}

namespace {

// The registry of the user running the program. The file is named anew for every call, so that a
// change of XDG_CONFIG_HOME or HOME (as tests make) takes effect.
class SystemFileUserRegistry final : public UserRegistry {
  public:
    Result<std::string> read_string(const std::string& key, const std::string& name) override {
        const auto file = located();
        return file ? FileUserRegistry(file.value()).read_string(key, name) : file.error();
    }
    Status write_string(const std::string& key, const std::string& name, const std::string& value) override {
        const auto file = located();
        return file ? FileUserRegistry(file.value()).write_string(key, name, value) : file.error();
    }
    Status delete_value(const std::string& key, const std::string& name) override {
        const auto file = located();
        return file ? FileUserRegistry(file.value()).delete_value(key, name) : file.error();
    }
    Status usable() override {
        const auto file = located();
        return file ? FileUserRegistry(file.value()).usable() : file.error();
    }

  private:
    static Result<std::filesystem::path> located() {
        if (auto file = user_registry_file(system_environment())) {
            return std::move(*file);
        }
        return SystemError{ENOENT, "Neither XDG_CONFIG_HOME nor HOME is set."};
    }
};

}  // namespace

UserRegistry& system_user_registry() {
    static SystemFileUserRegistry registry;
    return registry;
}

}  // namespace platform
