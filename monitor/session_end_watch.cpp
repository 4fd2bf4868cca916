#include "monitor/session_end_watch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/session_end.h"

namespace monitor {

SessionEndWatch::SessionEndWatch(std::function<void()> session_ending)
    : session_ending_(std::move(session_ending)), descriptor_(platform::termination_signal_descriptor()) {
    if (descriptor_ >= 0) {
        notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { on_signal(); });
    }
}

bool SessionEndWatch::nativeEventFilter(const QByteArray& /*type*/, void* message, qintptr* /*result*/) {
    if (platform::is_session_end_message(message)) {
        session_ending_();
    }
    return false;  // the system's own handling goes on
}

void SessionEndWatch::on_signal() {
    platform::drain_termination_signals();
    if (platform::login_session_closing()) {
        session_ending_();
    }
    QCoreApplication::quit();
}

}  // namespace monitor
