// The guard as systemd user units: their texts, and installing and removing them in a temporary config
// home with a recording stand-in for systemctl (the real one would change this user's service manager).

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "platform/monitor_guard.h"
#include "platform/posix/detached_spawn.h"
#include "platform/posix/systemd_monitor_guard.h"
#include "stand_in_commands.h"
#include "support/core/fake_environment.h"

namespace {

using platform::guard_service_text;
using platform::guard_timer_text;
using platform::systemd_exec_path;
using platform_tests::read_text;
using platform_tests::ScopedEnvironmentVariable;
using platform_tests::succeeded;

// Accepted paths come back wrapped in double quotes with each % doubled, so "/opt/%h%%/Ravik"
// gives "/opt/%%h%%%%/Ravik". $ is left as it is. Relative paths, ".", "..", empty components, a
// trailing slash, an empty path, quotes, apostrophes, backslashes, tabs, newlines and DEL are
// refused.
TEST(SystemdMonitorGuardTextTest, TheProgramPathIsQuotedForExecStartOrRefused) {
    const struct {
        const char* path;
        std::optional<std::string> exec;
    } cases[] = {
        {"/usr/bin/Ravik", R"("/usr/bin/Ravik")"},
        {"/home/家族 の PC/ラビク/Ravik", R"("/home/家族 の PC/ラビク/Ravik")"},
        {"/opt/100%/Ravik", R"("/opt/100%%/Ravik")"},
        {"/opt/%h%%/Ravik", R"("/opt/%%h%%%%/Ravik")"},
        // Variables are expanded in the arguments only: "$$" would stay two in the executable's path.
        {"/opt/$HOME/${USER}/Ravik", R"("/opt/$HOME/${USER}/Ravik")"},
        {"/opt/a;b/Ravik", R"("/opt/a;b/Ravik")"},
        {"/opt/-@:+!/Ravik", R"("/opt/-@:+!/Ravik")"},
        {"/opt/say \"hi\"/Ravik", std::nullopt},
        {"/opt/it's/Ravik", std::nullopt},
        {R"(/opt/a\b/Ravik)", std::nullopt},
        {"/opt/tab\there/Ravik", std::nullopt},
        {"/opt/line\nbreak/Ravik", std::nullopt},
        {"/opt/del\x7f/Ravik", std::nullopt},
        {"Ravik", std::nullopt},
        {"bin/Ravik", std::nullopt},
        {"/opt/./Ravik", std::nullopt},
        {"/opt/x/../Ravik", std::nullopt},
        {"/opt//Ravik", std::nullopt},
        {"/opt/Ravik/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(systemd_exec_path(c.path), c.exec) << c.path;
        const auto service = guard_service_text(c.path);
        // A service text exists exactly when the path was accepted.
        ASSERT_EQ(service.has_value(), c.exec.has_value()) << c.path;
        if (service) {
            EXPECT_NE(service->find("\nExecStart=" + *c.exec + "\n"), std::string::npos) << *service;
            // The condition line carries the same escaped text without its surrounding quotes, so
            // % stays doubled there too.
            EXPECT_NE(
                service->find("\nConditionFileIsExecutable=" + c.exec->substr(1, c.exec->size() - 2) + "\n"),
                std::string::npos)
                << *service;
        }
    }
}

TEST(SystemdMonitorGuardTextTest, TheUnitsReadAsWritten) {
    // The two ConditionEnvironment lines carry systemd's "|" prefix, so either DISPLAY or
    // WAYLAND_DISPLAY is enough.
    EXPECT_EQ(guard_service_text("/usr/lib/ravik 100%/Ravik"),
              "[Unit]\n"
              "Description=Ravik monitor, started again by ravik-guard.timer\n"
              "ConditionFileIsExecutable=/usr/lib/ravik 100%%/Ravik\n"
              "ConditionEnvironment=|DISPLAY\n"
              "ConditionEnvironment=|WAYLAND_DISPLAY\n"
              "\n"
              "[Service]\n"
              "Type=exec\n"
              "UnsetEnvironment=XDG_SESSION_ID\n"
              "ExecStart=\"/usr/lib/ravik 100%%/Ravik\"\n"
              "KillMode=process\n");
    // The timer fires a minute after startup and a minute after each activation of the service.
    EXPECT_EQ(guard_timer_text(),
              "[Unit]\n"
              "Description=Starts the Ravik monitor again within a minute of its end\n"
              "\n"
              "[Timer]\n"
              "OnStartupSec=1min\n"
              "OnUnitActiveSec=1min\n"
              "AccuracySec=1s\n"
              "Unit=ravik-guard.service\n"
              "\n"
              "[Install]\n"
              "WantedBy=timers.target\n");
}

TEST(SystemdMonitorGuardTextTest, TheUnitFolderFollowsTheXdgConfigHome) {
    using test_support::FakeEnvironment;
    // When XDG_CONFIG_HOME is empty, the folder falls back to HOME/.config. With neither variable
    // set there is no folder.
    EXPECT_EQ(
        platform::systemd_user_unit_folder(FakeEnvironment({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})),
        std::filesystem::path("/c/systemd/user"));
    EXPECT_EQ(platform::systemd_user_unit_folder(FakeEnvironment({{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}})),
              std::filesystem::path("/h/.config/systemd/user"));
    EXPECT_EQ(platform::systemd_user_unit_folder(FakeEnvironment()), std::nullopt);
}

// The system's guard in a temporary config home, with a stand-in systemctl that records its arguments and
// makes or removes the enable link as `enable` and `disable` do.
class SystemdMonitorGuardTest : public testing::Test {
  protected:
    void add_systemctl(int exit_status = 0) {
        platform_tests::write_script(
            stand_ins.folder() / "systemctl",
            "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"systemctl $*\" >> '" +
                stand_ins.record_file().string() + "'\n[ " + std::to_string(exit_status) + " = 0 ] || exit " +
                std::to_string(exit_status) +
                "\nunits=\"$XDG_CONFIG_HOME/systemd/user\"\ncase \"$*\" in\n"
                "'--user enable --now ravik-guard.timer') mkdir -p \"$units/timers.target.wants\" && "
                "ln -sf \"$units/ravik-guard.timer\" \"$units/timers.target.wants/ravik-guard.timer\" ;;\n"
                "'--user disable --now ravik-guard.timer') rm -f "
                "\"$units/timers.target.wants/ravik-guard.timer\" ;;\n"
                "esac\n");
    }

    // Only the stand-ins can be found, so that no real systemctl is ever reached.
    void check_only_stand_ins() {
        stand_ins.use_only_stand_ins();
        const auto found = platform::posix::find_on_path("systemctl");
        // found->string() is evaluated only on failure, when found is set.
        ASSERT_FALSE(found && found->parent_path() != stand_ins.folder()) << found->string();
    }

    std::filesystem::path units() const { return config.path() / "systemd" / "user"; }
    std::filesystem::path link() const { return units() / "timers.target.wants" / "ravik-guard.timer"; }
    // is_symlink is used for the link because exists() follows it and would miss a link whose
    // timer is gone.
    bool any_file_left() const {
        return std::filesystem::exists(units() / "ravik-guard.timer") ||
               std::filesystem::exists(units() / "ravik-guard.service") ||
               std::filesystem::is_symlink(link());
    }

    platform_tests::StandInCommands stand_ins;
    platform_tests::TemporaryFolder config;
    platform_tests::TemporaryFolder runtime;
    // Members are built in declaration order, so both folders exist before the variables point at
    // them. They are destroyed in reverse order, so the variables are restored before the folders
    // go.
    ScopedEnvironmentVariable config_home{"XDG_CONFIG_HOME", config.path().string()};
    // A runtime folder must be set; without XDG_RUNTIME_DIR, install reports ENOTCONN (see the
    // test below).
    ScopedEnvironmentVariable runtime_dir{"XDG_RUNTIME_DIR", runtime.path().string()};
    platform::MonitorGuard& guard = platform::system_monitor_guard();
    // The program path holds non-ASCII text, a space and a %, so the escaping is exercised.
    const std::filesystem::path program = "/opt/ラビク 100%/Ravik";
};

TEST_F(SystemdMonitorGuardTest, InstallWritesEnablesAndReadsBackAndRemoveUndoesIt) {
    add_systemctl();
    ASSERT_NO_FATAL_FAILURE(check_only_stand_ins());
    EXPECT_FALSE(guard.installed(program));
    // Removing with nothing installed succeeds and runs no systemctl command.
    EXPECT_TRUE(succeeded(guard.remove())) << "nothing to remove is fine";
    EXPECT_EQ(stand_ins.recorded(), "") << "and asks nothing of systemd";

    ASSERT_TRUE(succeeded(guard.install(program)));
    EXPECT_EQ(read_text(units() / "ravik-guard.service"), guard_service_text(program));
    EXPECT_EQ(read_text(units() / "ravik-guard.timer"), guard_timer_text());
    EXPECT_EQ(stand_ins.recorded(),
              "systemctl --user daemon-reload\nsystemctl --user enable --now ravik-guard.timer\n");
    EXPECT_TRUE(guard.installed(program));
    EXPECT_FALSE(guard.installed("/opt/other/Ravik"));

    // Another path replaces the service; the timer and its link stay.
    ASSERT_TRUE(succeeded(guard.install("/usr/bin/Ravik")));
    EXPECT_TRUE(guard.installed("/usr/bin/Ravik"));
    EXPECT_FALSE(guard.installed(program));
    ASSERT_TRUE(succeeded(guard.install(program)));

    ASSERT_TRUE(succeeded(guard.remove()));
    EXPECT_FALSE(any_file_left());
    EXPECT_FALSE(guard.installed(program));
    const std::string install =
        "systemctl --user daemon-reload\nsystemctl --user enable --now ravik-guard.timer\n";
    // Each of the three installs records the same pair of calls. remove disables the timer first
    // and then reloads.
    EXPECT_EQ(stand_ins.recorded(), install + install + install +
                                        "systemctl --user disable --now ravik-guard.timer\n"
                                        "systemctl --user daemon-reload\n");
}

TEST_F(SystemdMonitorGuardTest, AChangedUnitOrAMissingLinkIsNotInstalled) {
    add_systemctl();
    ASSERT_NO_FATAL_FAILURE(check_only_stand_ins());
    // Each change breaks the installed state in one way. The loop installs again at the start of
    // each round, which undoes the previous change.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"service edited",
         [&] { config.write("systemd/user/ravik-guard.service", "[Service]\nExecStart=/bin/x\n"); }},
        {"timer edited", [&] { config.write("systemd/user/ravik-guard.timer", guard_timer_text() + "#\n"); }},
        {"timer gone", [&] { std::filesystem::remove(units() / "ravik-guard.timer"); }},
        {"link gone", [&] { std::filesystem::remove(link()); }},
        {"link is a copy",
         [&] {
             std::filesystem::remove(link());
             // The copy has the timer's exact content but is not a symlink, and that alone makes
             // installed() false.
             std::filesystem::copy_file(units() / "ravik-guard.timer", link());
         }},
    };
    for (const auto& [what, change] : changes) {
        ASSERT_TRUE(succeeded(guard.install(program))) << what;
        ASSERT_TRUE(guard.installed(program)) << what;
        change();
        EXPECT_FALSE(guard.installed(program)) << what;
    }
}

TEST_F(SystemdMonitorGuardTest, WithoutAUserManagerTheFilesAreWrittenButInstallFails) {
    add_systemctl();
    ASSERT_NO_FATAL_FAILURE(check_only_stand_ins());
    // Without XDG_RUNTIME_DIR, the files are written but no systemctl command is run, by install
    // or by remove.
    const ScopedEnvironmentVariable no_runtime("XDG_RUNTIME_DIR", std::nullopt);
    const auto installed = guard.install(program);
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error().code, static_cast<std::uint32_t>(ENOTCONN));
    EXPECT_EQ(installed.error().text, "ravik-guard.timer was written to " + units().string() +
                                          " but not enabled: no user service manager runs for this session "
                                          "(XDG_RUNTIME_DIR is not set).");
    EXPECT_EQ(read_text(units() / "ravik-guard.service"), guard_service_text(program));
    EXPECT_FALSE(guard.installed(program));
    EXPECT_TRUE(succeeded(guard.remove()));
    EXPECT_FALSE(any_file_left());
    EXPECT_EQ(stand_ins.recorded(), "");
}

TEST_F(SystemdMonitorGuardTest, AMissingSystemctlFailsInstallAndRemoveStillDeletes) {
    // No systemctl was added, so the first call, daemon-reload, cannot start and its ENOENT
    // becomes the error code.
    ASSERT_NO_FATAL_FAILURE(check_only_stand_ins());
    const auto installed = guard.install(program);
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error().code, static_cast<std::uint32_t>(ENOENT));
    EXPECT_EQ(installed.error().text,
              "ravik-guard.timer was written to " + units().string() +
                  " but not enabled: Command 'systemctl --user daemon-reload' could not "
                  "be started: No such file or directory");
    EXPECT_TRUE(succeeded(guard.remove()));
    EXPECT_FALSE(any_file_left());
}

TEST_F(SystemdMonitorGuardTest, AFailingSystemctlIsReportedAndRemoveStillDeletes) {
    // Install stops after the failing daemon-reload. remove still deletes the files, then runs
    // disable and daemon-reload, and reports the disable failure.
    add_systemctl(1);
    ASSERT_NO_FATAL_FAILURE(check_only_stand_ins());
    const auto installed = guard.install(program);
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error().code, 1u);
    EXPECT_EQ(installed.error().text,
              "ravik-guard.timer was written to " + units().string() +
                  " but not enabled: Command 'systemctl --user daemon-reload' returned "
                  "non-zero exit status 1.");
    const auto removed = guard.remove();
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(
        removed.error().text,
        "The files of ravik-guard.timer were removed, but the user service manager may still run it: Command "
        "'systemctl --user disable --now ravik-guard.timer' returned non-zero exit status 1.");
    EXPECT_FALSE(any_file_left());
    EXPECT_EQ(stand_ins.recorded(),
              "systemctl --user daemon-reload\nsystemctl --user disable --now ravik-guard.timer\n"
              "systemctl --user daemon-reload\n");
}

TEST_F(SystemdMonitorGuardTest, APathSystemdCannotRunIsRefusedAndNothingWritten) {
    add_systemctl();
    ASSERT_NO_FATAL_FAILURE(check_only_stand_ins());
    // A path with a backslash is refused with EINVAL before any file is written or any command is
    // run.
    const auto installed = guard.install(R"(/opt/a\b/Ravik)");
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error().code, static_cast<std::uint32_t>(EINVAL));
    EXPECT_FALSE(any_file_left());
    EXPECT_EQ(stand_ins.recorded(), "");
}

}  // namespace
