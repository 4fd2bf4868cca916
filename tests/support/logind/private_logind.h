#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/core/temp_folder.h"

struct sd_bus;

namespace test_support {

// A private system bus with a stand-in logind on it: a dbus-daemon of its own and python3-dbusmock's
// logind template, so that no test talks to the machine's real bus. `address()` is what
// DBUS_SYSTEM_BUS_ADDRESS must hold for a program to find it.
class PrivateLogind {
  public:
    PrivateLogind();
    ~PrivateLogind();
    PrivateLogind(const PrivateLogind&) = delete;
    PrivateLogind& operator=(const PrivateLogind&) = delete;

    // Empty when the bus or the stand-in did not come up; `failure()` says why.
    bool ready() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }
    const std::string& address() const { return address_; }

    // A session with this id on seat0 (of user `uid`, active, not locked). Returns its object path.
    std::string add_session(const std::string& id, std::uint32_t uid = 1000);
    // The session logind names as the user's graphical one (User.Display).
    void set_user_display(std::uint32_t uid, const std::string& id);
    void set_locked(const std::string& id, bool locked);
    // The session's State property ("online", "active", "closing").
    void set_state(const std::string& id, const std::string& state);
    // Makes GetSessionByPID answer this session for every process.
    void answer_every_process_with(const std::string& id);
    // Ends the stand-in logind: the bus stays, but nobody answers for logind any more.
    void stop_logind();

  private:
    bool wait_for_logind();

    TempFolder folder_;
    std::string address_;
    std::string failure_;
    pid_t bus_pid_ = -1;
    pid_t logind_pid_ = -1;
    sd_bus* bus_ = nullptr;
};

}  // namespace test_support
