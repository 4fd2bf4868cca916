#include "platform/posix/logind_lock_state.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace platform::posix {

namespace {

constexpr const char* LOGIND_SERVICE = "org.freedesktop.login1";
constexpr const char* LOGIND_PATH = "/org/freedesktop/login1";
constexpr const char* MANAGER_INTERFACE = "org.freedesktop.login1.Manager";
constexpr const char* SESSION_INTERFACE = "org.freedesktop.login1.Session";
constexpr const char* USER_INTERFACE = "org.freedesktop.login1.User";

// The reading runs on the monitor's only thread: a logind that does not answer must not hold it for
// sd-bus's default of 25 seconds.
constexpr std::uint64_t CALL_TIMEOUT_MICROSECONDS = 1'000'000;

// Frees an error and a reply at the end of a call, whatever way it ends.
struct CallResources {
    sd_bus_error error{};  // as SD_BUS_ERROR_NULL, without its C compound literal
    sd_bus_message* reply = nullptr;
    ~CallResources() {
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
    }
};

}  // namespace

LogindLockState::~LogindLockState() {
    reset();
}

InputDesktopState LogindLockState::read() {
    if (!connect() || !find_session()) {
        reset();
        return InputDesktopState::undetermined;
    }
    sd_bus_error error{};  // as SD_BUS_ERROR_NULL, without its C compound literal
    int locked = 0;
    const int status = sd_bus_get_property_trivial(bus_, LOGIND_SERVICE, session_path_.c_str(),
                                                   SESSION_INTERFACE, "LockedHint", &error, 'b', &locked);
    sd_bus_error_free(&error);
    if (status < 0) {
        reset();
        return InputDesktopState::undetermined;
    }
    return locked != 0 ? InputDesktopState::locked : InputDesktopState::unlocked;
}

std::optional<std::string> LogindLockState::session_state() {
    if (!connect() || !find_session()) {
        reset();
        return std::nullopt;
    }
    sd_bus_error error{};  // as SD_BUS_ERROR_NULL, without its C compound literal
    char* state = nullptr;
    const int status = sd_bus_get_property_string(bus_, LOGIND_SERVICE, session_path_.c_str(),
                                                  SESSION_INTERFACE, "State", &error, &state);
    sd_bus_error_free(&error);
    if (status < 0 || state == nullptr) {
        reset();
        return std::nullopt;
    }
    std::string text(state);
    std::free(state);  // NOLINT(cppcoreguidelines-no-malloc): sd-bus hands over a malloc'd text
    return text;
}

bool LogindLockState::connect() {
    if (bus_ != nullptr) {
        return true;
    }
    // Follows DBUS_SYSTEM_BUS_ADDRESS when it is set.
    if (sd_bus_open_system(&bus_) < 0) {
        bus_ = nullptr;
        return false;
    }
    sd_bus_set_method_call_timeout(bus_, CALL_TIMEOUT_MICROSECONDS);
    return true;
}

bool LogindLockState::find_session() {
    if (!session_path_.empty()) {
        return true;
    }
    CallResources call;
    const char* session_id = std::getenv("XDG_SESSION_ID");
    int status = 0;
    if (session_id != nullptr && *session_id != '\0') {
        status = sd_bus_call_method(bus_, LOGIND_SERVICE, LOGIND_PATH, MANAGER_INTERFACE, "GetSession",
                                    &call.error, &call.reply, "s", session_id);
    } else {
        status = sd_bus_call_method(bus_, LOGIND_SERVICE, LOGIND_PATH, MANAGER_INTERFACE, "GetSessionByPID",
                                    &call.error, &call.reply, "u", static_cast<std::uint32_t>(getpid()));
        if (status < 0) {
            return find_display_session();
        }
    }
    const char* path = nullptr;
    if (status < 0 || sd_bus_message_read(call.reply, "o", &path) < 0 || path == nullptr) {
        return false;
    }
    session_path_ = path;
    return true;
}

bool LogindLockState::find_display_session() {
    CallResources user;
    const char* user_path = nullptr;
    if (sd_bus_call_method(bus_, LOGIND_SERVICE, LOGIND_PATH, MANAGER_INTERFACE, "GetUser", &user.error,
                           &user.reply, "u", static_cast<std::uint32_t>(getuid())) < 0 ||
        sd_bus_message_read(user.reply, "o", &user_path) < 0 || user_path == nullptr) {
        return false;
    }
    // The reply comes positioned inside the property's variant.
    CallResources display;
    const char* id = nullptr;
    const char* path = nullptr;
    if (sd_bus_get_property(bus_, LOGIND_SERVICE, user_path, USER_INTERFACE, "Display", &display.error,
                            &display.reply, "(so)") < 0 ||
        sd_bus_message_read(display.reply, "(so)", &id, &path) < 0 || path == nullptr) {
        return false;
    }
    // "/" when the user has no graphical session.
    if (std::string_view(path) == "/") {
        return false;
    }
    session_path_ = path;
    return true;
}

void LogindLockState::reset() {
    session_path_.clear();
    bus_ = sd_bus_flush_close_unref(bus_);
}

}  // namespace platform::posix
