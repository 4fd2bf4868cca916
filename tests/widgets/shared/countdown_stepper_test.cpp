// The countdown stepper both programs share, in virtual time, over a plain window of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "support/core/virtual_time.h"
#include "widgets/countdown_stepper.h"
#include "widgets/countdown_window.h"

namespace {

using namespace std::chrono_literals;

class PlainCountdownWindow final : public core_widgets::CountdownWindow {
  public:
    // The smallest CountdownWindow, with one number label under the name that at_zero looks up.
    explicit PlainCountdownWindow(int seconds) : CountdownWindow(nullptr, "plain_countdown_window") {
        add_number(seconds, "plain_number_label");
        finish_column(200);
    }
};

// A stepper of three seconds that writes down what it does, in order, with its console lines.
struct Rig {
    Rig() = default;
    // Flushes deferred deletions so that windows the stepper closed with deleteLater are gone
    // before the rig's members are destroyed.
    ~Rig() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void open() {
        // The factory writes down each call; the second-opening case shows that it is not called
        // while a window is open.
        stepper.open([this](int seconds) {
            events.push_back("window of " + std::to_string(seconds));
            return new PlainCountdownWindow(seconds);
        });
    }
    // Writes down the number the open window shows, or that none is open.
    void note() {
        const core_widgets::CountdownWindow* window = stepper.window();
        events.push_back(window != nullptr ? "shows " + window->number_label()->text().toStdString()
                                           : "no window");
    }

    // Members are built in declaration order: time comes before readings and the stepper that use
    // it, and readings starts at the virtual now.
    test_support::VirtualTime time{core::make_local_date_time(2026, 12, 14, 12, 0)};
    core::ClockReadings readings{time.now()};
    std::vector<std::string> events;
    // time is passed twice; the console writer appends each line to events, and the last string
    // ends the time-skip line.
    core_widgets::CountdownStepper stepper{
        time,
        time,
        readings,
        {.countdown_length = [] { return std::chrono::seconds(3); },
         .at_zero =
             [this](QWidget* window) {
                 // The label is read when the action runs, so "action over 0" shows the window was
                 // painted with 0 before the action.
                 events.push_back("action over " +
                                  window->findChild<QLabel*>("plain_number_label")->text().toStdString());
             },
         .ended = [this] { events.push_back("ended"); },
         .closing_window = [this] { events.push_back("closing"); }},
        [this](std::string_view line) { events.emplace_back(line); },
        " Cancelling."};
};

TEST(CountdownStepper, StepsJumpsAndEnds) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> act;  // after the opening
        std::vector<std::string> events;
    };
    // The clock moves on by `jump` between the steps at 1 s and 2 s, which makes `jump` + 1 s between them.
    const auto clock_moved_between_steps = [](std::chrono::seconds jump) {
        return [jump](Rig& rig) {
            rig.time.advance(1s);
            rig.time.jump_clock(jump);
            rig.time.advance(1s);
            rig.note();
            rig.time.advance(1s);
        };
    };
    const Case cases[] = {
        {"one step a second, and the action over the window painted with 0",
         [](Rig& rig) {
             // Each second is noted 1 ms before its step and again at it, so 3 shows until 999 ms
             // and 2 from 1000 ms. After the third step the action and the close have run, so the
             // final note finds no window.
             for (int second = 0; second < 3; ++second) {
                 rig.note();
                 rig.time.advance(999ms);
                 rig.note();
                 rig.time.advance(1ms);
             }
             rig.note();
         },
         {"window of 3", "shows 3", "shows 3", "shows 2", "shows 2", "shows 1", "shows 1", "action over 0",
          "closing", "ended", "no window"}},
        {"a clock moved on by more than a minute between two steps ends the countdown without its action",
         clock_moved_between_steps(61s),
         {"window of 3", "Time skip detected during countdown: 62.0 seconds. Cancelling.",
          "Resetting countdown state.", "closing", "ended", "no window"}},
        {"a minute between two steps is no time skip",
         clock_moved_between_steps(59s),
         {"window of 3", "shows 1", "action over 0", "closing", "ended"}},
        {"stopping ends the countdown without its action and without the end's follow-up",
         [](Rig& rig) {
             rig.time.advance(1s);
             // stop writes "closing" but not "ended", and the next 10 s run no further steps.
             rig.stepper.stop();
             rig.note();
             rig.time.advance(10s);
         },
         {"window of 3", "closing", "no window"}},
        {"a reset says so and stops",
         [](Rig& rig) {
             rig.stepper.reset();
             rig.time.advance(10s);
         },
         {"window of 3", "Resetting countdown state.", "closing"}},
        {"a second opening raises the window and the countdown goes on",
         [](Rig& rig) {
             rig.time.advance(1s);
             // A QPointer is used so the comparison stays valid even if the first window were
             // deleted by the second opening.
             const QPointer<core_widgets::CountdownWindow> first = rig.stepper.window();
             rig.open();
             EXPECT_EQ(rig.stepper.window(), first);
             rig.note();
             rig.time.advance(2s);
         },
         {"window of 3", "shows 2", "action over 0", "closing", "ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh rig; the checks after act prove that every path leaves the
        // stepper inactive with no virtual timer queued.
        Rig rig;
        rig.open();
        EXPECT_TRUE(rig.stepper.active());
        EXPECT_TRUE(rig.stepper.window()->isVisible());
        c.act(rig);
        EXPECT_EQ(rig.events, c.events);
        EXPECT_FALSE(rig.stepper.active());
        EXPECT_EQ(rig.time.pending_count(), 0u) << "no step is left behind";
    }
}

TEST(CountdownWindowPlacement, CentredWithTheFractionsDropped) {
    // Each size is halved with its fraction dropped and then subtracted, for example 1080 / 2 -
    // 285 / 2 = 540 - 142 = 398, and 769 / 2 - 285 / 2 = 384 - 142 = 242.
    EXPECT_EQ(core_widgets::centred_on_screen({1920, 1080}, {500, 285}), QPoint(710, 398));
    EXPECT_EQ(core_widgets::centred_on_screen({1920, 1080}, {500, 365}), QPoint(710, 358));
    EXPECT_EQ(core_widgets::centred_on_screen({1366, 769}, {500, 285}), QPoint(433, 242));
}

}  // namespace
