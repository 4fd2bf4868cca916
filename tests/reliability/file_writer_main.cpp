// The writer the crash and full-disk tests start: one of the programs' files written with the programs' own
// writer code.
//
//   reliability_file_writer <file> <root> serve
//       takes commands on standard input, one a line:
//       "round <version>": starts a writer process (a fork) that says "writing <its pid>" on standard
//           output and then writes <version>, the other version, <version>, ... until it is killed;
//       "reap": waits for that process to end and says "ended <status>" (128 + signal when killed).
//       Forking here spares the tests a program start per kill.
//   reliability_file_writer <file> <root> full-disk <bytes>
//       writes version 1 once with no file allowed to grow beyond <bytes> (as on a full disk), prints what
//       the program reports and exits with 0 when it reported a failure, 1 when the write succeeded.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "data_files.h"

namespace {

int usage() {
    std::fputs("usage: reliability_file_writer <file> <root> serve | full-disk <bytes>\n", stderr);
    return 2;
}

bool say(const std::string& line) {
    const std::string text = line + "\n";
    return ::write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

[[noreturn]] void write_until_killed(const reliability::DataFile& file, const std::filesystem::path& root,
                                     int version) {
    if (!say("writing " + std::to_string(::getpid()))) {
        std::_Exit(3);
    }
    for (;; version = 1 - version) {
        if (const auto failure = file.write(root, version)) {
            std::fprintf(stderr, "write failed: %s\n", failure->c_str());
            std::_Exit(3);
        }
    }
}

int serve(const reliability::DataFile& file, const std::filesystem::path& root) {
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command.starts_with("round ")) {
            const int version = command.ends_with('0') ? 0 : 1;
            const pid_t writer = ::fork();
            if (writer == 0) {
                write_until_killed(file, root, version);
            }
            if (writer < 0) {
                say("fork failed");
            }
        } else if (command == "reap") {
            int status = 0;
            while (::wait(&status) < 0 && errno == EINTR) {
            }
            say("ended " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
        } else {
            return usage();
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return usage();
    }
    const reliability::DataFile file = reliability::written_file(argv[1]);
    const std::filesystem::path root = argv[2];
    const std::string mode = argv[3];

    if (mode == "serve") {
        return serve(file, root);
    }

    if (mode == "full-disk" && argc == 5) {
        // Beyond the limit a write fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t bytes = std::strtoull(argv[4], nullptr, 10);
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            std::perror("setrlimit");
            return 3;
        }
        const auto report = file.write_reported ? file.write_reported(root) : file.write(root, 1);
        if (!report) {
            return 1;
        }
        std::fputs(report->c_str(), stdout);
        return 0;
    }
    return usage();
}
