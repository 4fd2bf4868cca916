#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <filesystem>
#include <map>

#include "platform/autostart.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/system_actions.h"
#include "platform/user_registry.h"

namespace test_support {

// The code Windows gives with "Access is denied.", the error text the fakes fail with.
inline constexpr std::uint32_t ACCESS_DENIED = 5;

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
    bool lock_missing = false;  // the system has no lock function: the request cannot be made at all
    platform::CommandResult sleep_outcome;
    platform::CommandResult shut_down_outcome;
    std::vector<std::string> calls;  // "lock", "sleep", "shut_down"
    std::function<void()> on_call;   // runs inside every request, while the caller waits for it

    bool available() const override { return is_available; }
    platform::CommandResult lock_workstation() override {
        calls.push_back("lock");
        if (on_call) {
            on_call();
        }
        if (lock_missing) {
            platform::CommandFailure failure;
            failure.text = "LockWorkStation is not available";
            return failure;
        }
        if (!lock_accepted) {
            return exited_with(1, "Command 'loginctl lock-session' returned non-zero exit status 1.");
        }
        return {};
    }
    platform::CommandResult sleep() override {
        calls.push_back("sleep");
        if (on_call) {
            on_call();
        }
        return sleep_outcome;
    }
    platform::CommandResult shut_down() override {
        calls.push_back("shut_down");
        if (on_call) {
            on_call();
        }
        return shut_down_outcome;
    }

    static platform::CommandResult exited_with(int status, std::string error) {
        platform::CommandFailure failure;
        failure.code = static_cast<std::uint32_t>(status);
        failure.text = std::move(error);
        failure.kind = platform::CommandFailure::Kind::failed;
        failure.exit_status = status;
        return failure;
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

    platform::Status start_detached(const std::filesystem::path& program,
                                    const std::vector<std::string>& arguments) override {
        starts.push_back({program, arguments});
        if (!succeed) {
            return platform::SystemError{ACCESS_DENIED, error};
        }
        return {};
    }
};

// Registry values in memory; can be made to fail.
class FakeUserRegistry final : public platform::UserRegistry {
  public:
    std::map<std::pair<std::string, std::string>, std::string> values;
    bool fail = false;
    std::string error = "Access is denied.";
    std::optional<std::string> unusable;  // why no value can be read at all; every call fails with it

    platform::Result<std::string> read_string(const std::string& key, const std::string& name) override {
        if (unusable) {
            return platform::SystemError{EISDIR_CODE, *unusable};
        }
        const auto found = values.find({key, name});
        if (fail || found == values.end()) {
            return platform::SystemError{ACCESS_DENIED, error};
        }
        return found->second;
    }
    platform::Status write_string(const std::string& key, const std::string& name,
                                  const std::string& value) override {
        if (unusable) {
            return platform::SystemError{EISDIR_CODE, *unusable};
        }
        if (fail) {
            return platform::SystemError{ACCESS_DENIED, error};
        }
        values[{key, name}] = value;
        return {};
    }
    platform::Status delete_value(const std::string& key, const std::string& name) override {
        if (unusable) {
            return platform::SystemError{EISDIR_CODE, *unusable};
        }
        if (fail) {
            return platform::SystemError{ACCESS_DENIED, error};
        }
        values.erase({key, name});
        return {};
    }
    platform::Status usable() override {
        if (unusable) {
            return platform::SystemError{EISDIR_CODE, *unusable};
        }
        return {};
    }

  private:
    static constexpr std::uint32_t EISDIR_CODE = 21;
};

// Autostart entries in memory (name -> title and command); can be made to fail.
class FakeAutostart final : public platform::Autostart {
  public:
    struct Entry {
        std::string title;
        std::string command;
    };
    std::map<std::string, Entry> entries;
    std::optional<platform::AutostartFailure> failure;  // every change fails with this when set

    std::optional<std::string> read_command(const std::string& name) override {
        const auto found = entries.find(name);
        return found == entries.end() ? std::nullopt : std::optional(found->second.command);
    }
    platform::AutostartStatus write_command(const std::string& name, const std::string& title,
                                            const std::string& command) override {
        if (failure) {
            return *failure;
        }
        entries[name] = {title, command};
        return {};
    }
    platform::AutostartStatus remove(const std::string& name) override {
        if (failure) {
            return *failure;
        }
        entries.erase(name);
        return {};
    }
};

}  // namespace test_support
