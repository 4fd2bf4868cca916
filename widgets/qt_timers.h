#pragma once

#include <QObject>
#include <unordered_map>

#include "core/time/timers.h"

class QTimer;

namespace core_widgets {

// One-shot timers on the Qt event loop. Timers keep firing inside nested event loops (modal dialogs).
class QtTimers final : public core::Timers {
  public:
    QtTimers();
    ~QtTimers() override;

    core::TimerId start_once(std::chrono::milliseconds delay, std::function<void()> callback) override;
    void cancel(core::TimerId id) override;

  private:
    QObject context_;
    std::unordered_map<core::TimerId, QTimer*> pending_;
    core::TimerId next_id_ = 1;
};

}  // namespace core_widgets
