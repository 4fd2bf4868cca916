#pragma once

#include <string>
#include <vector>

namespace platform_test_child {

// The helper program that the platform tests start, wait for or open:
//   record <file> [arguments...]  writes its working folder and its arguments to <file>
//   exit <n>                      ends at once with exit status n
//   wait-for <file>               ends once <file> exists (status 3 when it has not after 20 s)
// `arguments` are argv[1...] as UTF-8. Returns the exit status.
int run(const std::vector<std::string>& arguments);

}  // namespace platform_test_child
