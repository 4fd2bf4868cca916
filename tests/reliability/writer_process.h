#pragma once

// The writer program of the crash and full-disk tests, started beside the test program with its standard
// input and output on pipes (POSIX).

#include <sys/types.h>

#include <string>
#include <vector>

namespace reliability {

class WriterProcess {
  public:
    // Starts reliability_file_writer with these arguments; `started()` is false when it could not be.
    explicit WriterProcess(const std::vector<std::string>& arguments);
    ~WriterProcess();
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Writes a line to its standard input.
    bool send(const std::string& line);
    // Reads its standard output up to the first line end; false when it ended first.
    bool wait_for_line(std::string& line);
    // Everything it writes until it ends.
    std::string read_to_end();
    // Ends it with SIGKILL. Both give how it ended: the exit status, or 128 + the signal.
    int kill_and_wait();
    int wait();

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

}  // namespace reliability
