#pragma once

#include <QGroupBox>
#include <array>

#include "core/settings/settings_model.h"
#include "core/time/day_keys.h"

class QCheckBox;
class QLineEdit;

namespace settings {

// "利用可能時間（制限時間外）": the switch for a daily limit on use outside the rules and the limit's minutes
// per day key, bound to the model. The minute entries can be edited only while the switch is on; switched
// off they keep their values.
class AllowanceBox final : public QGroupBox {
  public:
    AllowanceBox(QWidget* parent, core::SettingsModel& model);

  private:
    void refresh_available_time_entry_state();

    core::SettingsModel& model_;
    QCheckBox* enabled_ = nullptr;
    std::array<QLineEdit*, core::DAY_KEY_COUNT> available_time_entries_{};
};

}  // namespace settings
