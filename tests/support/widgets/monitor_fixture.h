#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/json_values.h"
#include "monitor/ravik_app.h"
#include "platform/paths.h"
#include "support/core/fake_environment.h"
#include "support/core/fake_platform.h"
#include "support/core/temp_folder.h"
#include "support/core/virtual_time.h"
#include "support/widgets/scripted_prompts.h"

namespace test_support {

// A monitor on a temporary data folder, in virtual time, with scripted prompts and its console lines kept.
class MonitorFixture : public testing::Test {
protected:
    // 2026-12-14 is a Monday.
    static core::LocalDateTime monday(int hour, int minute, double second = 0) {
        return core::make_local_date_time(2026, 12, 14, hour, minute, second);
    }

    explicit MonitorFixture(core::LocalDateTime start = monday(12, 0))
        : time(start), environment({{"LOCALAPPDATA", platform::path_to_utf8(folder.path())}}) {}

    std::filesystem::path data_path(std::string_view name) const { return folder / "Mirevane" / std::string(name); }

    void write_settings_text(const std::string& text) {
        std::filesystem::create_directories(folder / "Mirevane");
        folder.write("Mirevane/Mirevane.json", text);
    }
    void write_settings(const core::Json& document) { write_settings_text(document.dump(4)); }

    // A rule that covers start to end on every day key.
    static core::Json every_day_rule(const std::string& start, const std::string& end) {
        core::Json days = core::Json::object();
        for (auto key : {"sun", "mon", "tue", "wed", "thu", "fri", "sat", "hol"}) {
            days[key] = true;
        }
        return {{"id", 1}, {"name", "ルール 1"}, {"active", true}, {"start_time", start}, {"end_time", end},
                {"days", days}};
    }

    monitor::MonitorServices services() {
        return {time, time, prompts, environment, actions, shell, launcher, registry, folder / "bin",
                [this](std::string_view line) { lines.emplace_back(line); }};
    }

    void start() { app = std::make_unique<monitor::RavikApp>(root, services()); }

    std::size_t count_lines(std::string_view prefix) const {
        std::size_t count = 0;
        for (const auto& line : lines) {
            count += line.starts_with(prefix) ? 1 : 0;
        }
        return count;
    }

    void TearDown() override { app.reset(); }

    TempFolder folder;
    VirtualTime time;
    FakeEnvironment environment;
    ScriptedPrompts prompts;
    FakeSystemActions actions;
    FakeShell shell;
    FakeProcessLauncher launcher;
    FakeUserRegistry registry;
    std::vector<std::string> lines;
    QWidget root;
    std::unique_ptr<monitor::RavikApp> app;
};

}  // namespace test_support
