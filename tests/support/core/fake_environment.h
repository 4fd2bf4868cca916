#pragma once

#include <map>
#include <string>

#include "platform/environment.h"

namespace test_support {

// An environment given as a table; names are exact.
class FakeEnvironment final : public platform::Environment {
  public:
    FakeEnvironment() = default;
    explicit FakeEnvironment(std::map<std::string, std::string> values) : values_(std::move(values)) {}

    void set(const std::string& name, const std::string& value) { values_[name] = value; }
    void unset(const std::string& name) { values_.erase(name); }

    std::optional<std::string> get(const std::string& name) const override {
        const auto found = values_.find(name);
        if (found == values_.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    std::vector<std::pair<std::string, std::string>> all() const override {
        return {values_.begin(), values_.end()};
    }

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace test_support
