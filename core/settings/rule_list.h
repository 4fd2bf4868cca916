#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/settings/editable_settings.h"

namespace core {

// The operations of the rules tab's list on the editable rules, with its selection: the index of the
// selected rule, or none.
using RuleSelection = std::optional<std::size_t>;

// The title of the warnings a move can give.
inline constexpr std::string_view MOVE_ERROR_TITLE = "移動エラー";

// The rule "+ ルールを追加" makes as the `n`th: id n, named "ルール {n}", on, 22:00 to 05:00, every day.
EditableRule new_rule(std::size_t n);

// Appends a new rule numbered one past the count (so its id and name may repeat an earlier rule's after
// deletions) and returns its index, which becomes the selection.
std::size_t add_new_rule(std::vector<EditableRule>& rules);

// Removes the rule at `index` and returns the selection afterwards: none when the selected rule went, one
// place up when it stood below, else unchanged.
RuleSelection delete_single_rule(std::vector<EditableRule>& rules, std::size_t index, RuleSelection selected);

// Swaps the selected rule with its neighbour above (`direction` -1) or below (+1) and returns its new index.
// With no selection, or no neighbour that way, the rules stay as they are and the failure carries the
// warning to show under MOVE_ERROR_TITLE.
Result<std::size_t> move_rule(std::vector<EditableRule>& rules, RuleSelection selected, int direction);

}  // namespace core
