#include "settings/tabs/rules_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

#include "settings/settings_look.h"
#include "settings/tabs/allowance_box.h"
#include "settings/tabs/rule_row.h"

namespace settings {
namespace {

// The rule list's scrolled view: a vertical bar only, no frame, and no scrolling by the mouse wheel. The
// list inside is as wide as the view and as tall as its lines.
class RuleListArea final : public QScrollArea {
  public:
    explicit RuleListArea(QWidget* parent) : QScrollArea(parent) {
        setObjectName("rule_list");
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setWidgetResizable(false);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        viewport()->setAutoFillBackground(false);
    }

    // Fits the list to the view's width and its content's height.
    void fit_list() {
        if (QWidget* list = widget()) {
            list->layout()->activate();
            list->resize(viewport()->width(), list->layout()->sizeHint().height());
        }
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        fit_list();
    }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

// The content below the notice. The selection lives with the controller (hooks); every change of the rules
// goes through the model.
class RulesTab final : public QWidget {
  public:
    RulesTab(QWidget* parent, core::SettingsModel& model, RulesTabHooks hooks)
        : QWidget(parent), model_(model), hooks_(std::move(hooks)) {
        setObjectName("rules_tab");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(rules_bar());
        layout->addSpacing(8);

        area_ = new RuleListArea(this);
        list_ = new QWidget;
        list_->setObjectName("rule_list_frame");
        list_layout_ = new QVBoxLayout(list_);
        list_layout_->setContentsMargins(0, 0, 0, 0);
        list_layout_->setSpacing(0);
        draw_rule_header();
        sample_model_.edit([](core::EditableSettings& values) { core::add_new_rule(values.rules); });
        // Never shown; measured only. Without a parent, so that it is no part of the list.
        sample_row_ = std::make_unique<RuleRow>(nullptr, sample_model_, 0, RuleRow::Actions{});
        // The rows, 1 pixel above and below each.
        auto* rows = new QWidget(list_);
        rows_layout_ = new QVBoxLayout(rows);
        rows_layout_->setContentsMargins(0, 1, 0, 1);
        rows_layout_->setSpacing(1 + 1);
        list_layout_->addWidget(rows);
        list_layout_->addStretch(1);
        area_->setWidget(list_);
        // The list shows the tab's own background.
        list_->setAutoFillBackground(false);
        layout->addWidget(area_, 1);
        layout->addSpacing(8);
        layout->addWidget(new AllowanceBox(this, model_), 1);
        draw_rules();
    }

  private:
    QGroupBox* rules_bar() {
        auto* box = new QGroupBox(QStringLiteral("制限ルール"), this);
        box->setObjectName("rules_box");
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(6);
        QLabel* text = small_label(
            QStringLiteral("選択した曜日・時間帯はPCを利用できません。日をまたぐ時間帯にも対応します。"),
            box);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        const auto button = [&](const QString& caption, const char* name, auto action) {
            auto* result = new QPushButton(caption, box);
            result->setObjectName(name);
            connect(result, &QPushButton::clicked, this, action);
            row->addWidget(result);
        };
        button(QStringLiteral("上へ"), "move_up", [this] { move_rule(-1); });
        button(QStringLiteral("下へ"), "move_down", [this] { move_rule(+1); });
        button(QStringLiteral("+ ルールを追加"), "add_rule", [this] { add_new_rule_action(); });
        return box;
    }

    void draw_rule_header() {
        header_ = new RuleHeader(list_);
        list_layout_->addWidget(header_);
        list_layout_->addSpacing(5);
    }

    core::RuleSelection selection() const {
        const core::RuleSelection selected = hooks_.selected_rule_index();
        return selected && *selected < model_.values().rules.size() ? selected : std::nullopt;
    }

    // Every row made anew from the model, below the header; the old ones go once their signals are done.
    void draw_rules() {
        for (RuleRow* row : rows_) {
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
        rows_.clear();
        // The sample row gives the columns their widths also while the list is empty, so that the header
        // stays where it is whatever the number of rules.
        std::vector<RuleColumnCells> lines = {header_->cells(), sample_row_->cells()};
        const RuleRow::Actions actions = {
            .select = [this](std::size_t index) { select_rule_radio_action(index); },
            .remove = [this](std::size_t index) { delete_single_rule(index); }};
        for (std::size_t index = 0; index < model_.values().rules.size(); ++index) {
            auto* row = new RuleRow(rows_layout_->parentWidget(), model_, index, actions);
            rows_layout_->addWidget(row);
            // At once, not when the event loop gets to it, so that the list's height is known below.
            row->show();
            rows_.push_back(row);
            lines.push_back(row->cells());
        }
        line_up_columns(lines);
        show_selection();
        area_->fit_list();
    }

    void show_selection() {
        const core::RuleSelection selected = selection();
        for (std::size_t index = 0; index < rows_.size(); ++index) {
            rows_[index]->set_selected(selected == index);
        }
    }

    void select_rule_radio_action(std::size_t index) {
        hooks_.set_selected_rule_index(index);
        show_selection();
    }

    void add_new_rule_action() {
        std::size_t added = 0;
        model_.edit([&added](core::EditableSettings& values) { added = core::add_new_rule(values.rules); });
        hooks_.set_selected_rule_index(added);
        draw_rules();
        area_->verticalScrollBar()->setValue(area_->verticalScrollBar()->maximum());
    }

    void delete_single_rule(std::size_t index) {
        core::RuleSelection selected = selection();
        model_.edit([&](core::EditableSettings& values) {
            selected = core::delete_single_rule(values.rules, index, selected);
        });
        hooks_.set_selected_rule_index(selected);
        draw_rules();
    }

    void move_rule(int direction) {
        std::vector<core::EditableRule> rules = model_.values().rules;
        const core::Result<std::size_t> moved = core::move_rule(rules, selection(), direction);
        if (!moved) {
            hooks_.show_warning(QString::fromUtf8(core::MOVE_ERROR_TITLE),
                                QString::fromStdString(moved.error().message));
            return;
        }
        hooks_.set_selected_rule_index(moved.value());
        model_.edit([&rules](core::EditableSettings& values) { values.rules = std::move(rules); });
        draw_rules();
    }

    core::SettingsModel& model_;
    RulesTabHooks hooks_;
    RuleListArea* area_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* list_layout_ = nullptr;
    QVBoxLayout* rows_layout_ = nullptr;
    RuleHeader* header_ = nullptr;
    std::vector<RuleRow*> rows_;
    core::SettingsModel sample_model_;
    std::unique_ptr<RuleRow> sample_row_;
};

}  // namespace

void create_rules_tab_with_scroll(QWidget* parent, QGridLayout* grid, core::SettingsModel& model,
                                  RulesTabHooks hooks) {
    grid->setVerticalSpacing(8);
    grid->addWidget(new RulesTab(parent, model, std::move(hooks)), 1, 0, 1, 2);
    grid->setRowStretch(1, 1);
}

}  // namespace settings
