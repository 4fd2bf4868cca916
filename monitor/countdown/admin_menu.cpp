#include "monitor/countdown/admin_menu.h"

#include <QPointer>
#include <QPushButton>

#include "core/monitor/admin_override_messages.h"
#include "monitor/countdown/lock_window.h"

namespace monitor {
namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

AdminMenu::AdminMenu(QWidget& root, core::Clock& clock, core::Timers& timers, core_widgets::Prompts& prompts,
                     Hooks hooks)
    : root_(root), clock_(clock), timers_(timers), prompts_(prompts), hooks_(std::move(hooks)) {}

AdminMenu::~AdminMenu() {
    if (focus_timer_) {
        timers_.cancel(*focus_timer_);
    }
}

bool AdminMenu::ensure_unlocked() {
    LockWindow* window = hooks_.window();
    if (window == nullptr) {
        return false;
    }
    if (window->admin_menu_unlocked) {
        return true;
    }
    const std::string hash = hooks_.reload_password_hash();
    QPointer<LockWindow> guarded(window);
    if (!hash.empty() && !prompts_.ask_password(
                             window, QStringLiteral("設定を変更するにはパスワードを入力してください。"),
                             core_widgets::AuthDialogVariant::monitor, [hash] { return hash; },
                             nullptr)) {  // the monitor only reads the stored value
        return false;
    }
    // The countdown may have ended while the password was asked.
    if (!guarded) {
        return false;
    }
    guarded->admin_menu_unlocked = true;
    return true;
}

void AdminMenu::show_menu() {
    if (!ensure_unlocked()) {
        return;
    }
    LockWindow* window = hooks_.window();
    QPushButton* settings_button = show_admin_menu_panel(
        *window, {.extend = [this](int minutes, const QString& label) { extend(minutes, label); },
                  .release_until_midnight = [this] { release_until_midnight(); },
                  .open_settings = [this] { this->open_settings(); }});
    QPointer<QPushButton> target(settings_button);
    focus_timer_ = timers_.start_once(std::chrono::milliseconds(0), [this, target] {
        focus_timer_.reset();
        if (target) {
            target->setFocus(Qt::OtherFocusReason);
        }
    });
}

void AdminMenu::extend(int minutes, const QString& label) {
    if (!ensure_unlocked()) {
        return;
    }
    const core::LocalDateTime end = core::add_seconds(clock_.now(), minutes * 60.0);
    hooks_.set_override(end, "timed");
    hooks_.dismiss_countdown();
    hooks_.resume_under_override();
    const core::OverrideMessage message = core::_timed_override_message(label.toStdString(), end);
    prompts_.show_info(&root_, text(message.title), text(message.text));
}

void AdminMenu::release_until_midnight() {
    if (!ensure_unlocked()) {
        return;
    }
    const core::LocalDateTime end = core::next_midnight(clock_.now());
    hooks_.set_override(end, "until_midnight");
    hooks_.dismiss_countdown();
    hooks_.resume_under_override();
    const core::OverrideMessage message = core::_midnight_override_message(end);
    prompts_.show_info(&root_, text(message.title), text(message.text));
}

void AdminMenu::open_settings() {
    if (!ensure_unlocked()) {
        return;
    }
    hooks_.dismiss_countdown();
    if (hooks_.start_settings_program()) {
        hooks_.resume_checks(core::add_seconds(clock_.now(), UNLOCK_SETTINGS_GRACE.count() * 60.0));
    } else {
        // Nothing else would ever check again: the countdown is gone and no tick is pending.
        hooks_.resume_checks(std::nullopt);
    }
}

}  // namespace monitor
