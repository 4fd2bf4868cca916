/*
 * Builds the card for notices before a restriction and keeps it in step with the entries held
 * behind the hooks. Every user change reads the current NoticeEntries through hooks_.entries(),
 * changes one field, and hands the whole value back through hooks_.edit, so the box keeps no copy
 * of its own. show_entries writes a value back into the switch and the minute entries. The
 * constructor calls it last, once every widget it touches exists. The try button calls
 * hooks_.try_out directly.
 */
#include "settings/tabs/notice_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/settings_look.h"
#include "settings/tabs/keystroke_validator.h"
#include "widgets/look.h"

namespace settings {

NoticeBox::NoticeBox(QWidget* parent, NoticesTabHooks hooks)
    : QGroupBox(QStringLiteral("制限前のお知らせ"), parent), hooks_(std::move(hooks)) {
    setObjectName("notices_box");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    QLabel* explanation = small_label(
        QStringLiteral("制限が始まる前に、画面の右下にお知らせを表示します。保存後から反映されます。"), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addSpacing(10);

    enabled_ = new QCheckBox(QStringLiteral("制限の前にお知らせを表示する"), this);
    enabled_->setObjectName("notices_enabled");
    connect(enabled_, &QCheckBox::clicked, this, [this](bool checked) { switch_clicked(checked); });
    layout->addWidget(enabled_, 0, Qt::AlignLeft);
    layout->addSpacing(10);

    auto* leads_row = new QHBoxLayout;
    leads_row->setContentsMargins(0, 0, 0, 0);
    leads_row->setSpacing(0);
    leads_row->addWidget(core_widgets::make_label(QStringLiteral("お知らせする時間"), this));
    // One entry per lead slot, core::NOTICE_LEADS_MAX of them. Object names count from 1
    // (notice_lead_1, notice_lead_2, and so on), while the slot index i counts from 0.
    for (std::size_t i = 0; i < lead_entries_.size(); ++i) {
        auto* entry = new QLineEdit(this);
        entry->setObjectName(QStringLiteral("notice_lead_%1").arg(i + 1));
        entry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each keystroke is checked against the whole text it would produce, using
        // accept_notice_lead_input. A refused keystroke leaves the entry unchanged.
        entry->setValidator(new KeystrokeValidator(&accept_notice_lead_input, entry));
        // Room for five digits plus 12 pixels for the frame and padding.
        entry->setFixedWidth(entry->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 5 + 12);
        // textEdited fires only on user edits, not on setText, so show_entries writing values back
        // does not loop into another edit. The slot index i is captured by value.
        connect(entry, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            NoticeEntries entries = hooks_.entries();
            entries.leads[i] = text.toStdString();
            hooks_.edit(std::move(entries));
        });
        leads_row->addSpacing(i == 0 ? 10 : 14);
        leads_row->addWidget(entry);
        leads_row->addSpacing(4);
        leads_row->addWidget(core_widgets::make_label(QStringLiteral("分前"), this));
        lead_entries_[i] = entry;
    }
    leads_row->addStretch(1);
    layout->addLayout(leads_row);
    layout->addSpacing(6);
    QLabel* note = small_label(
        QStringLiteral("※各1〜60分。3つまで指定でき、空欄は使いません。同じ時間は1つにまとめます。"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addSpacing(12);

    auto* try_row = new QHBoxLayout;
    try_row->setContentsMargins(0, 0, 0, 0);
    try_row->addWidget(action_button(QStringLiteral("お知らせを試す"), "try_notice", this, hooks_.try_out));
    try_row->addSpacing(8);
    try_row->addWidget(
        small_label(QStringLiteral("入力中の時間と制限時の動作で、お知らせを1回表示します。"), this), 1);
    layout->addLayout(try_row);
    show_entries(hooks_.entries());
}

// Ticking lets with_switch_ticked decide the new entries. Unticking only clears the flag, so the
// minute texts are kept. show_entries then updates the fields and their enabled state to match the
// stored value.
void NoticeBox::switch_clicked(bool checked) {
    NoticeEntries entries = hooks_.entries();
    if (checked) {
        entries = with_switch_ticked(std::move(entries));
    } else {
        entries.enabled = false;
    }
    hooks_.edit(entries);
    show_entries(entries);
}

void NoticeBox::show_entries(const NoticeEntries& entries) {
    enabled_->setChecked(entries.enabled);
    for (std::size_t i = 0; i < lead_entries_.size(); ++i) {
        const QString text = QString::fromStdString(entries.leads[i]);
        // Only a changed text is written, so an entry that already shows the stored value is left
        // as it is, cursor included.
        if (lead_entries_[i]->text() != text) {
            lead_entries_[i]->setText(text);
        }
        // While the switch is off, the entries are greyed out but keep their text.
        lead_entries_[i]->setEnabled(entries.enabled);
    }
}

}  // namespace settings
