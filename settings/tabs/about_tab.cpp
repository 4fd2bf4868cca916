#include "settings/tabs/about_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/settings_look.h"
#include "settings/window/main_window.h"
#include "widgets/look.h"

#ifndef MIREVANE_SURVEY_URL
#define MIREVANE_SURVEY_URL ""
#endif

namespace settings {
namespace {

constexpr const char* HISTORY[] = {
    "2026/07/23 ver 1.6 利用可能時間、解除仕様、制限理由・使用時間表示、指定動作、祝日CSV保持を改善",
    "2026/07/11 ver 1.5 監視安定性、ログイン時猶予、6時間延長・当日解除、PCロック解除待ちを改善",
    "2026/05/12 ver 1.4 UI変更、表示の変更、軽微な動作改善",
    "2026/03/16 ver 1.3.0 アンケートフォームのリンク追加",
    "2026/02/11 ver 1.2.0 インストール機能の追加",
    "2026/01/14 ver 1.1.0 設定ファイルの保存先を変更",
    "2025/12/03 ver 1.0.0 初版リリース",
};

QLabel* left_label(const QString& text, QWidget* parent) {
    QLabel* label = core_widgets::make_label(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

QString survey_url() {
    return QString::fromUtf8(MIREVANE_SURVEY_URL);
}

void build_about_content(QWidget* parent, QGridLayout* grid, const QString& url,
                         const std::function<void()>& open_survey) {
    QVBoxLayout* layout = nullptr;
    QGroupBox* program = card(parent, QStringLiteral("Mirevane"), QString(), layout);
    QLabel* version = left_label(QStringLiteral("Version ") + QString::fromUtf8(APP_VERSION), program);
    version->setObjectName("about_version");
    version->setFont(core_widgets::ui_font(14, true));
    layout->addWidget(version);
    layout->addWidget(left_label(
        QStringLiteral(
            "指定した曜日・祝日・時間帯に、PCロック、スリープ、シャットダウン、指定動作を実行します。"),
        program));

    QGroupBox* support = card(parent, QStringLiteral("サポート"), QString(), layout);
    QPushButton* survey =
        action_button(QStringLiteral("匿名アンケート"), "survey_button", support, open_survey);
    // Without an address a press would do nothing: the button says so by being disabled.
    survey->setEnabled(!url.isEmpty());
    layout->addSpacing(4);
    layout->addWidget(survey, 0, Qt::AlignLeft);
    layout->addSpacing(4);

    QGroupBox* history = card(parent, QStringLiteral("更新履歴"), QString(), layout);
    history->setObjectName("about_history");
    for (const char* line : HISTORY) {
        layout->addWidget(left_label(QString::fromUtf8(line), history));
    }

    int row = 1;
    for (QGroupBox* box : {program, support, history}) {
        grid->addWidget(box, row++, 0, 1, 2);
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(12);
}

}  // namespace settings
