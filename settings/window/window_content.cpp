/*
 * Builds the settings window's content: a tab widget with five pages and a bottom bar with a
 * status label and the save button. Each page is a status sidebar beside a grid whose top row
 * holds the unsaved-changes notice. Page contents come from the per-tab builders, drawing on the
 * shared model and hooks. The sidebars, notice labels and record boxes they produce are kept, so
 * the two refresh methods can update them in place without rebuilding.
 */
#include "settings/window/window_content.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "settings/settings_look.h"
#include "settings/tabs/about_tab.h"
#include "widgets/look.h"

namespace settings {
namespace {

// The order here sets the tab indices below. Index 3 has no constant and gets the about content
// through build_tab's final branch.
constexpr const char* TAB_CAPTIONS[] = {"基本設定", "制限ルール設定", "祝日設定", "バージョン情報",
                                        "お知らせと記録"};
constexpr int BASIC_TAB = 0;
constexpr int RULES_TAB = 1;
constexpr int HOLIDAY_TAB = 2;
constexpr int NOTICES_TAB = 4;

void show_indicator(QLabel* label, const core::DirtyIndicator& indicator) {
    label->setText(QString::fromUtf8(indicator.text));
    label->setStyleSheet(core_widgets::tone_style(indicator.tone));
}

}  // namespace

WindowContent::WindowContent(QWidget* window, core::SettingsModel& model, ContentHooks hooks, int tab)
    : QWidget(window), model_(model), hooks_(std::move(hooks)) {
    setObjectName("window_content");
    setStyleSheet(settings_style_sheet());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    notebook_ = new QTabWidget(this);
    notebook_->setObjectName("notebook");
    // One reading of the model for all the sidebars.
    const SidebarValues values = hooks_.sidebar_values();
    for (int index = 0; index < static_cast<int>(std::size(TAB_CAPTIONS)); ++index) {
        notebook_->addTab(build_tab(notebook_, index, values), QString::fromUtf8(TAB_CAPTIONS[index]));
    }
    // An out-of-range tab is ignored, and the first tab stays current.
    if (tab >= 0 && tab < notebook_->count()) {
        notebook_->setCurrentIndex(tab);
    }
    auto* notebook_row = new QHBoxLayout;
    notebook_row->setContentsMargins(10, 8, 10, 0);
    notebook_row->addWidget(notebook_);
    layout->addLayout(notebook_row, 1);

    auto* bottom_bar = new QHBoxLayout;
    bottom_bar->setContentsMargins(10 + 10, 8, 10 + 10, 8);
    bottom_status_label_ = small_label(QString(), this);
    bottom_status_label_->setObjectName("bottom_status_label");
    bottom_bar->addWidget(bottom_status_label_);
    bottom_bar->addStretch(1);
    auto* save_button = new QPushButton(QStringLiteral("保存して監視を開始"), this);
    save_button->setObjectName("save_button");
    connect(save_button, &QPushButton::clicked, this, [this] { hooks_.save(); });
    bottom_bar->addWidget(save_button);
    layout->addLayout(bottom_bar);
    // Fills the bottom label, and any notice labels, from the model's first reading.
    refresh_dirty_indicators();
}

// A tab: the status sidebar on the left, 8 px beside it the content: the unsaved-changes notice on top of
// two equal columns.
QWidget* WindowContent::build_tab(QWidget* notebook, int index, const SidebarValues& values) {
    auto* page = new QWidget(notebook);
    auto* row = new QHBoxLayout(page);
    // Each page gets 8-pixel margins and spacing, and the content column takes all the stretch.
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    auto* sidebar = new StatusSidebar(page, values);
    sidebars_.emplace_back(sidebar);
    row->addWidget(sidebar);

    auto* content = new QWidget(page);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* notice = new QWidget(content);
    notice->setObjectName("unsaved_notice");
    auto* notice_layout = new QHBoxLayout(notice);
    notice_layout->setContentsMargins(10, 6, 10, 6);
    // The notice gets a label only when the model already has changes at build time. Otherwise it
    // stays empty until the content is built again.
    if (model_.changed()) {
        QLabel* label = small_label(QString(), notice);
        notice_layout->addWidget(label);
        notice_labels_.emplace_back(label);
    }
    grid->addWidget(notice, 0, 0, 1, 2);
    if (index == BASIC_TAB) {
        // holiday_views_ is handed to both the basic and the holiday builder, so both get the same
        // collection.
        build_basic_content(content, grid, model_, hooks_.basic_tab, holiday_views_);
    } else if (index == RULES_TAB) {
        create_rules_tab_with_scroll(content, grid, model_, hooks_.rules_tab);
    } else if (index == HOLIDAY_TAB) {
        build_holiday_content(content, grid, hooks_.holiday_tab, holiday_views_);
    } else if (index == NOTICES_TAB) {
        // Only this tab's builder yields record boxes, and they are kept for refresh_sidebars.
        const NoticesTabRecords records = build_notices_content(content, grid, hooks_.notices_tab);
        usage_record_ = records.usage;
        events_record_ = records.events;
    } else {
        build_about_content(content, grid, hooks_.survey_url, hooks_.open_survey);
    }
    row->addWidget(content, 1);
    return page;
}

int WindowContent::selected_tab() const {
    return notebook_->currentIndex();
}

void WindowContent::refresh_dirty_indicators() {
    const core::DirtyIndicator indicator = model_.indicator();
    show_indicator(bottom_status_label_, indicator);
    // One reading of the indicator serves all labels; entries that no longer point to a label are
    // skipped.
    for (const auto& label : notice_labels_) {
        if (label) {
            show_indicator(label, indicator);
        }
    }
}

void WindowContent::refresh_sidebars() {
    // Values are read once and shared by every sidebar. The record boxes, if built, then fetch
    // their own data.
    const SidebarValues values = hooks_.sidebar_values();
    for (const auto& sidebar : sidebars_) {
        if (sidebar) {
            sidebar->refresh(values);
        }
    }
    if (usage_record_) {
        usage_record_->refresh();
    }
    if (events_record_) {
        events_record_->refresh();
    }
}

}  // namespace settings
