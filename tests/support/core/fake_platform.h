#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <filesystem>
#include <map>

#include "platform/process.h"
#include "platform/shell.h"
#include "platform/user_registry.h"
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

// Records the programs it is asked to start; starts nothing.
class FakeProcessLauncher final : public platform::ProcessLauncher {
public:
    struct Start {
        std::filesystem::path program;
        std::vector<std::string> arguments;
    };
    std::vector<Start> starts;
    bool succeed = true;
    std::string error = "Access is denied.";

    bool start_detached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                        std::string& error_text) override {
        starts.push_back({program, arguments});
        if (!succeed) {
            error_text = error;
        }
        return succeed;
    }
};

// Registry values in memory; can be made to fail.
class FakeUserRegistry final : public platform::UserRegistry {
public:
    std::map<std::pair<std::string, std::string>, std::string> values;
    bool fail = false;
    std::string error = "Access is denied.";

    std::optional<std::string> read_string(const std::string& key, const std::string& name,
                                           std::string& error_text) override {
        const auto found = values.find({key, name});
        if (fail || found == values.end()) {
            error_text = error;
            return std::nullopt;
        }
        return found->second;
    }
    bool write_string(const std::string& key, const std::string& name, const std::string& value,
                      std::string& error_text) override {
        if (fail) {
            error_text = error;
            return false;
        }
        values[{key, name}] = value;
        return true;
    }
    bool delete_value(const std::string& key, const std::string& name, std::string& error_text) override {
        if (fail) {
            error_text = error;
            return false;
        }
        values.erase({key, name});
        return true;
    }
};

}  // namespace test_support
