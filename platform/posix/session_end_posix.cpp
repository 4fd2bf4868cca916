#include "platform/session_end.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>

#include "platform/posix/logind_lock_state.h"

namespace platform {
namespace {

int signal_pair[2] = {-1, -1};

void on_termination_signal(int /*signal*/) {
    const int saved = errno;
    const char byte = 1;
    // Async-signal-safe; a full socket drops the byte, and one pending is enough.
    [[maybe_unused]] const auto written = ::write(signal_pair[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool is_session_end_message(const void* /*native_message*/) {
    return false;
}

int termination_signal_descriptor() {
    if (signal_pair[0] >= 0) {
        return signal_pair[0];
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signal_pair) != 0) {
        signal_pair[0] = signal_pair[1] = -1;
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        sigaction(signal, &action, nullptr);
    }
    return signal_pair[0];
}

void drain_termination_signals() {
    if (signal_pair[0] < 0) {
        return;
    }
    char bytes[16];
    while (::read(signal_pair[0], bytes, sizeof bytes) > 0) {
    }
}

bool login_session_closing() {
    posix::LogindLockState logind;
    const std::optional<std::string> state = logind.session_state();
    return state == "closing";
}

}  // namespace platform
