#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings_model.h"

class QRadioButton;

namespace settings {

// The four columns of the rule list ("選択", "有効", "曜日設定", "制限する時間帯（※日またぎ対応）"): one
// part of the header or of a row each.
using RuleColumnCells = std::array<QWidget*, 4>;

// The list's first line: the four column titles.
class RuleHeader final : public QWidget {
  public:
    explicit RuleHeader(QWidget* parent);
    const RuleColumnCells& cells() const { return cells_; }

  private:
    RuleColumnCells cells_{};
};

// One rule of the list: the selection radio, the enable box, the eight day boxes, start 〜 end and "削除".
// Every edit goes straight into the model's rule at the row's index. A click on the row's background or on
// its radio selects the rule; the selected row is drawn grey.
class RuleRow final : public QWidget {
  public:
    struct Actions {
        std::function<void(std::size_t)> select;
        std::function<void(std::size_t)> remove;
    };

    RuleRow(QWidget* parent, core::SettingsModel& model, std::size_t index, Actions actions);

    void set_selected(bool selected);
    const RuleColumnCells& cells() const { return cells_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* draw_day_settings();
    QWidget* draw_time_input();
    void add_time(QWidget* parent, std::string core::EditableRule::*hour,
                  std::string core::EditableRule::*minute);
    void edit_rule(const std::function<void(core::EditableRule&)>& change);

    core::SettingsModel& model_;
    std::size_t index_;
    Actions actions_;
    bool selected_ = false;
    QRadioButton* radio_ = nullptr;
    RuleColumnCells cells_{};
};

// Gives each column but the last the same width in every line (header and rows), the widest of its parts,
// so that the columns line up and nothing is cut.
void line_up_columns(const std::vector<RuleColumnCells>& lines);

}  // namespace settings
