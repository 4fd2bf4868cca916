#pragma once

#include <QGroupBox>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/records/event.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace settings {

// What the card of events reads and does.
struct EventsBoxHooks {
    std::function<std::vector<core::Event>()> events;  // the record as it stands, oldest first
    std::function<bool()> clear;                       // asks first; true when the record was cleared
};

// "出来事の記録": the recorded events newest first, a row each with its time and its text, EVENTS_PAGE at
// a time ("さらに表示" shows the next ones), and the button that clears the record.
class EventsBox final : public QGroupBox {
  public:
    static constexpr std::size_t EVENTS_PAGE = 100;

    EventsBox(QWidget* parent, EventsBoxHooks hooks);

    // Reads the record anew, showing at least as many rows as before.
    void refresh();

  private:
    void show_rows(std::size_t count);
    void clear_clicked();

    EventsBoxHooks hooks_;
    std::vector<core::Event> newest_first_;
    QTreeWidget* list_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* more_ = nullptr;
};

}  // namespace settings
