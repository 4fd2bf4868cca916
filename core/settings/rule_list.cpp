#include "core/settings/rule_list.h"

#include <cstdint>
#include <string>
#include <utility>

namespace core {

EditableRule new_rule(std::size_t n) {
    EditableRule rule;
    rule.id = static_cast<std::int64_t>(n);
    rule.name = "ルール " + std::to_string(n);
    rule.active = true;
    rule.start_hour = "22";
    rule.start_minute = "00";
    rule.end_hour = "05";
    rule.end_minute = "00";
    rule.days.fill(true);
    return rule;
}

std::size_t add_new_rule(std::vector<EditableRule>& rules) {
    rules.push_back(new_rule(rules.size() + 1));
    return rules.size() - 1;
}

RuleSelection delete_single_rule(std::vector<EditableRule>& rules, std::size_t index,
                                 RuleSelection selected) {
    if (index >= rules.size()) {
        return selected;
    }
    rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(index));
    if (!selected || *selected == index) {
        return std::nullopt;
    }
    return *selected > index ? *selected - 1 : *selected;
}

Result<std::size_t> move_rule(std::vector<EditableRule>& rules, RuleSelection selected, int direction) {
    if (!selected || *selected >= rules.size()) {
        return Failure{"移動するルールを選択してください。"};
    }
    if (direction < 0 && *selected == 0) {
        return Failure{"これ以上上に移動できません。"};
    }
    if (direction > 0 && *selected + 1 >= rules.size()) {
        return Failure{"これ以上下に移動できません。"};
    }
    const std::size_t target = direction < 0 ? *selected - 1 : *selected + 1;
    std::swap(rules[*selected], rules[target]);
    return target;
}

}  // namespace core
