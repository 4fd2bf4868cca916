// The monitor's tick reads the settings document and evaluates the schedule every 5 seconds, all day. This
// measures that work beside the bare cost of reading the same file's bytes, and prints both medians and
// their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "core/schedule/holiday_calendar.h"
#include "core/schedule/schedule.h"
#include "core/settings/editable_settings.h"
#include "core/settings/monitor_settings.h"
#include "platform/files.h"

namespace {

constexpr int RULE_COUNT = 20;

std::filesystem::path settings_path() {
    static const std::filesystem::path path = [] {
        const auto folder = std::filesystem::temp_directory_path() / "ravik-bench";
        std::filesystem::create_directories(folder);
        core::SettingsDocument document;
        document.holiday_file = (folder / "syukujitsu.csv").string();
        document.available_time_enabled = true;
        for (int i = 0; i < RULE_COUNT; ++i) {
            core::RuleRecord rule;
            rule.id = i + 1;
            rule.name = "ルール " + std::to_string(i + 1);
            rule.start_time = (i % 2 == 0) ? "22:00" : "06:30";
            rule.end_time = (i % 2 == 0) ? "05:00" : "07:15";
            rule.days = {true, false, true, false, true, false, true, i % 3 == 0};
            document.rules.push_back(rule);
        }
        const auto file = folder / "Mirevane.json";
        if (const auto saved = core::save_settings_document(file, document); !saved) {
            std::fprintf(stderr, "cannot write %s: %s\n", file.string().c_str(),
                         saved.error().message.c_str());
            std::exit(1);
        }
        return file;
    }();
    return path;
}

void BM_BareRead(benchmark::State& state) {
    const auto path = settings_path();
    for (auto _ : state) {
        auto bytes = platform::read_file(path);
        benchmark::DoNotOptimize(bytes);
    }
}

// The tick as the monitor runs it all day: the document is read, and parsed when it has changed.
void BM_Tick(benchmark::State& state) {
    const auto path = settings_path();
    core::MonitorSettingsLoader loader;
    core::MonitorSettings settings;
    core::Json rules = core::Json::array();
    const core::HolidayCalendar calendar;
    const auto now = core::make_local_date_time(2026, 12, 14, 23, 30);
    for (auto _ : state) {
        loader.load(path, settings, rules);
        auto open = core::get_matching_rule_contexts(rules, calendar, now);
        benchmark::DoNotOptimize(open);
    }
}

// The first tick after a save: the document is read and parsed in full.
void BM_TickAfterSave(benchmark::State& state) {
    const auto path = settings_path();
    core::MonitorSettings settings;
    core::Json rules = core::Json::array();
    const core::HolidayCalendar calendar;
    const auto now = core::make_local_date_time(2026, 12, 14, 23, 30);
    for (auto _ : state) {
        core::read_monitor_settings(path, settings, rules);
        auto open = core::get_matching_rule_contexts(rules, calendar, now);
        benchmark::DoNotOptimize(open);
    }
}

BENCHMARK(BM_BareRead)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Tick)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TickAfterSave)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps the median of every benchmark while printing as usual.
class MedianReporter final : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.medians["BM_BareRead"];
    const double tick = reporter.medians["BM_Tick"];
    const double after_save = reporter.medians["BM_TickAfterSave"];
    if (bare > 0 && tick > 0) {
        std::printf("bare read median: %.0f ns\n", bare);
        std::printf("tick median: %.0f ns (ratio to bare read %.2f)\n", tick, tick / bare);
        std::printf("first tick after a save median: %.0f ns (ratio to bare read %.2f)\n", after_save,
                    after_save / bare);
    }
    benchmark::Shutdown();
    return 0;
}
