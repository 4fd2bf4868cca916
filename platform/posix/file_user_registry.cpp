#include "platform/posix/file_user_registry.h"
#include "platform/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string errno_text(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " '" + path.string() + "': " + std::strerror(error);
}

bool same_ignoring_case(const std::string& a, const std::string& b) { return equal_ignoring_ascii_case(a, b); }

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
bool make_private_folders(const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = errno_text("Cannot create folder", partial, errno);
            return false;
        }
    }
    return true;
}

bool write_all(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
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

std::optional<std::vector<FileUserRegistry::Entry>> FileUserRegistry::load(std::string& error) const {
    std::vector<Entry> entries;
    std::ifstream stream(file_, std::ios::binary);
    if (!stream) {
        if (errno == ENOENT) {
            return entries;
        }
        error = errno_text("Cannot open", file_, errno);
        return std::nullopt;
    }
    std::string line;
    while (std::getline(stream, line)) {
        if (auto entry = parse_line(line)) {
            entries.push_back(std::move(*entry));
        }
    }
    if (stream.bad()) {
        error = "Cannot read '" + file_.string() + "'";
        return std::nullopt;
    }
    return entries;
}

bool FileUserRegistry::store(const std::vector<Entry>& entries, std::string& error) const {
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty() && !make_private_folders(folder, error)) {
        return false;
    }
    std::string content;
    for (const auto& entry : entries) {
        content += format_line(entry);
        content += '\n';
    }
    // mkstemp creates the temporary file with mode 0600.
    std::string temporary = file_.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = errno_text("Cannot create a temporary file beside", file_, errno);
        return false;
    }
    const bool written = write_all(fd, content) && ::fsync(fd) == 0;
    const int write_error = errno;
    if (::close(fd) != 0 || !written) {
        error = errno_text("Cannot write", temporary, written ? errno : write_error);
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), file_.c_str()) != 0) {
        error = errno_text("Cannot replace", file_, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> FileUserRegistry::read_string(const std::string& key, const std::string& name,
                                                         std::string& error) {
    const auto entries = load(error);
    if (!entries) {
        return std::nullopt;
    }
    for (const auto& entry : *entries) {
        if (same_ignoring_case(entry.key, key) && same_ignoring_case(entry.name, name)) {
            return entry.value;
        }
    }
    error = "The value '" + name + "' of key '" + key + "' does not exist.";
    return std::nullopt;
}

bool FileUserRegistry::write_string(const std::string& key, const std::string& name, const std::string& value,
                                    std::string& error) {
    auto entries = load(error);
    if (!entries) {
        return false;
    }
    bool replaced = false;
    for (auto& entry : *entries) {
        if (same_ignoring_case(entry.key, key) && same_ignoring_case(entry.name, name)) {
            entry.value = value;
            replaced = true;
        }
    }
    if (!replaced) {
        entries->push_back(Entry{key, name, value});
    }
    return store(*entries, error);
}

bool FileUserRegistry::delete_value(const std::string& key, const std::string& name, std::string& error) {
    auto entries = load(error);
    if (!entries) {
        return false;
    }
    const auto before = entries->size();
    std::erase_if(*entries, [&](const Entry& entry) {
        return same_ignoring_case(entry.key, key) && same_ignoring_case(entry.name, name);
    });
    if (entries->size() == before) {
        return true;
    }
    return store(*entries, error);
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
    std::optional<std::string> read_string(const std::string& key, const std::string& name,
                                           std::string& error) override {
        const auto file = located(error);
        return file ? FileUserRegistry(*file).read_string(key, name, error) : std::nullopt;
    }
    bool write_string(const std::string& key, const std::string& name, const std::string& value,
                      std::string& error) override {
        const auto file = located(error);
        return file && FileUserRegistry(*file).write_string(key, name, value, error);
    }
    bool delete_value(const std::string& key, const std::string& name, std::string& error) override {
        const auto file = located(error);
        return file && FileUserRegistry(*file).delete_value(key, name, error);
    }

private:
    static std::optional<std::filesystem::path> located(std::string& error) {
        auto file = user_registry_file(system_environment());
        if (!file) {
            error = "Neither XDG_CONFIG_HOME nor HOME is set.";
        }
        return file;
    }
};

}  // namespace

UserRegistry& system_user_registry() {
    static SystemFileUserRegistry registry;
    return registry;
}

}  // namespace platform
