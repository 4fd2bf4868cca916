#pragma once

#include <functional>

#include "core/common/console_sink.h"
#include "core/settings/settings_document.h"
#include "platform/environment.h"
#include "platform/shell.h"
#include "platform/system_actions.h"
#include "widgets/prompts.h"

class QString;
class QWidget;

namespace core_widgets {

// How the countdown window names an action: "PCをロック", "スリープ", "シャットダウン", "指定動作を実行", or
// "アクション" for any other text.
QString lock_action_label(const std::string& action_type);

// What happens when a countdown reaches zero: lock the workstation, sleep, shut down, or run the
// administrator's own program or command. A failure is shown in an error box over the countdown window.
// The monitor and the settings program's test countdown share it; only the monitor follows a lock or a
// custom action with a wait.
class LockActionRunner {
  public:
    struct Hooks {
        // The lock request was accepted: the ticks wait for the user to log on again.
        std::function<void()> locked;
        // A custom action is about to run: no countdown opens until the restriction clears.
        std::function<void()> custom_action_starting;
        // The settings program says so when the system has no lock function; the monitor only writes its
        // console line.
        bool report_missing_lock = false;
    };

    LockActionRunner(platform::SystemActions& actions, platform::Shell& shell,
                     const platform::Environment& environment, core_widgets::Prompts& prompts, Hooks hooks,
                     core::ConsoleSink console);

    // Returns once the action has started, or once its error box was dismissed.
    void run(const core::LockAction& action, QWidget* window);

  private:
    void show_error(QWidget* window, const QString& text);

    platform::SystemActions& actions_;
    platform::Shell& shell_;
    const platform::Environment& environment_;
    core_widgets::Prompts& prompts_;
    Hooks hooks_;
    core::ConsoleSink console_;
};

}  // namespace core_widgets
