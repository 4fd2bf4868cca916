#include "stand_in_commands.h"

#include <gtest/gtest.h>

#include "platform/environment.h"
#include "platform/files.h"
#include "test_support.h"

namespace platform_tests {

void write_script(const std::filesystem::path& path, const std::string& content) {
    ASSERT_TRUE(platform_tests::succeeded(platform::write_file(path, content)));
    // 0755 lets the script be executed when PATH lookup finds it.
    std::filesystem::permissions(path, std::filesystem::perms(0755));
}

StandInCommands::StandInCommands()
    : folder_(root_.path() / "bin"),
      record_file_(root_.path() / "record"),
      former_path_(platform::system_environment().get("PATH")) {
    std::filesystem::create_directories(folder_);
    set_environment_variable("PATH", folder_.string() + ":" + former_path_.value_or("/usr/bin:/bin"));
}

StandInCommands::~StandInCommands() {
    set_environment_variable("PATH", former_path_);
}

void StandInCommands::add(const std::string& name, int exit_status) {
    write_script(folder_ / name, "#!/bin/sh\nprintf '%s\\n' \"${0##*/} $*\" >> '" + record_file_.string() +
                                     "'\nexit " + std::to_string(exit_status) + "\n");
}

void StandInCommands::use_only_stand_ins() {
    set_environment_variable("PATH", folder_.string());
}

std::string StandInCommands::recorded() const {
    return read_text(record_file_).value_or("");
}

}  // namespace platform_tests
