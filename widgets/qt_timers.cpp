#include "widgets/qt_timers.h"

#include <QTimer>

namespace core_widgets {

QtTimers::QtTimers() = default;

QtTimers::~QtTimers() {
    for (auto& [id, timer] : pending_) {
        timer->stop();
    }
}

core::TimerId QtTimers::start_once(std::chrono::milliseconds delay, std::function<void()> callback) {
    const core::TimerId id = next_id_++;
    auto* timer = new QTimer(&context_);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, &context_, [this, id, timer, callback = std::move(callback)] {
        pending_.erase(id);
        timer->deleteLater();
        callback();
    });
    pending_.emplace(id, timer);
    timer->start(delay);
    return id;
}

void QtTimers::cancel(core::TimerId id) {
    const auto found = pending_.find(id);
    if (found == pending_.end()) {
        return;
    }
    found->second->stop();
    found->second->deleteLater();
    pending_.erase(found);
}

}  // namespace core_widgets
