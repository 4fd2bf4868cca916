#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "core/common/severity.h"
#include "core/settings/editable_settings.h"

namespace core {

// The unsaved-changes mark as the settings window shows it: a text and what it means.
struct DirtyIndicator {
    std::string_view text;
    Tone tone = Tone::good;

    bool operator==(const DirtyIndicator&) const = default;
};
inline constexpr DirtyIndicator DIRTY_INDICATOR_CHANGED{"⚠ 未保存の変更があります", Tone::caution};
inline constexpr DirtyIndicator DIRTY_INDICATOR_SAVED{"✓ 設定は保存済みです", Tone::good};

// The settings program's editable settings with their unsaved-changes mark. Every write goes through
// `edit` and marks the model changed, also a write of an equal value; each mark tells the one watcher (the
// window that shows the mark). A rebuilt window sets its watcher in place of the old one, so that no value
// is ever watched twice. Only a save (and the start, once) clears the mark, without telling the watcher.
class SettingsModel {
  public:
    const EditableSettings& values() const { return values_; }

    // Replaces the values wholesale, as loading does; leaves the mark alone.
    void load(EditableSettings values) { values_ = std::move(values); }

    template <class Change>
    void edit(Change&& change) {
        std::forward<Change>(change)(values_);
        mark_changed();
    }

    void mark_changed() {
        changed_ = true;
        if (watcher_) {
            watcher_();
        }
    }
    void clear_changed() { changed_ = false; }
    bool changed() const { return changed_; }

    void set_watcher(std::function<void()> watcher) { watcher_ = std::move(watcher); }

    DirtyIndicator indicator() const { return changed_ ? DIRTY_INDICATOR_CHANGED : DIRTY_INDICATOR_SAVED; }

  private:
    EditableSettings values_;
    bool changed_ = false;
    std::function<void()> watcher_;
};

}  // namespace core
