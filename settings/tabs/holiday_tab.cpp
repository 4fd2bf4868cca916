/*
 * Builds the holiday tab's three cards and places them in the caller's grid: the file card across
 * both columns in row 1, with the load-result card and the CSV format card side by side in row 2.
 * The file card and the result card only create widgets and store the file entry and the four
 * result labels in `views`, so their text is set later by whatever fills those views. The three
 * file buttons call the given actions directly. The format card holds fixed text only.
 */
#include "settings/tabs/holiday_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/settings_look.h"

namespace settings {
namespace {

// One row: a caption, the file entry stretched to take all spare width, then three buttons, with 6
// pixels between parts. The entry is read-only, so the path only changes when code sets it through
// views.file_entry.
QGroupBox* file_card(QWidget* parent, const HolidayTabActions& actions, HolidayViews& views) {
    QVBoxLayout* layout = nullptr;
    QGroupBox* box = card(parent, QStringLiteral("祝日ファイル"),
                          QStringLiteral("祝日判定に使用するCSVファイルを管理します。"), layout);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
    row->addWidget(new QLabel(QStringLiteral("現在のファイル"), box));
    auto* entry = new QLineEdit(box);
    entry->setObjectName("holiday_file_entry");
    views.file_entry = entry;
    entry->setReadOnly(true);
    row->addSpacing(6);
    row->addWidget(entry, 1);
    row->addSpacing(6);
    row->addWidget(action_button(QStringLiteral("参照"), "select_holiday_file", box, actions.select_file));
    row->addSpacing(6);
    row->addWidget(
        action_button(QStringLiteral("フォルダを開く"), "open_holiday_folder", box, actions.open_folder));
    row->addSpacing(6);
    row->addWidget(action_button(QStringLiteral("祝日ファイル更新"), "update_holidays_tab", box,
                                 actions.update_holiday_file));
    layout->addLayout(row);
    return box;
}

// Each table entry pairs an object name with the HolidayViews slot that receives the new label.
// One loop therefore makes the four labels in the order count, years, status, today, and stores
// each one. The labels start empty.
QGroupBox* result_card(QWidget* parent, HolidayViews& views) {
    QVBoxLayout* layout = nullptr;
    QGroupBox* box = card(parent, QStringLiteral("読み込み結果"), QString(), layout);
    const std::pair<const char*, QPointer<QLabel>*> lines[] = {{"holiday_count_label", &views.count},
                                                               {"holiday_year_label", &views.years},
                                                               {"holiday_status_label", &views.status},
                                                               {"today_holiday_label", &views.today}};
    for (const auto& [name, view] : lines) {
        auto* label = new QLabel(box);
        label->setObjectName(name);
        label->setWordWrap(true);
        layout->addWidget(label);
        *view = label;
    }
    // Keeps the labels packed at the top when the card is taller than its text, for example when
    // the format card beside it in row 2 needs more height.
    layout->addStretch(1);
    return box;
}

QGroupBox* format_card(QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    QGroupBox* box = card(
        parent, QStringLiteral("CSV形式と手動追加"),
        QStringLiteral("内閣府の祝日CSV形式で読み込みます。独自の祝日も同じ形式で追記できます。"), layout);
    layout->addWidget(new QLabel(QStringLiteral("例：2026/1/1,元日"), box));
    layout->addWidget(new QLabel(QStringLiteral("例：2026/1/12,成人の日"), box));
    layout->addSpacing(8);
    for (const QString& text :
         {QStringLiteral("独自に追加する場合は、1行に「日付,名称」を追加して保存してください。"),
          QStringLiteral("日付は 2026/5/7 または 2026-05-07 の形式に対応しています。")}) {
        QLabel* label = small_label(text, box);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return box;
}

}  // namespace

void build_holiday_content(QWidget* parent, QGridLayout* grid, const HolidayTabActions& actions,
                           HolidayViews& views) {
    // Row 0 is left to the caller. Row 2 takes all extra height, and both columns stretch equally,
    // so the two lower cards always share the width half and half.
    grid->addWidget(file_card(parent, actions, views), 1, 0, 1, 2);
    grid->addWidget(result_card(parent, views), 2, 0);
    grid->addWidget(format_card(parent), 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
}

}  // namespace settings
