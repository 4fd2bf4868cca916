#include "widgets/lock_action_runner.h"

#include <QString>

#include "core/actions/action_runner.h"

namespace core_widgets {

QString lock_action_label(const std::string& action_type) {
    if (action_type == "lock") {
        return QStringLiteral("PCをロック");
    }
    if (action_type == "sleep") {
        return QStringLiteral("スリープ");
    }
    if (action_type == "shutdown") {
        return QStringLiteral("シャットダウン");
    }
    if (action_type == "custom") {
        return QStringLiteral("指定動作を実行");
    }
    return QStringLiteral("アクション");
}

LockActionRunner::LockActionRunner(platform::SystemActions& actions, platform::Shell& shell,
                                   const platform::Environment& environment, core_widgets::Prompts& prompts,
                                   Hooks hooks, core::ConsoleSink console)
    : actions_(actions),
      shell_(shell),
      environment_(environment),
      prompts_(prompts),
      hooks_(std::move(hooks)),
      console_(core::or_silent(std::move(console))) {}

void LockActionRunner::show_error(QWidget* window, const QString& text) {
    prompts_.show_error(window, QStringLiteral("エラー"), text);
}

void LockActionRunner::run(const core::LockAction& action, QWidget* window) {
    const std::string& type = action.action_type;
    if (!actions_.available()) {
        console_("Non-Windows system. Skipping action: " + type);
        return;
    }
    if (type == "lock") {
        console_("Executing LockWorkStation");
        const auto locked = actions_.lock_workstation();
        if (locked.ok() && hooks_.locked) {
            hooks_.locked();
        } else if (!locked.ok() && hooks_.report_missing_lock &&
                   locked.error().kind == platform::CommandFailure::Kind::not_started) {
            show_error(window, QStringLiteral("PCロック機能は利用できません。"));
        }
    } else if (type == "sleep") {
        console_("Executing System Sleep");
        const auto outcome = actions_.sleep();
        if (!outcome.ok()) {
            show_error(window, QStringLiteral("スリープの実行に失敗しました: ") +
                                   QString::fromStdString(outcome.error().text));
        }
    } else if (type == "shutdown") {
        console_("Executing System Shutdown");
        const auto outcome = actions_.shut_down();
        if (!outcome.ok()) {
            show_error(window, QStringLiteral("シャットダウンの実行に失敗しました: ") +
                                   QString::fromStdString(outcome.error().text));
        }
    } else if (type == "custom") {
        // Whether the action starts or fails, no new countdown opens until the restriction clears.
        if (hooks_.custom_action_starting) {
            hooks_.custom_action_starting();
        }
        const auto started =
            core::run_custom_action(action.custom_target, action.custom_arguments, environment_, shell_);
        if (!started) {
            show_error(window, QStringLiteral("指定動作の実行に失敗しました: ") +
                                   QString::fromStdString(started.error().message));
        }
    } else {
        console_("Unknown action type: " + type);
    }
}

}  // namespace core_widgets
