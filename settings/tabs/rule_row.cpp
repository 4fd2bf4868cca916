/*
 * Builds the rule list's header and its rows, and lines up their columns. Each RuleRow reads its
 * rule from the model at index_ when built. Every later widget edit goes through edit_rule into
 * model_.edit on that same index, so a row depends on the model still holding a rule there; at()
 * throws otherwise. Selecting and removing are passed up through Actions. The row itself only
 * records and paints its selected state. line_up_columns measures size hints, so it is run once
 * every line has been built.
 */
#include "settings/tabs/rule_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <tuple>

#include "core/settings/status_summary.h"
#include "core/time/day_keys.h"
#include "settings/tabs/keystroke_validator.h"
#include "widgets/look.h"

namespace settings {
namespace {

const QColor SELECTED_ROW_COLOUR("#E0E0E0");

struct HeaderColumn {
    const char* title;
    int characters;  // the title's room, in digit widths
    int side;        // spacing on either side, in pixels
};
// Four entries, one per header cell. RuleHeader reads HEADER_COLUMNS[i] for each of its cells_, so
// this table and RuleColumnCells must keep the same length.
constexpr HeaderColumn HEADER_COLUMNS[] = {
    {"選択", 3, 2}, {"有効", 3, 3}, {"曜日設定", 33, 5}, {"制限する時間帯（※日またぎ対応）", 30, 3}};

// A cell of a row: `part` with `left` and `right` pixels beside it, anchored left.
QWidget* cell(QWidget* parent, QWidget* part, int left, int right) {
    auto* result = new QWidget(parent);
    auto* layout = new QHBoxLayout(result);
    layout->setContentsMargins(left, 0, right, 0);
    layout->setSpacing(0);
    // Reparenting puts the part inside the wrapper, which then owns it; the stretch after it keeps
    // the part at the left at its own width.
    part->setParent(result);
    layout->addWidget(part, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch(1);
    return result;
}

int digit_width(const QWidget* widget) {
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('0'));
}

}  // namespace

RuleHeader::RuleHeader(QWidget* parent) : QWidget(parent) {
    setObjectName("rule_header");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const HeaderColumn& column = HEADER_COLUMNS[i];
        auto* label = new QLabel(QString::fromUtf8(column.title), this);
        label->setFont(core_widgets::ui_font(10, /*bold=*/true));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setContentsMargins(column.side, 0, column.side, 0);
        // The size hint includes the label's side margins, so they are subtracted before comparing
        // with the digit room and added back after. With digit width 7, characters 3, side 2 and a
        // hint of 30: max(21, 26) + 4 = 30.
        label->setMinimumWidth(
            std::max(digit_width(label) * column.characters, label->sizeHint().width() - 2 * column.side) +
            2 * column.side);
        layout->addWidget(label);
        cells_[i] = label;
    }
    layout->addStretch(1);
}

RuleRow::RuleRow(QWidget* parent, core::SettingsModel& model, std::size_t index, Actions actions)
    : QWidget(parent), model_(model), index_(index), actions_(std::move(actions)) {
    setObjectName("rule_row");
    // at() throws on an index the model does not hold, so a row must only be built for an existing
    // rule.
    const core::EditableRule& rule = model_.values().rules.at(index_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    radio_ = new QRadioButton(this);
    radio_->setObjectName("rule_select");
    // A radio click only reports the index. Whether the radio shows as checked is then decided
    // through set_selected by whoever handles select.
    connect(radio_, &QRadioButton::clicked, this, [this] { actions_.select(index_); });
    auto* active = new QCheckBox(this);
    active->setObjectName("rule_active");
    active->setChecked(rule.active);
    connect(active, &QCheckBox::clicked, this, [this](bool checked) {
        edit_rule([checked](core::EditableRule& edited) { edited.active = checked; });
    });
    // The order must match the header's columns, since line_up_columns pairs cells by position.
    // The delete button is no cell and simply follows the last column.
    cells_ = {cell(this, radio_, 2, 2), cell(this, active, 2, 2), draw_day_settings(), draw_time_input()};
    for (QWidget* part : cells_) {
        layout->addWidget(part);
    }

    auto* remove = new QPushButton(QStringLiteral("削除"), this);
    remove->setObjectName("rule_delete");
    // Four digits wide, as much as the text needs at the least.
    remove->setFixedWidth(
        std::max(digit_width(remove) * 4, remove->fontMetrics().horizontalAdvance(remove->text())) + 2 * 8);
    connect(remove, &QPushButton::clicked, this, [this] { actions_.remove(index_); });
    layout->addSpacing(3);
    layout->addWidget(remove);
    layout->addStretch(1);
}

// "日" to "祝", each bound to its day's flag.
QWidget* RuleRow::draw_day_settings() {
    auto* group = new QWidget(this);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(4 + 1, 0, 6 + 1, 0);
    layout->setSpacing(1 + 1);
    const core::EditableRule& rule = model_.values().rules.at(index_);
    // One box per day key, core::DAY_KEY_COUNT in all. Its caption, object name and initial state
    // come from the same index.
    for (std::size_t day = 0; day < core::DAY_KEY_COUNT; ++day) {
        auto* box = new QCheckBox(QString::fromUtf8(core::AVAILABLE_TIME_DAY_LABELS[day]), group);
        box->setObjectName(QStringLiteral("rule_day_") +
                           QString::fromUtf8(core::AVAILABLE_TIME_DAY_KEYS[day]));
        box->setChecked(rule.days[day]);
        connect(box, &QCheckBox::clicked, this, [this, day](bool checked) {
            edit_rule([day, checked](core::EditableRule& edited) { edited.days[day] = checked; });
        });
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return group;
}

// Start "〜" end, each an hour and a minute entry joined by ":".
QWidget* RuleRow::draw_time_input() {
    auto* group = new QWidget(this);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->setSpacing(0);
    add_time(group, &core::EditableRule::start_hour, &core::EditableRule::start_minute);
    auto* until = new QLabel(QStringLiteral("〜"), group);
    until->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(until);
    add_time(group, &core::EditableRule::end_hour, &core::EditableRule::end_minute);
    layout->addStretch(1);
    return group;
}

void RuleRow::add_time(QWidget* parent, std::string core::EditableRule::*hour,
                       std::string core::EditableRule::*minute) {
    // Whether this is the start or the end pair is found by comparing member pointers. It only
    // affects the object names.
    const bool start = hour == &core::EditableRule::start_hour;
    const auto entry = [&](std::string core::EditableRule::*part, const char* name,
                           bool (*accept)(std::string_view)) {
        // The lambda is called at once below, so capturing by reference is enough. The initial
        // text comes from the model's rule at index_.
        auto* result = new QLineEdit(QString::fromStdString(model_.values().rules.at(index_).*part), parent);
        result->setObjectName(QString::fromUtf8(start ? "rule_start_" : "rule_end_") +
                              QString::fromUtf8(name));
        result->setAlignment(Qt::AlignCenter);
        result->setValidator(new KeystrokeValidator(accept, result));
        result->setFixedWidth(digit_width(result) * 2 + 12);
        // The edited text is copied into the change, so each keystroke writes the whole current
        // text of that field into the model.
        connect(result, &QLineEdit::textEdited, this, [this, part](const QString& text) {
            edit_rule(
                [part, value = text.toStdString()](core::EditableRule& edited) { edited.*part = value; });
        });
        // The parent's layout already exists, because draw_time_input creates it before calling
        // add_time.
        parent->layout()->addWidget(result);
    };
    entry(hour, "hour", &core::validate_time_input_hour);
    parent->layout()->addWidget(new QLabel(QStringLiteral(":"), parent));
    entry(minute, "minute", &core::validate_time_input_minute);
}

// The change runs inside model_.edit, on the rule at index_ as it is at that moment.
void RuleRow::edit_rule(const std::function<void(core::EditableRule&)>& change) {
    model_.edit([&](core::EditableSettings& values) { change(values.rules.at(index_)); });
}

void RuleRow::set_selected(bool selected) {
    selected_ = selected;
    radio_->setChecked(selected);
    update();
}

// Only a left press selects. Other buttons do nothing, and the event is not passed to the base
// class.
void RuleRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        actions_.select(index_);
    }
}

void RuleRow::paintEvent(QPaintEvent*) {
    // An unselected row draws nothing, so the parent's background shows through.
    if (selected_) {
        QPainter(this).fillRect(rect(), SELECTED_ROW_COLOUR);
    }
}

// Two passes. The first finds, for each column but the last, the largest size hint or minimum
// width over all lines. The second fixes every cell of that column to that width. For example, a
// header cell of minimum 30 and row cells with hints of 25 all become 30 wide.
void line_up_columns(const std::vector<RuleColumnCells>& lines) {
    // The last column keeps its own width: it only has to start in the same place.
    std::array<int, std::tuple_size_v<RuleColumnCells> - 1> widths{};
    for (const RuleColumnCells& line : lines) {
        for (std::size_t i = 0; i < widths.size(); ++i) {
            widths[i] = std::max({widths[i], line[i]->sizeHint().width(), line[i]->minimumWidth()});
        }
    }
    for (const RuleColumnCells& line : lines) {
        for (std::size_t i = 0; i < widths.size(); ++i) {
            line[i]->setFixedWidth(widths[i]);
        }
    }
}

}  // namespace settings
