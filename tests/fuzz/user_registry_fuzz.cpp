// The Linux stand-in for the user's registry: one file of `key<TAB>name<TAB>value` lines with escapes.
//
// Properties: nothing throws; a line that parses is formatted into one that parses to the same entry and
// holds no line break; every value of the file reads back as the first entry of its key and name (ASCII case
// ignored); writing a value (with tabs, line breaks and backslashes in it) reads back that value and keeps
// every other value as it was; deleting it leaves no value of that key and name and keeps the others.

#include <algorithm>

#include "fuzz_support.h"
#include "platform/posix/file_user_registry.h"
#include "platform/text.h"

namespace {

using Entry = platform::FileUserRegistry::Entry;

// The file's entries as the lines say, in file order.
std::vector<Entry> entries_of(std::string_view text) {
    std::vector<Entry> entries;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto entry = platform::FileUserRegistry::parse_line(line);
        if (!entry) {
            continue;
        }
        const std::string formatted = platform::FileUserRegistry::format_line(*entry);
        fuzz::check(formatted.find('\n') == std::string::npos, "a formatted line holds no line break");
        const auto again = platform::FileUserRegistry::parse_line(formatted);
        fuzz::check(
            again && again->key == entry->key && again->name == entry->name && again->value == entry->value,
            "a formatted line parses to the same entry");
        entries.push_back(*entry);
    }
    return entries;
}

bool same_value_name(const Entry& entry, const std::string& key, const std::string& name) {
    return platform::equal_ignoring_ascii_case(entry.key, key) &&
           platform::equal_ignoring_ascii_case(entry.name, name);
}

// The value the registry should give for a key and name: the first matching entry's.
std::optional<std::string> expected_value(const std::vector<Entry>& entries, const std::string& key,
                                          const std::string& name) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& entry) { return same_value_name(entry, key, name); });
    return found == entries.end() ? std::nullopt : std::optional<std::string>(found->value);
}

void check_reads(platform::FileUserRegistry& registry, const std::vector<Entry>& entries, const char* when) {
    for (const Entry& entry : entries) {
        const auto read = registry.read_string(entry.key, entry.name);
        const auto expected = expected_value(entries, entry.key, entry.name);
        fuzz::check(read.ok() == expected.has_value(), std::string("a value is found ") + when);
        if (read) {
            fuzz::check_equal(read.value(), *expected, std::string("a value reads back ") + when);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    fuzz::guard("the user registry file's reader", [&] {
        auto entries = entries_of(text);
        entries.resize(std::min<std::size_t>(entries.size(), 8));  // enough to see the others kept

        const auto file = fuzz::scratch_folder() / "Mirevane" / "user-registry";
        std::filesystem::create_directories(file.parent_path());
        fuzz::write_bytes(file, text);
        platform::FileUserRegistry registry(file);
        check_reads(registry, entries, "from the file");

        const Entry changed =
            entries.empty() ? Entry{"Software\\RavikApp", "PasswordHash", ""} : entries.front();
        const std::string value = "new\tvalue\r\nwith \\ and \\t " + changed.value;
        fuzz::check(static_cast<bool>(registry.write_string(changed.key, changed.name, value)),
                    "a value is written");
        const auto read = registry.read_string(changed.key, changed.name);
        fuzz::check(read && read.value() == value, "a written value reads back");
        std::vector<Entry> others;
        for (const Entry& entry : entries) {
            if (!same_value_name(entry, changed.key, changed.name)) {
                others.push_back(entry);
            }
        }
        check_reads(registry, others, "after another value was written");

        fuzz::check(static_cast<bool>(registry.delete_value(changed.key, changed.name)),
                    "a value is deleted");
        fuzz::check(!registry.read_string(changed.key, changed.name), "a deleted value is gone");
        check_reads(registry, others, "after another value was deleted");
    });
    return 0;
}
