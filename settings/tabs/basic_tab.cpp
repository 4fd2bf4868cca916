#include "settings/tabs/basic_tab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>
#include <vector>

#include "core/settings/custom_action_text.h"
#include "core/settings/status_summary.h"
#include "settings/settings_look.h"
#include "settings/tabs/keystroke_validator.h"
#include "widgets/look.h"

namespace settings {
namespace {

// A six-character entry bound to a text of the model, checked on every keystroke.
QLineEdit* number_entry(QWidget* parent, const char* name, const std::string& value,
                        bool (*accept)(std::string_view), std::function<void(std::string)> write) {
    auto* entry = new QLineEdit(QString::fromStdString(value), parent);
    entry->setObjectName(name);
    entry->setValidator(new KeystrokeValidator(accept, entry));
    entry->setFixedWidth(entry->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6 + 12);
    QObject::connect(entry, &QLineEdit::textEdited, parent,
                     [write = std::move(write)](const QString& text) { write(text.toStdString()); });
    return entry;
}

QGroupBox* monitoring_card(QWidget* parent, core::SettingsModel& model, const BasicTabActions& actions) {
    QVBoxLayout* layout = nullptr;
    QGroupBox* box = card(parent, QStringLiteral("監視"), QStringLiteral("保存後から反映されます。"), layout);
    auto* auto_start = new QCheckBox(QStringLiteral("Windowsログイン時に監視を開始"), box);
    auto_start->setObjectName("auto_start");
    auto_start->setChecked(model.values().auto_start);
    QObject::connect(auto_start, &QCheckBox::clicked, box, [&model](bool checked) {
        model.edit([checked](core::EditableSettings& values) { values.auto_start = checked; });
    });
    layout->addSpacing(4);
    layout->addWidget(auto_start);
    layout->addSpacing(22);
    auto* separator = new QFrame(box);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    layout->addWidget(separator);
    layout->addSpacing(10);
    layout->addWidget(core_widgets::make_label(QStringLiteral("パスワード"), box));
    layout->addSpacing(2);
    layout->addWidget(small_label(QStringLiteral("設定変更や解除に使用するパスワードです。"), box));
    layout->addSpacing(8);
    layout->addWidget(
        action_button(QStringLiteral("設定・変更"), "change_password", box, actions.change_password), 0,
        Qt::AlignLeft);
    layout->addStretch(1);
    return box;
}

struct ActionChoice {
    const char* label;
    const char* value;
};
constexpr ActionChoice ACTION_CHOICES[] = {
    {"PCロック", "lock"}, {"スリープ", "sleep"}, {"シャットダウン", "shutdown"}, {"指定動作", "custom"}};

QGroupBox* action_card(QWidget* parent, core::SettingsModel& model, const BasicTabActions& actions) {
    QVBoxLayout* layout = nullptr;
    QGroupBox* box =
        card(parent, QStringLiteral("制限時の動作"),
             QStringLiteral("制限対象になったときの動作を選択してください。（カウントダウン秒数：5〜300）"),
             layout);
    auto* custom_controls = new QWidget(box);
    custom_controls->setObjectName("custom_action_controls");
    auto* custom_row = new QHBoxLayout(custom_controls);
    custom_row->setContentsMargins(0, 2, 0, 8);
    QLabel* summary = small_label(QString(), custom_controls);
    summary->setObjectName("custom_action_summary");
    summary->setWordWrap(true);
    summary->setMaximumWidth(260);

    auto* choices = new QGridLayout;
    choices->setContentsMargins(0, 4, 0, 8);
    auto* group = new QButtonGroup(box);
    std::vector<std::pair<QRadioButton*, std::string>> radios;
    for (int i = 0; i < 4; ++i) {
        const ActionChoice& choice = ACTION_CHOICES[i];
        auto* radio = new QRadioButton(QString::fromUtf8(choice.label), box);
        radio->setObjectName(QStringLiteral("action_") + QString::fromUtf8(choice.value));
        group->addButton(radio);
        choices->addWidget(radio, i / 2, i % 2, Qt::AlignLeft);
        radios.emplace_back(radio, choice.value);
    }
    // The choices, the custom row and its summary as the model holds them.
    auto refresh = [&model, radios, custom_controls, summary] {
        const core::LockAction& action = model.values().lock_action;
        for (const auto& [radio, value] : radios) {
            radio->setChecked(action.action_type == value);
        }
        custom_controls->setVisible(action.action_type == "custom");
        summary->setText(QString::fromStdString(
            core::custom_action_summary_text(action.custom_target, action.custom_arguments)));
    };
    for (const auto& [radio, value] : radios) {
        QObject::connect(
            radio, &QRadioButton::clicked, box,
            [&model, refresh, value = value, selected = actions.lock_action_selected] {
                model.edit([&](core::EditableSettings& values) { values.lock_action.action_type = value; });
                if (selected) {
                    selected();
                }
                refresh();
            });
    }
    layout->addLayout(choices);

    custom_row->addWidget(action_button(QStringLiteral("指定動作の設定..."), "custom_action_button",
                                        custom_controls, [refresh, set_up = actions.set_up_custom_action] {
                                            if (set_up) {
                                                set_up();
                                            }
                                            refresh();
                                        }));
    custom_row->addSpacing(8);
    custom_row->addWidget(summary, 1);
    layout->addWidget(custom_controls);
    refresh();

    auto* countdown_row = new QHBoxLayout;
    countdown_row->addWidget(
        core_widgets::make_label(QStringLiteral("カウントダウン終了まで（5〜300）"), box));
    countdown_row->addSpacing(6);
    countdown_row->addWidget(number_entry(box, "countdown_seconds", model.values().countdown_seconds,
                                          &core::accept_countdown_input, [&model](std::string text) {
                                              model.edit([&](core::EditableSettings& values) {
                                                  values.countdown_seconds = std::move(text);
                                              });
                                          }));
    countdown_row->addSpacing(6);
    countdown_row->addWidget(core_widgets::make_label(QStringLiteral("秒"), box));
    countdown_row->addStretch(1);
    layout->addLayout(countdown_row);

    layout->addSpacing(10);
    QLabel* grace_question = core_widgets::make_label(
        QStringLiteral("制限時間内にログインした場合に、カウントダウンの猶予期間を設けますか？"), box);
    grace_question->setWordWrap(true);
    layout->addWidget(grace_question);
    QLineEdit* grace_entry = number_entry(
        box, "login_grace_seconds", model.values().login_grace_seconds,
        &core::accept_login_grace_seconds_input, [&model](std::string text) {
            model.edit([&](core::EditableSettings& values) { values.login_grace_seconds = std::move(text); });
        });
    auto* grace_choices = new QHBoxLayout;
    grace_choices->setContentsMargins(0, 4, 0, 0);
    auto* grace_group = new QButtonGroup(box);
    for (const bool enabled : {true, false}) {
        auto* radio =
            new QRadioButton(enabled ? QStringLiteral("猶予期間を設ける") : QStringLiteral("通常通り"), box);
        radio->setObjectName(enabled ? "login_grace_on" : "login_grace_off");
        radio->setChecked(model.values().login_grace_enabled == enabled);
        grace_group->addButton(radio);
        grace_choices->addWidget(radio);
        if (enabled) {
            grace_choices->addSpacing(12);
        }
        QObject::connect(radio, &QRadioButton::clicked, box, [&model, grace_entry, enabled] {
            model.edit([enabled](core::EditableSettings& values) { values.login_grace_enabled = enabled; });
            grace_entry->setEnabled(model.values().login_grace_enabled);
        });
    }
    grace_choices->addStretch(1);
    layout->addLayout(grace_choices);
    auto* grace_row = new QHBoxLayout;
    grace_row->setContentsMargins(0, 6, 0, 0);
    grace_row->addWidget(core_widgets::make_label(QStringLiteral("猶予期間"), box));
    grace_row->addSpacing(6);
    grace_row->addWidget(grace_entry);
    grace_row->addSpacing(6);
    grace_row->addWidget(core_widgets::make_label(QStringLiteral("秒（1〜300）"), box));
    grace_row->addStretch(1);
    layout->addLayout(grace_row);
    grace_entry->setEnabled(model.values().login_grace_enabled);
    layout->addStretch(1);
    return box;
}

QGroupBox* simple_card(QWidget* parent, const QString& title, const QString& description, QPushButton* action,
                       std::initializer_list<QLabel*> labels) {
    QVBoxLayout* layout = nullptr;
    QGroupBox* box = card(parent, title, description, layout);
    action->setParent(box);
    layout->addSpacing(4);
    layout->addWidget(action, 0, Qt::AlignLeft);
    for (QLabel* label : labels) {
        label->setParent(box);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return box;
}

}  // namespace

void build_basic_content(QWidget* parent, QGridLayout* grid, core::SettingsModel& model,
                         const BasicTabActions& actions, HolidayViews& views) {
    QGroupBox* test_card = simple_card(
        parent, QStringLiteral("動作確認"), QStringLiteral("テスト用のカウントダウンを開始します。"),
        action_button(QStringLiteral("テストカウントダウン開始"), "test_countdown", parent,
                      actions.start_test_countdown),
        {small_label(QStringLiteral("※テストの中止にパスワードは不要です"), parent)});
    QLabel* today = small_label(QString(), parent);
    today->setObjectName("basic_today_holiday_label");
    QLabel* holiday_status = small_label(QString(), parent);
    holiday_status->setObjectName("basic_holiday_status_label");
    views.basic_today = today;
    views.basic_status = holiday_status;
    // Wrapped, so that a long status (a missing file) widens neither its card nor its column.
    for (QLabel* label : {today, holiday_status}) {
        label->setWordWrap(true);
    }
    QGroupBox* holiday_card = simple_card(parent, QStringLiteral("祝日ファイル"),
                                          QStringLiteral("祝日ファイルを更新して、最新の祝日に対応します。"),
                                          action_button(QStringLiteral("祝日ファイル更新"), "update_holidays",
                                                        parent, actions.update_holiday_file),
                                          {today, holiday_status});
    const QWidget* cards[2][2] = {
        {monitoring_card(parent, model, actions), action_card(parent, model, actions)},
        {test_card, holiday_card}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            grid->addWidget(const_cast<QWidget*>(cards[row][column]), row + 1, column);
        }
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
}

}  // namespace settings
