#include "platform/files.h"

#include <windows.h>

#include "platform/win/win_text.h"

namespace platform {

bool replace_file(const std::filesystem::path& source, const std::filesystem::path& target,
                  std::string& error) {
    if (!::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = win::system_error_text(::GetLastError());
        return false;
    }
    return true;
}

}  // namespace platform
