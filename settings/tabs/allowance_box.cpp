#include "settings/tabs/allowance_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/settings/status_summary.h"
#include "settings/settings_look.h"
#include "settings/tabs/keystroke_validator.h"
#include "widgets/look.h"

namespace settings {

AllowanceBox::AllowanceBox(QWidget* parent, core::SettingsModel& model)
    : QGroupBox(QStringLiteral("利用可能時間（制限時間外）"), parent), model_(model) {
    setObjectName("allowance_box");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);

    QLabel* explanation = small_label(
        QStringLiteral(
            "上の制限ルールに該当しない時間の利用実績を、チェックの有無にかかわらず毎日計測します。\n"
            "チェックを入れて保存すると、当日の計測済み時間を含めて上限を判定します。\n"
            "すでに上限に達している場合は、保存後すぐに制限します。"),
        this);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(explanation);
    layout->addSpacing(10);

    enabled_ = new QCheckBox(QStringLiteral("制限時間外の利用可能時間に上限を設ける"), this);
    enabled_->setObjectName("available_time_enabled");
    enabled_->setChecked(model_.values().available_time_enabled);
    connect(enabled_, &QCheckBox::clicked, this, [this](bool checked) {
        model_.edit([checked](core::EditableSettings& values) { values.available_time_enabled = checked; });
        refresh_available_time_entry_state();
    });
    layout->addWidget(enabled_, 0, Qt::AlignLeft);
    layout->addSpacing(10);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    auto* caption = core_widgets::make_label(QStringLiteral("曜日・祝日ごとの1日上限"), this);
    caption->setContentsMargins(0, 0, 10, 0);
    grid->addWidget(caption, 0, 0, 2, 1, Qt::AlignVCenter);
    for (std::size_t day = 0; day < core::DAY_KEY_COUNT; ++day) {
        const int column = static_cast<int>(day) + 1;
        auto* label = new QLabel(QString::fromUtf8(core::AVAILABLE_TIME_DAY_LABELS[day]), this);
        label->setFont(core_widgets::ui_font(9, /*bold=*/true));
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, column);

        auto* entry = new QLineEdit(QString::fromStdString(model_.values().minutes_by_day[day]), this);
        entry->setObjectName(QStringLiteral("available_time_") +
                             QString::fromUtf8(core::AVAILABLE_TIME_DAY_KEYS[day]));
        entry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        entry->setValidator(new KeystrokeValidator(&core::validate_available_time_input, entry));
        entry->setFixedWidth(entry->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 5 + 12);
        connect(entry, &QLineEdit::textEdited, this, [this, day](const QString& text) {
            model_.edit([day, value = text.toStdString()](core::EditableSettings& values) {
                values.minutes_by_day[day] = value;
            });
        });
        auto* place = new QHBoxLayout;
        place->setContentsMargins(3, 0, 3, 0);
        place->addWidget(entry);
        grid->addLayout(place, 1, column);
        available_time_entries_[day] = entry;
    }
    auto* unit = core_widgets::make_label(QStringLiteral("分"), this);
    unit->setContentsMargins(2, 0, 0, 0);
    grid->addWidget(unit, 1, static_cast<int>(core::DAY_KEY_COUNT) + 1);
    grid->setColumnStretch(static_cast<int>(core::DAY_KEY_COUNT) + 2, 1);
    layout->addLayout(grid);

    layout->addSpacing(8);
    QLabel* note = small_label(QStringLiteral("※祝日は曜日ではなく「祝」の値を使います。各1〜1439分。"
                                              "24時間使う場合は、この設定を無効にしてください。"),
                               this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    refresh_available_time_entry_state();
}

void AllowanceBox::refresh_available_time_entry_state() {
    for (QLineEdit* entry : available_time_entries_) {
        entry->setEnabled(model_.values().available_time_enabled);
    }
}

}  // namespace settings
