#pragma once

namespace core_widgets {

// While it lives, a fatal message from Qt (the only kind Qt gives when no display can be reached while the
// application object is made) ends the program with a plain line on standard error and exit status 1,
// instead of an abort.
class DisplayGuard {
  public:
    explicit DisplayGuard(const char* program_name);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace core_widgets
