#include "child_program.h"

int main(int argc, char** argv) {
    return platform_test_child::run(std::vector<std::string>(argv + 1, argv + argc));
}
