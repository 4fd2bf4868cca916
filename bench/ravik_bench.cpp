// The monitor's tick reads the settings document and the holiday file and evaluates the schedule every 5
// seconds, all day. This measures that work beside the bare cost of reading the same two files' bytes, and
// prints both medians and their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/monitor/monitor_holidays.h"
#include "core/monitor/notice_watch.h"
#include "core/monitor/tick_snapshot.h"
#include "core/monitor/usage_ledger.h"
#include "core/records/monitor_state.h"
#include "core/schedule/holiday_calendar.h"
#include "core/schedule/holiday_file.h"
#include "core/settings/editable_settings.h"
#include "core/settings/monitor_settings.h"
#include "core/settings/notice_settings.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

constexpr int RULE_COUNT = 20;

std::filesystem::path bench_folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "ravik-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A holiday file of the published size and layout: a header, then about 15 holidays a year from 1955 to
// 2027 (some 1,100 lines), in code page 932 with CRLF line ends.
std::filesystem::path holiday_path() {
    static const std::filesystem::path path = [] {
        // "国民の祝日・休日月日,国民の祝日・休日名称" and "元日" in code page 932.
        std::string content =
            "\x8D\x91\x96\xAF\x82\xCC\x8F\x6A\x93\xFA\x81\x45\x8B\x78\x93\xFA\x8C\x8E\x93\xFA,"
            "\x8D\x91\x96\xAF\x82\xCC\x8F\x6A\x93\xFA\x81\x45\x8B\x78\x93\xFA\x96\xBC\x8F\xCC\r\n";
        for (int year = 1955; year <= 2027; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (int day : {1, 15}) {
                    if (day == 1 || month % 4 == 0) {
                        content += std::to_string(year) + "/" + std::to_string(month) + "/" +
                                   std::to_string(day) + ",\x8C\xB3\x93\xFA\r\n";
                    }
                }
            }
        }
        const auto file = bench_folder() / "syukujitsu.csv";
        if (!platform::write_file(file, content)) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            std::exit(1);
        }
        return file;
    }();
    return path;
}

std::filesystem::path settings_path() {
    static const std::filesystem::path path = [] {
        const auto folder = bench_folder();
        core::SettingsDocument document;
        document.holiday_file = holiday_path().string();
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

std::filesystem::path usage_path() {
    return bench_folder() / "Mirevane_available_time_usage.json";
}

// A week of use, as the usage file holds it on an ordinary day.
std::string usage_text() {
    return "{\n  \"version\": 1,\n  \"dates\": {\n    \"2026-12-08\": 3600,\n    \"2026-12-09\": 5400,\n"
           "    \"2026-12-10\": 1800,\n    \"2026-12-11\": 7200,\n    \"2026-12-12\": 9000,\n"
           "    \"2026-12-13\": 10800,\n    \"2026-12-14\": 1200\n  }\n}";
}

// The notices file with notices 10 and 1 minutes ahead.
std::filesystem::path notices_path() {
    static const std::filesystem::path path = [] {
        const auto file = bench_folder() / "Mirevane_notices.json";
        if (!platform::write_file(file,
                                  core::notice_settings_text({.enabled = true, .lead_minutes = {10, 1}}))) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            std::exit(1);
        }
        return file;
    }();
    return path;
}

// Whether the ticks show notices (and so read their file).
enum class Notices { off, on };

// Whether the ticks keep the monitor's record: the moment it was last seen alive written to its state file
// once a minute (every twelfth tick), left to the system to flush, as the monitor does.
enum class Record { off, on };

// The same file work a tick does, done plainly: read the settings, the holidays and the usage file (and the
// notices file when they are on), and write the usage file anew through a temporary file.
void bare_reads(benchmark::State& state, Notices notices) {
    const auto path = settings_path();
    const auto holidays = holiday_path();
    const auto notices_file = notices_path();
    const std::string usage = usage_text();
    for (auto _ : state) {
        if (notices == Notices::on) {
            auto notice_bytes = platform::read_file(notices_file, core::NOTICES_FILE_MAX_BYTES);
            benchmark::DoNotOptimize(notice_bytes);
        }
        auto bytes = platform::read_file(path, core::SETTINGS_DOCUMENT_MAX_BYTES);
        auto holiday_bytes = platform::read_file(holidays, core::HOLIDAY_FILE_MAX_BYTES);
        auto usage_bytes = platform::read_file(usage_path(), core::USAGE_FILE_MAX_BYTES);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(holiday_bytes);
        benchmark::DoNotOptimize(usage_bytes);
        auto written = platform::write_file_replacing(usage_path(), usage, platform::FileAccess::usual,
                                                      platform::FileFlush::by_system);
        benchmark::DoNotOptimize(written);
    }
}

void BM_BareRead(benchmark::State& state) {
    bare_reads(state, Notices::off);
}

void BM_BareReadWithNotices(benchmark::State& state) {
    bare_reads(state, Notices::on);
}

// Five seconds on, kept between noon and 21:40, outside every rule window (a step back counts nothing, once).
core::LocalDateTime next_tick(core::LocalDateTime now) {
    const auto next = core::add_seconds(now, 5.0);
    return core::minute_of_day(next) < 21 * 60 + 40 ? next : core::make_local_date_time(2026, 12, 14, 12, 0);
}

// What a tick does once the settings are read: the holidays read, the snapshot taken, use accounted, the
// restriction judged and, when the notices are on, the notice due looked for. Gives whether a restriction
// applies.
bool judge_tick(core::LocalDateTime now, const core::MonitorSettings& settings,
                core::HolidayCalendar& calendar, core::MonitorHolidayFile& holiday_file,
                core::UsageLedger& usage, core::NoticeWatch* notices) {
    holiday_file.reload(settings.holiday_file, calendar);
    const core::TickSnapshot tick =
        core::take_tick_snapshot(now, settings, calendar, core::DesktopState::unlocked, false);
    usage.account_until(tick);
    const bool restricted = tick.rule_window_open() || usage.limit_reached(tick);
    if (notices != nullptr) {
        notices->reload(notices_path());
        auto due = notices->on_tick(tick, {.override_until = std::nullopt,
                                           .snooze_until = std::nullopt,
                                           .used_today = usage.used_on(core::date_of(now))});
        benchmark::DoNotOptimize(due);
    }
    return restricted;
}

// How a tick reads the two files.
enum class Reading {
    unchanged,             // both read, neither parsed: the bytes are those of the last tick
    settings_saved,        // the settings parsed in full; the holiday file read and found unchanged
    new_holiday_file_too,  // both parsed in full
};

// Ticks 5 seconds apart outside every rule window, so that each counts its seconds and writes the usage file.
void run_ticks(benchmark::State& state, Reading reading, Notices notices = Notices::off,
               Record record = Record::off) {
    const auto path = settings_path();
    core::MonitorSettingsLoader loader;
    core::MonitorSettings settings;
    core::HolidayCalendar calendar;
    auto holiday_file = std::make_unique<core::MonitorHolidayFile>(nullptr);
    auto now = core::make_local_date_time(2026, 12, 14, 12, 0);
    if (!platform::write_file(usage_path(), usage_text())) {
        state.SkipWithError("the usage file cannot be written");
        return;
    }
    core::UsageLedger usage(usage_path(), now, nullptr);
    core::NoticeWatch notice_watch(nullptr);
    core::AliveStamp stamp;
    const auto state_path = bench_folder() / core::MONITOR_STATE_FILE;
    for (auto _ : state) {
        now = next_tick(now);
        if (reading == Reading::unchanged) {
            loader.load(path, settings);
        } else {
            core::read_monitor_settings(path, settings);
        }
        if (reading == Reading::new_holiday_file_too) {
            holiday_file = std::make_unique<core::MonitorHolidayFile>(nullptr);
        }
        auto restricted = judge_tick(now, settings, calendar, *holiday_file, usage,
                                     notices == Notices::on ? &notice_watch : nullptr);
        benchmark::DoNotOptimize(restricted);
        if (record == Record::on && stamp.due(now)) {
            const core::MonitorState alive{.boot = "0e6e3f5c-5a8e-4c1f-9d4a-2b7c9e1f0a3d",
                                           .session = "2",
                                           .alive_at = now,
                                           .clean_stop = false};
            if (!core::write_monitor_state(state_path, alive)) {
                state.SkipWithError("the state file cannot be written");
                return;
            }
            stamp.mark(now);
        }
    }
}

// The tick as the monitor runs it all day: both files are read, and parsed when they have changed.
void BM_Tick(benchmark::State& state) {
    run_ticks(state, Reading::unchanged);
}

// The same with notices 10 and 1 minutes ahead: their file read too, and the next restriction worked out.
void BM_TickWithNotices(benchmark::State& state) {
    run_ticks(state, Reading::unchanged, Notices::on);
}

// With notices on and the record kept: the state file written once a minute besides.
void BM_TickWithNoticesAndRecord(benchmark::State& state) {
    run_ticks(state, Reading::unchanged, Notices::on, Record::on);
}

// The first tick after a save: a save leaves the holiday file's bytes as they were.
void BM_TickAfterSave(benchmark::State& state) {
    run_ticks(state, Reading::settings_saved);
}

// The first tick after both files changed (a save together with a new holiday file, downloaded or chosen).
void BM_TickAfterNewHolidayFile(benchmark::State& state) {
    run_ticks(state, Reading::new_holiday_file_too);
}

// The two parts of the first tick after a save, alone: reading and parsing the settings document, and the
// holiday file.
void BM_SettingsParse(benchmark::State& state) {
    const auto path = settings_path();
    for (auto _ : state) {
        core::MonitorSettings settings;
        auto result = core::read_monitor_settings(path, settings);
        benchmark::DoNotOptimize(result);
    }
}

void BM_HolidayParse(benchmark::State& state) {
    const std::string file = platform::path_to_utf8(holiday_path());
    for (auto _ : state) {
        core::MonitorHolidayFile holiday_file(nullptr);
        core::HolidayCalendar calendar;
        auto loaded = holiday_file.load(file, calendar);
        benchmark::DoNotOptimize(loaded);
    }
}

BENCHMARK(BM_BareRead)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareReadWithNotices)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Tick)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TickWithNotices)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TickWithNoticesAndRecord)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TickAfterSave)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TickAfterNewHolidayFile)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingsParse)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_HolidayParse)->Repetitions(9)->ReportAggregatesOnly(true);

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
    const double after_new_holidays = reporter.medians["BM_TickAfterNewHolidayFile"];
    const double bare_with_notices = reporter.medians["BM_BareReadWithNotices"];
    const double tick_with_notices = reporter.medians["BM_TickWithNotices"];
    const double tick_with_record = reporter.medians["BM_TickWithNoticesAndRecord"];
    if (bare > 0 && tick > 0) {
        std::printf("bare read median: %.0f ns\n", bare);
        std::printf("tick median: %.0f ns (ratio to bare read %.2f)\n", tick, tick / bare);
        std::printf("first tick after a save median: %.0f ns (ratio to bare read %.2f)\n", after_save,
                    after_save / bare);
        std::printf("first tick after a new holiday file median: %.0f ns (ratio to bare read %.2f)\n",
                    after_new_holidays, after_new_holidays / bare);
    }
    if (bare_with_notices > 0 && tick_with_notices > 0) {
        std::printf("tick with notices median: %.0f ns (ratio to bare read with the notices file %.2f)\n",
                    tick_with_notices, tick_with_notices / bare_with_notices);
    }
    if (bare_with_notices > 0 && tick_with_record > 0) {
        std::printf(
            "tick with notices and the record median: %.0f ns (ratio to bare read with the notices "
            "file %.2f)\n",
            tick_with_record, tick_with_record / bare_with_notices);
    }
    benchmark::Shutdown();
    return 0;
}
