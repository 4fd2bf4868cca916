#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/system_actions.h"

namespace test_support {

// Records every shell request and answers with a scripted result (42, success, by default).
class FakeShell final : public platform::Shell {
public:
    struct Request {
        std::string file;
        std::optional<std::string> parameters;
        std::optional<std::string> directory;
    };
    std::vector<Request> requests;
    std::intptr_t result = 42;

    std::intptr_t open(const std::string& file, const std::optional<std::string>& parameters,
                       const std::optional<std::string>& directory) override {
        requests.push_back({file, parameters, directory});
        return result;
    }
};

// Records lock, sleep and shut-down requests; never touches the machine.
class FakeSystemActions final : public platform::SystemActions {
public:
    bool is_available = true;
    bool lock_accepted = true;
    platform::CommandOutcome sleep_outcome;
    platform::CommandOutcome shut_down_outcome;
    std::vector<std::string> calls;  // "lock", "sleep", "shut_down"
    std::function<void()> on_call;   // runs inside every request, while the caller waits for it

    bool available() const override { return is_available; }
    bool lock_workstation() override {
        calls.push_back("lock");
        if (on_call) {
            on_call();
        }
        return lock_accepted;
    }
    platform::CommandOutcome sleep() override {
        calls.push_back("sleep");
        if (on_call) {
            on_call();
        }
        return sleep_outcome;
    }
    platform::CommandOutcome shut_down() override {
        calls.push_back("shut_down");
        if (on_call) {
            on_call();
        }
        return shut_down_outcome;
    }

    static platform::CommandOutcome exited_with(int status, std::string error) {
        return {platform::CommandOutcome::Status::failed, status, std::move(error)};
    }
};

}  // namespace test_support
