#pragma once

#include <QWidget>
#include <functional>

#include "core/settings/settings_model.h"

class QLabel;
class QTabWidget;

namespace settings {

// The whole content of the main window, made anew at start-up and after every successful save: the
// notebook of four tabs above the bottom bar with the unsaved-changes mark and the save button.
class WindowContent final : public QWidget {
    Q_OBJECT

  public:
    // Selects `tab` when there is such a tab, else the first.
    WindowContent(QWidget* window, const core::SettingsModel& model, std::function<void()> save, int tab);

    int selected_tab() const;
    // Shows the model's unsaved-changes mark.
    void refresh_dirty_indicators();

  private:
    const core::SettingsModel& model_;
    QTabWidget* notebook_ = nullptr;
    QLabel* bottom_status_label_ = nullptr;
};

}  // namespace settings
