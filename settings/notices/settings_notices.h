#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/common/result.h"
#include "core/settings/settings_model.h"
#include "core/time/clock.h"
#include "core/time/timers.h"
#include "settings/notices/notice_entries.h"
#include "widgets/notice_window.h"

namespace settings {

// The settings program's notices before a restriction: the notices card's entries, read from their own
// file at start, checked and written with each save, and the try-out notice shown on the program's timers.
class SettingsNotices {
  public:
    // `model` takes the unsaved-changes mark of an edit and names the lock action chosen now.
    SettingsNotices(core::SettingsModel& model, core::Clock& clock, core::Timers& timers,
                    std::filesystem::path file);

    // Reads the file: a missing, unreadable or malformed one shows the switch off and the entries empty,
    // without a word. Leaves the unsaved-changes mark alone.
    void load();

    const NoticeEntries& entries() const { return entries_; }
    // Keeps the card's entries and marks the settings changed.
    void edit(NoticeEntries entries);

    // The error a save shows before anything is written, or none.
    std::optional<std::string> validation_failure() const;
    // Writes the file as a save does (once validation_failure has said none); afterwards the entries show
    // what was written. No file is made for notices that are off without a lead time.
    core::Result<> write();

    // Shows a notice at once, as a rule window's would be shown, with the entries' largest lead time and
    // the lock action chosen now (saved or not); also with the switch off.
    void try_out();
    void close_try_out() { presenter_.close(); }

  private:
    core::SettingsModel& model_;
    core::Clock& clock_;
    std::filesystem::path file_;
    NoticeEntries entries_;
    core_widgets::NoticePresenter presenter_;
};

}  // namespace settings
