#include "support/logind/private_logind.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support {

namespace {

using namespace std::chrono_literals;

constexpr const char* LOGIND_SERVICE = "org.freedesktop.login1";
constexpr const char* LOGIND_PATH = "/org/freedesktop/login1";
constexpr const char* MOCK_INTERFACE = "org.freedesktop.DBus.Mock";

// The system's own Python: dbusmock is a Debian package, not in a Python of the user's.
constexpr const char* PYTHON = "/usr/bin/python3";

// Starts a program with its output in `log` (the stand-ins write a line for every call).
pid_t spawn(std::vector<std::string> arguments, const std::vector<std::string>& extra_environment,
            const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment_entries(extra_environment);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment_entries.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (auto& entry : environment_entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int status = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return status == 0 ? pid : -1;
}

void end_process(pid_t& pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

void call(sd_bus* bus, const std::string& path, const char* interface, const char* member, const char* types,
          auto... values) {
    sd_bus_error error{};  // as SD_BUS_ERROR_NULL, without its C compound literal
    const int status = sd_bus_call_method(bus, LOGIND_SERVICE, path.c_str(), interface, member, &error,
                                          nullptr, types, values...);
    const std::string message = error.message != nullptr ? error.message : "";
    sd_bus_error_free(&error);
    if (status < 0) {
        throw std::runtime_error(std::string("stand-in logind: ") + member + " failed: " + message);
    }
}

}  // namespace

PrivateLogind::PrivateLogind() {
    const auto socket = folder_ / "system_bus_socket";
    address_ = "unix:path=" + socket.string();
    bus_pid_ =
        spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_}, {},
              folder_ / "bus.log");
    if (bus_pid_ < 0) {
        failure_ = "dbus-daemon could not be started (package dbus-daemon)";
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    logind_pid_ = spawn({PYTHON, "-m", "dbusmock", "--system", "--template", "logind"},
                        {"DBUS_SYSTEM_BUS_ADDRESS=" + address_}, folder_ / "logind.log");
    if (logind_pid_ < 0) {
        failure_ = "python3-dbusmock could not be started";
        return;
    }
    if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, address_.c_str()) < 0 ||
        sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0) {
        failure_ = "the private bus does not answer at " + address_;
        return;
    }
    if (!wait_for_logind()) {
        failure_ = "the stand-in logind did not appear on the private bus";
        return;
    }
    // The template's GetUser fails on its own argument (it joins a text and a number): answered as logind
    // answers, with the user's object path.
    call(bus_, LOGIND_PATH, MOCK_INTERFACE, "AddMethod", "sssss", "org.freedesktop.login1.Manager", "GetUser",
         "u", "o", ("ret = '" + std::string(LOGIND_PATH) + "/user/' + str(args[0])").c_str());
}

PrivateLogind::~PrivateLogind() {
    bus_ = sd_bus_flush_close_unref(bus_);
    end_process(logind_pid_);
    end_process(bus_pid_);
}

bool PrivateLogind::wait_for_logind() {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        sd_bus_error error{};  // as SD_BUS_ERROR_NULL, without its C compound literal
        sd_bus_message* reply = nullptr;
        int owned = 0;
        const int status =
            sd_bus_call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", &error, &reply, "s", LOGIND_SERVICE);
        if (status >= 0) {
            sd_bus_message_read(reply, "b", &owned);
        }
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
        if (owned != 0) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

std::string PrivateLogind::add_session(const std::string& id, std::uint32_t uid) {
    call(bus_, LOGIND_PATH, MOCK_INTERFACE, "AddSession", "ssusb", id.c_str(), "seat0", uid, "user", 1);
    return std::string(LOGIND_PATH) + "/session/" + id;
}

void PrivateLogind::set_user_display(std::uint32_t uid, const std::string& id) {
    const std::string session = std::string(LOGIND_PATH) + "/session/" + id;
    call(bus_, std::string(LOGIND_PATH) + "/user/" + std::to_string(uid), "org.freedesktop.DBus.Properties",
         "Set", "ssv", "org.freedesktop.login1.User", "Display", "(so)", id.c_str(), session.c_str());
}

void PrivateLogind::set_locked(const std::string& id, bool locked) {
    call(bus_, std::string(LOGIND_PATH) + "/session/" + id, "org.freedesktop.login1.Session", "SetLockedHint",
         "b", locked ? 1 : 0);
}

void PrivateLogind::set_state(const std::string& id, const std::string& state) {
    call(bus_, std::string(LOGIND_PATH) + "/session/" + id, "org.freedesktop.DBus.Properties", "Set", "ssv",
         "org.freedesktop.login1.Session", "State", "s", state.c_str());
}

void PrivateLogind::answer_every_process_with(const std::string& id) {
    const std::string code = "ret = '" + std::string(LOGIND_PATH) + "/session/" + id + "'";
    call(bus_, LOGIND_PATH, MOCK_INTERFACE, "AddMethod", "sssss", "org.freedesktop.login1.Manager",
         "GetSessionByPID", "u", "o", code.c_str());
}

void PrivateLogind::stop_logind() {
    end_process(logind_pid_);
}

}  // namespace test_support
