#pragma once

#include <optional>
#include <string>

#include "core/settings/editable_settings.h"

namespace core {

// The checks the settings program runs before saving. Each gives nothing when the model passes, or the
// message of the error box (titled "エラー") that stops the save.

// Every rule's four time texts are present and whole numbers (the ranges are the entries' business).
std::optional<std::string> validate_rule_times(const EditableSettings& model);
// The countdown seconds read as a whole number (empty or unreadable counts as 0) lie in 5..300.
std::optional<std::string> validate_countdown_seconds(const EditableSettings& model);
// With the custom action chosen, its target is more than blanks.
std::optional<std::string> validate_custom_action(const EditableSettings& model);
// With the daily allowance on, each day's minutes (sun, mon, ..., sat, hol; unreadable counts as 0) lie in
// 1..1439; the first day outside stops the check.
std::optional<std::string> validate_available_time(const EditableSettings& model);

// The four checks in that order: the message of the first that fails.
std::optional<std::string> first_validation_failure(const EditableSettings& model);

}  // namespace core
