#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace monitor {

// Tells the monitor when the logon session ends, so that its record says it stopped cleanly: on Windows the
// WM_ENDSESSION that ends the session; on Linux a termination signal (SIGTERM, SIGHUP, SIGINT) while logind
// says the session is closing. A termination signal at any other time ends the program as well, without a
// clean stop: the next start in the same session records the gap.
class SessionEndWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

  public:
    explicit SessionEndWatch(std::function<void()> session_ending);

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  private:
    void on_signal();

    std::function<void()> session_ending_;
    QSocketNotifier* notifier_ = nullptr;
    int descriptor_ = -1;
};

}  // namespace monitor
