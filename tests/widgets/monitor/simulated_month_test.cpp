// A month of the monitor in virtual time, as a family's PC lives it: it wakes each morning inside the
// night rule and each evening into it, is used until the day's allowance runs out, is locked by the
// countdown and unlocked again and again, sleeps between the two sittings, meets the holidays of the
// holiday file, gets overrides from the administrator's menu, has its clock set back and forward, and has
// its settings file replaced while a countdown runs. After every step it checks what must always hold.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/records/event_record.h"
#include "monitor/loop/rule_check_loop.h"
#include "support/widgets/monitor_fixture.h"

// Under Wine, where every file access is slower many times over, a week stands for the month.
#ifndef RAVIK_SIMULATED_DAYS
#define RAVIK_SIMULATED_DAYS 30
#endif

namespace {

using namespace std::chrono_literals;
using core::LocalDateTime;

// Forwards to the virtual-time loop and keeps the timers that have neither fired nor been cancelled, so
// that the rule check's pending ticks can be counted.
class CountingTimers final : public core::Timers {
  public:
    explicit CountingTimers(test_support::VirtualTime& time) : time_(time) {}

    core::TimerId start_once(std::chrono::milliseconds delay, std::function<void()> callback) override {
        auto id = std::make_shared<core::TimerId>(0);
        const core::TimerId started = time_.start_once(delay, [this, id, callback = std::move(callback)] {
            live_.erase(*id);
            callback();
        });
        *id = started;
        live_[started] = delay;
        return started;
    }

    void cancel(core::TimerId id) override {
        live_.erase(id);
        time_.cancel(id);
    }

    std::size_t pending_ticks() const {
        std::size_t ticks = 0;
        for (const auto& [id, delay] : live_) {
            ticks += delay == std::chrono::milliseconds(monitor::RULE_CHECK_INTERVAL_MS) ? 1 : 0;
        }
        return ticks;
    }

  private:
    test_support::VirtualTime& time_;
    std::map<core::TimerId, std::chrono::milliseconds> live_;
};

// Every countdown window that exists, shown or not, once deferred deletions are done.
int countdown_windows_alive() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += qobject_cast<monitor::LockWindow*>(widget) != nullptr ? 1 : 0;
    }
    return count;
}

// The offscreen platform's notes on raise() and the like, once per countdown window, would bury the
// test's own output; every other message goes on.
QtMessageHandler forwarded_messages = nullptr;
void quiet_platform_notes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith("This plugin does not support")) {
        forwarded_messages(type, context, message);
    }
}

bool inside(int minute, int from, int to) {
    return from <= to ? minute >= from && minute < to : minute >= from || minute < to;
}

// The monitor starts on Monday 2026-12-28 at 06:00, inside the night rule; the month runs to 2027-01-26,
// through the holidays 2027-01-01 (the fifth day) and 2027-01-11.
class SimulatedMonth : public test_support::MonitorFixture {
  protected:
    static constexpr int NIGHT_FROM = 22 * 60;
    static constexpr int NIGHT_TO = 6 * 60 + 30;
    static constexpr int HOLIDAY_FROM = 12 * 60;
    static constexpr int HOLIDAY_TO = 13 * 60;
    static constexpr int DAYS = RAVIK_SIMULATED_DAYS;

    SimulatedMonth() : MonitorFixture(core::make_local_date_time(2026, 12, 28, 6, 0)), timers(time) {
        forwarded_messages = qInstallMessageHandler(quiet_platform_notes);
        write_settings(settings(true));
        folder.write("Mirevane/syukujitsu.csv",
                     "国民の祝日・休日月日,国民の祝日・休日名称\r\n2026/11/23,勤労感謝の日\r\n"
                     "2027/1/1,元日\r\n2027/1/11,成人の日\r\n");
    }

    ~SimulatedMonth() override { qInstallMessageHandler(forwarded_messages); }

    // The night rule on every day, a noon rule on holidays, and the allowance when `allowance` is on.
    static core::Json settings(bool allowance) {
        core::Json night = every_day_rule("22:00", "06:30");
        core::Json noon = every_day_rule("12:00", "13:00");
        noon["id"] = 2;
        for (auto& [key, on] : noon["days"].items()) {
            on = key == "hol";
        }
        return {{"countdown_seconds", 10},
                {"rules", core::Json::array({night, noon})},
                {"available_time",
                 {{"enabled", allowance},
                  {"minutes_by_day",
                   {{"sun", 90},
                    {"mon", 30},
                    {"tue", 30},
                    {"wed", 30},
                    {"thu", 30},
                    {"fri", 30},
                    {"sat", 90},
                    {"hol", 90}}}}}};
    }

    bool holiday(core::LocalDate date) const {
        using namespace std::chrono;
        return date == year(2027) / January / 1 || date == year(2027) / January / 11;
    }

    bool in_rule_window(LocalDateTime moment) const {
        const int minute = core::minute_of_day(moment);
        if (inside(minute, NIGHT_FROM, NIGHT_TO)) {
            return true;
        }
        return holiday(core::date_of(moment)) && inside(minute, HOLIDAY_FROM, HOLIDAY_TO);
    }

    bool override_in_force() const {
        return std::filesystem::exists(data_path("Mirevane_admin_override.json"));
    }

    // Today's booked seconds; fails the test when the usage file is there but cannot be read.
    std::int64_t booked_today() {
        const auto file = data_path("Mirevane_available_time_usage.json");
        if (!std::filesystem::exists(file)) {
            return 0;
        }
        std::ifstream stream(file, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        const auto document = nlohmann::json::parse(text.str(), nullptr, false);
        EXPECT_TRUE(document.is_object() && document.value("version", 0) == 1 &&
                    document["dates"].is_object())
            << "the usage file is not readable at " << core::format_date_time(time.now()) << ": "
            << text.str();
        if (!document.is_object() || !document.contains("dates") || !document["dates"].is_object()) {
            return 0;
        }
        const auto& dates = document["dates"];
        const auto today = dates.find(core::format_date(core::date_of(time.now())));
        return today != dates.end() && today->is_number_integer() ? today->get<std::int64_t>() : 0;
    }

    // What the people at the PC do after each step: unlock ten minutes after a lock; the administrator
    // grants an override on some days' evening countdowns, and replaces the settings under one countdown.
    void act(int day) {
        if (actions.calls.size() > locks_seen) {
            locks_seen = actions.calls.size();
            desktop = core::DesktopState::locked;
            unlock_at = core::add_seconds(time.now(), 600);
            ++locks;
        }
        if (desktop == core::DesktopState::locked && time.now() >= unlock_at) {
            desktop = core::DesktopState::unlocked;
        }
        monitor::LockWindow* window = countdown_window();
        if (window == nullptr || window == handled_window) {
            return;
        }
        handled_window = window;
        const int minute = core::minute_of_day(time.now());
        if (day == 7 && minute >= 18 * 60 && !settings_replaced) {
            write_settings(settings(false));  // the allowance switched off while the countdown runs
            settings_replaced = true;
        } else if (day == 8 && settings_replaced) {
            write_settings(settings(true));
            settings_replaced = false;
        } else if (day % 4 == 1 && minute >= 18 * 60 && minute < 21 * 60 && granted_on != day) {
            granted_on = day;
            window->findChild<QPushButton*>("admin_menu_button")->click();
            const auto extend = countdown_window()->findChildren<QPushButton*>("admin_extend");
            ASSERT_FALSE(extend.empty());
            extend[0]->click();  // ten minutes
            ++overrides;
        } else if (day % 5 == 3 && minute >= NIGHT_FROM && granted_on != day) {
            granted_on = day;
            window->findChild<QPushButton*>("admin_menu_button")->click();
            countdown_window()->findChild<QPushButton*>("admin_release")->click();  // until midnight
            ++overrides;
        }
    }

    // What may keep the interval ahead from counting as use.
    struct Conditions {
        bool rule_window;
        bool override;
        bool countdown;
        bool locked;
    };
    Conditions conditions() const {
        return {in_rule_window(time.now()), override_in_force(), countdown_opened(),
                desktop != core::DesktopState::unlocked};
    }

    // One step of five seconds, then the checks.
    void step(int day) {
        const LocalDateTime before = time.now();
        const Conditions then = conditions();
        const std::int64_t booked_before = booked_today();
        time.advance(5s);
        test_support::flush_deferred_deletes();
        ++steps;

        const std::string at = core::format_date_time(time.now());
        ASSERT_LE(countdown_windows_alive(), 1) << at;
        ASSERT_EQ(timers.pending_ticks() + (countdown_opened() ? 1 : 0), 1u)
            << "one tick pending, or the countdown on screen, at " << at;
        const std::int64_t booked = booked_today();
        if (core::date_of(before) == core::date_of(time.now())) {
            ASSERT_GE(booked, booked_before) << at;
            ASSERT_LE(booked - booked_before, 6) << "at most the step's seconds, at " << at;
            // The desktop changes only between steps; the rest held at both ends held throughout.
            const Conditions now = conditions();
            const bool never_use = then.locked || (then.rule_window && now.rule_window) ||
                                   (then.override && now.override) || (then.countdown && now.countdown);
            if (never_use) {
                ASSERT_EQ(booked, booked_before)
                    << "nothing counts inside a rule window, under an override, under the countdown or "
                       "at a locked desktop, at "
                    << at;
            } else {
                counted_steps += booked > booked_before ? 1 : 0;
            }
        }
        act(day);
    }

    void run_until(LocalDateTime end, int day) {
        while (time.now() < end && !HasFatalFailure()) {
            step(day);
        }
    }

    // The PC sleeps until `wake`: no timer runs, the wall clock moves on.
    void sleep_until(LocalDateTime wake) {
        time.jump_clock(std::chrono::duration_cast<std::chrono::microseconds>(wake - time.now()));
        desktop = core::DesktopState::unlocked;
    }

    CountingTimers timers;
    std::size_t locks_seen = 0;
    LocalDateTime unlock_at{};
    monitor::LockWindow* handled_window = nullptr;
    bool settings_replaced = false;
    int granted_on = -1;
    int locks = 0;
    int overrides = 0;
    long steps = 0;
    long counted_steps = 0;
};

TEST_F(SimulatedMonth, EveryTickKeepsTheInvariantsForThirtyDays) {
    timers_in_use = &timers;
    own_duties = true;
    start();
    const core::LocalDate first = core::date_of(time.now());
    for (int day = 0; day < DAYS && !HasFatalFailure(); ++day) {
        const auto date = std::chrono::sys_days(first) + std::chrono::days(day);
        const auto at = [&](int hour, int minute) {
            return core::start_of_day(core::LocalDate(date)) + std::chrono::hours(hour) +
                   std::chrono::minutes(minute);
        };
        const bool is_holiday = holiday(core::LocalDate(date));
        // The morning sitting: from inside the night rule into the day (on holidays through the noon rule).
        if (day > 0) {
            sleep_until(is_holiday ? at(11, 30) : at(6, 0));
        }
        run_until(is_holiday ? at(14, 0) : at(7, 30), day);
        if (day % 6 == 2) {
            time.jump_clock(-45min);  // the clock set back by hand
            run_until(is_holiday ? at(14, 0) : at(7, 30), day);
        }
        // The evening sitting, into the night rule; on some days the clock is put forward on the way.
        sleep_until(at(18, 30));
        run_until(at(20, 0), day);
        if (day % 6 == 4) {
            time.jump_clock(90min);
        }
        run_until(at(22, 30), day);
        // Some nights the PC stays on past midnight, asleep at the countdown's lock.
        if (day % 7 == 5) {
            run_until(at(24, 20), day);
        }
    }
    ASSERT_FALSE(HasFatalFailure());
    std::cout << steps << " steps, " << locks << " locks, " << overrides << " overrides, " << counted_steps
              << " steps booked as use\n";

    // The month really went through every path.
    EXPECT_GT(steps, DAYS * 3'500L);
    EXPECT_GT(locks, DAYS * 20);
    EXPECT_GE(overrides, DAYS / 3);
    EXPECT_GT(counted_steps, DAYS * 500L) << "use outside the rules was booked";
    EXPECT_LE(countdown_windows_alive(), 1);

    // The record holds exactly what the month caused: one start, each override granted with its length,
    // each time skip the ticks found; nothing else.
    std::map<std::string, int> kinds;
    std::map<std::string, int> labels;
    for (const core::Event& event : core::read_events(data_path("Mirevane_events.json"))) {
        ++kinds[event.kind];
        if (event.kind == core::event_kind::OVERRIDE_GRANTED) {
            ++labels[event.detail.at("label")];
        }
    }
    const auto skips = static_cast<int>(count_lines("Time skip detected:"));
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"monitor_started", 1}, {"override_granted", overrides}, {"time_skip", skips}}));
    EXPECT_EQ(labels["10分"] + labels["今日の24時まで"], overrides);
    EXPECT_GT(labels["10分"], 0);
    EXPECT_GT(labels["今日の24時まで"], 0);
    app.reset();
    test_support::flush_deferred_deletes();
    EXPECT_EQ(countdown_windows_alive(), 0);
}

}  // namespace
