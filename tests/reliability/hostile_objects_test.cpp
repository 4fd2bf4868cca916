// Hostile objects that only POSIX systems have where the programs expect their files: a named pipe, a
// socket, links to endless devices and to a pipe, a dangling link, a loop of links, a file that may not be
// read. And every
// hostile object for the Linux stand-ins of the registry and the autostart value.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "data_files.h"
#include "hostile_objects.h"

namespace {

using reliability::HostileObject;
using Outcome = reliability::ReadBack::Outcome;

bool link_to(const std::filesystem::path& target, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::create_symlink(to, target, error);
    return !error;
}

std::vector<HostileObject> posix_hostile_objects() {
    return {
        {"a named pipe without a writer", [](const auto&, const std::filesystem::path& target,
                                             const auto&) { return ::mkfifo(target.c_str(), 0600) == 0; }},
        {"a socket",
         [](const auto&, const std::filesystem::path& target, const auto&) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             if (target.string().size() >= sizeof address.sun_path) {
                 return false;
             }
             std::strcpy(address.sun_path, target.c_str());
             const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             ::close(socket);
             return bound;
         }},
        {"a link to /dev/zero",
         [](const auto&, const auto& target, const auto&) { return link_to(target, "/dev/zero"); }},
        {"a link to /dev/urandom",
         [](const auto&, const auto& target, const auto&) { return link_to(target, "/dev/urandom"); }},
        {"a link to a named pipe",
         [](const auto&, const std::filesystem::path& target, const auto&) {
             const auto pipe = target.parent_path() / "pipe";
             return ::mkfifo(pipe.c_str(), 0600) == 0 && link_to(target, pipe);
         }},
        {"a dangling link",
         [](const auto&, const auto& target, const auto&) {
             return link_to(target, target.parent_path() / "gone");
         },
         Outcome::missing},
        {"a loop of links",
         [](const auto&, const std::filesystem::path& target, const auto&) {
             const auto other = target.parent_path() / "other";
             return link_to(target, other) && link_to(other, target);
         }},
    };
}

TEST(HostileObjectsTest, EveryReaderCopesWithWhatOnlyPosixHas) {
    for (const auto& file : reliability::all_written_files()) {
        if (file.max_bytes == 0) {
            continue;  // a flag whose content nobody reads
        }
        for (const auto& object : posix_hostile_objects()) {
            reliability::expect_readers_cope(file, object);
        }
    }
}

TEST(HostileObjectsTest, TheStandInsCopeWithWhatEverySystemHas) {
    for (const auto& file : reliability::stand_in_files()) {
        for (const auto& object : reliability::portable_hostile_objects()) {
            reliability::expect_readers_cope(file, object);
        }
    }
}

TEST(HostileObjectsTest, AFileThatMayNotBeReadIsReportedWithItsReason) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which reads a file whatever its mode says";
    }
    const HostileObject unreadable{
        "a file that may not be read",
        [](const auto&, const std::filesystem::path& target, const reliability::DataFile& file) {
            std::ofstream(target, std::ios::binary) << file.invalid_text;
            return ::chmod(target.c_str(), 0200) == 0;
        }};
    for (const auto& file : reliability::all_written_files()) {
        if (file.max_bytes != 0) {
            reliability::expect_readers_cope(file, unreadable);
        }
    }
}

}  // namespace
