#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/settings/settings_model.h"
#include "settings/tabs/basic_tab.h"
#include "settings/tabs/holiday_tab.h"
#include "settings/tabs/holiday_views.h"
#include "settings/tabs/notices_tab.h"
#include "settings/tabs/rules_tab.h"
#include "settings/tabs/usage_record_box.h"
#include "settings/window/status_sidebar.h"

class QLabel;
class QTabWidget;

namespace settings {

// What the window content needs from the controller.
struct ContentHooks {
    std::function<void()> save;
    std::function<SidebarValues()> sidebar_values;
    BasicTabActions basic_tab;
    RulesTabHooks rules_tab;
    HolidayTabActions holiday_tab;
    NoticesTabHooks notices_tab;
    QString survey_url;
    std::function<void()> open_survey;
};

// The whole content of the main window, made anew at start-up and after every successful save: the
// notebook of five tabs (each a status sidebar beside its content) above the bottom bar with the
// unsaved-changes mark and the save button.
class WindowContent final : public QWidget {
    Q_OBJECT

  public:
    // Selects `tab` when there is such a tab, else the first.
    WindowContent(QWidget* window, core::SettingsModel& model, ContentHooks hooks, int tab);

    int selected_tab() const;
    // Where the holiday calendar is shown, for the holiday refresh to fill.
    const HolidayViews& holiday_views() const { return holiday_views_; }
    // Shows the model's unsaved-changes mark in the bottom bar and the tabs' notices.
    void refresh_dirty_indicators();
    // Shows the sidebars' values anew, and the records of use and of events with them.
    void refresh_sidebars();

  private:
    QWidget* build_tab(QWidget* notebook, int index, const SidebarValues& values);

    core::SettingsModel& model_;
    ContentHooks hooks_;
    QTabWidget* notebook_ = nullptr;
    QLabel* bottom_status_label_ = nullptr;
    std::vector<QPointer<QLabel>> notice_labels_;
    std::vector<QPointer<StatusSidebar>> sidebars_;
    QPointer<UsageRecordBox> usage_record_;
    QPointer<EventsBox> events_record_;
    HolidayViews holiday_views_;
};

}  // namespace settings
