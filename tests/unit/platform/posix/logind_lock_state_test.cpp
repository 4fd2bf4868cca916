// The Linux desktop state: logind's LockedHint of this session, read from a stand-in logind on a private
// system bus.

#include "platform/posix/logind_lock_state.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/session_end.h"
#include "support/logind/private_logind.h"
#include "test_support.h"

namespace {

using platform::InputDesktopState;
using platform::posix::LogindLockState;
using platform_tests::ScopedEnvironmentVariable;

class LogindLockStateTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { logind = std::make_unique<test_support::PrivateLogind>(); }
    static void TearDownTestSuite() { logind.reset(); }

    void SetUp() override { ASSERT_TRUE(logind->ready()) << logind->failure(); }

    static std::unique_ptr<test_support::PrivateLogind> logind;
    ScopedEnvironmentVariable bus{"DBUS_SYSTEM_BUS_ADDRESS", logind->address()};
};

std::unique_ptr<test_support::PrivateLogind> LogindLockStateTest::logind;

TEST_F(LogindLockStateTest, FollowsTheLockedHintOfTheSessionNamedByXdgSessionId) {
    logind->add_session("named");
    logind->add_session("other");
    ScopedEnvironmentVariable session("XDG_SESSION_ID", "named");
    LogindLockState state;
    EXPECT_EQ(state.read(), InputDesktopState::unlocked);

    logind->set_locked("other", true);
    EXPECT_EQ(state.read(), InputDesktopState::unlocked) << "another session's lock screen is not ours";
    logind->set_locked("named", true);
    EXPECT_EQ(state.read(), InputDesktopState::locked);
    logind->set_locked("named", false);
    EXPECT_EQ(state.read(), InputDesktopState::unlocked);
}

TEST_F(LogindLockStateTest, WithoutXdgSessionIdAsksLogindForThisProcessSession) {
    logind->add_session("c7");
    logind->answer_every_process_with("c7");
    logind->set_locked("c7", true);
    ScopedEnvironmentVariable session("XDG_SESSION_ID", std::nullopt);
    EXPECT_EQ(LogindLockState().read(), InputDesktopState::locked);
}

TEST_F(LogindLockStateTest, NoAnswerIsUndetermined) {
    struct Case {
        const char* name;
        std::optional<std::string> bus_address;
        std::optional<std::string> session;
    };
    const Case cases[] = {
        {"a session logind does not know", logind->address(), "missing"},
        {"no bus at the address", "unix:path=/nonexistent/system_bus_socket", "named"},
        {"an address that is no address", "not an address", "named"},
    };
    for (const auto& c : cases) {
        ScopedEnvironmentVariable address("DBUS_SYSTEM_BUS_ADDRESS", c.bus_address);
        ScopedEnvironmentVariable session("XDG_SESSION_ID", c.session);
        EXPECT_EQ(LogindLockState().read(), InputDesktopState::undetermined) << c.name;
    }
}

// A logind that goes away between two readings: undetermined then, and the state finds its way back
// to a logind that answers again.
TEST(LogindLockStateRecovery, ALostLogindIsUndeterminedAndALaterOneIsFoundAgain) {
    auto first = std::make_unique<test_support::PrivateLogind>();
    ASSERT_TRUE(first->ready()) << first->failure();
    first->add_session("s");
    ScopedEnvironmentVariable session("XDG_SESSION_ID", "s");
    std::optional<ScopedEnvironmentVariable> address;
    address.emplace("DBUS_SYSTEM_BUS_ADDRESS", first->address());
    LogindLockState state;
    ASSERT_EQ(state.read(), InputDesktopState::unlocked);

    first->stop_logind();
    EXPECT_EQ(state.read(), InputDesktopState::undetermined);

    first.reset();
    test_support::PrivateLogind second;
    ASSERT_TRUE(second.ready()) << second.failure();
    second.add_session("s");
    second.set_locked("s", true);
    address.reset();
    address.emplace("DBUS_SYSTEM_BUS_ADDRESS", second.address());
    EXPECT_EQ(state.read(), InputDesktopState::locked);
}

// Started by the user's service manager, as the guard starts the monitor: no session id and no session of
// its own, so the user's graphical session is the one read, and asked whether it is closing.
TEST(LogindLockStateOutsideEverySession, TheUsersGraphicalSessionIsTheOne) {
    test_support::PrivateLogind logind;
    ASSERT_TRUE(logind.ready()) << logind.failure();
    ScopedEnvironmentVariable address("DBUS_SYSTEM_BUS_ADDRESS", logind.address());
    ScopedEnvironmentVariable session("XDG_SESSION_ID", std::nullopt);
    const auto uid = static_cast<std::uint32_t>(getuid());
    logind.add_session("tty1", uid);
    EXPECT_EQ(LogindLockState().read(), InputDesktopState::undetermined)
        << "the user has no graphical session";
    EXPECT_EQ(LogindLockState().session_state(), std::nullopt);
    EXPECT_FALSE(platform::login_session_closing()) << "no session known is no logoff";

    logind.add_session("g", uid);
    logind.set_user_display(uid, "g");
    logind.set_locked("g", true);
    LogindLockState state;
    EXPECT_EQ(state.read(), InputDesktopState::locked);
    EXPECT_EQ(state.session_state(), std::optional<std::string>("active"));
    EXPECT_FALSE(platform::login_session_closing());
    logind.set_state("g", "closing");
    EXPECT_TRUE(platform::login_session_closing());
}

}  // namespace
