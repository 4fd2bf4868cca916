#include "settings/window_content.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "widgets/look.h"

namespace settings {
namespace {

constexpr const char* TAB_CAPTIONS[] = {"基本設定", "制限ルール設定", "祝日設定", "バージョン情報"};
constexpr int TAB_MARGIN = 8;

}  // namespace

WindowContent::WindowContent(QWidget* window, const core::SettingsModel& model, std::function<void()> save,
                             int tab)
    : QWidget(window), model_(model) {
    setObjectName("window_content");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    notebook_ = new QTabWidget(this);
    notebook_->setObjectName("notebook");
    for (const char* caption : TAB_CAPTIONS) {
        auto* page = new QWidget(notebook_);
        page->setContentsMargins(TAB_MARGIN, TAB_MARGIN, TAB_MARGIN, TAB_MARGIN);
        notebook_->addTab(page, QString::fromUtf8(caption));
    }
    if (tab >= 0 && tab < notebook_->count()) {
        notebook_->setCurrentIndex(tab);
    }
    auto* notebook_row = new QHBoxLayout;
    notebook_row->setContentsMargins(10, 8, 10, 0);
    notebook_row->addWidget(notebook_);
    layout->addLayout(notebook_row, 1);

    auto* bottom_bar = new QHBoxLayout;
    bottom_bar->setContentsMargins(10 + 10, 8, 10 + 10, 8);
    bottom_status_label_ = core_widgets::make_label(QString(), this);
    bottom_status_label_->setObjectName("bottom_status_label");
    bottom_status_label_->setFont(core_widgets::ui_font(10));
    bottom_bar->addWidget(bottom_status_label_);
    bottom_bar->addStretch(1);
    auto* save_button = new QPushButton(QStringLiteral("保存して監視を開始"), this);
    save_button->setObjectName("save_button");
    connect(save_button, &QPushButton::clicked, this, [save = std::move(save)] { save(); });
    bottom_bar->addWidget(save_button);
    layout->addLayout(bottom_bar);
    refresh_dirty_indicators();
}

int WindowContent::selected_tab() const {
    return notebook_->currentIndex();
}

void WindowContent::refresh_dirty_indicators() {
    const core::DirtyIndicator indicator = model_.indicator();
    bottom_status_label_->setText(
        QString::fromUtf8(indicator.text.data(), static_cast<int>(indicator.text.size())));
    bottom_status_label_->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(QString::fromUtf8(indicator.colour.data(), static_cast<int>(indicator.colour.size()))));
}

}  // namespace settings
