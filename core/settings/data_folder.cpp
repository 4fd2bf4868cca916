#include "core/settings/data_folder.h"

#include <system_error>

#include "platform/app_data.h"
#include "platform/paths.h"

namespace core {
namespace {

std::filesystem::path in_data_folder(const std::filesystem::path& base) {
    return base / platform::path_from_utf8(DATA_FOLDER_NAME);
}

}  // namespace

DataFolder::DataFolder(ProgramKind program, const platform::Environment& environment,
                       std::filesystem::path app_base_path)
    : app_base_path_(std::move(app_base_path)) {
    const auto local = platform::local_app_data_folder(environment);
    const auto roaming = platform::roaming_app_data_folder(environment);
    const auto shared_base = local ? local : roaming;

    if (local) {
        folder_ = in_data_folder(*local);
    } else if (program == ProgramKind::settings_program && roaming) {
        folder_ = in_data_folder(*roaming);
    } else {
        folder_ = app_base_path_;
        create_folder_ = false;
    }

    const auto csv_name = platform::path_from_utf8(DEFAULT_CSV_PATH_FILENAME);
    default_csv_path_ = shared_base ? in_data_folder(*shared_base) / csv_name : app_base_path_ / csv_name;
    lock_folder_ = in_data_folder(shared_base ? *shared_base : app_base_path_);
}

std::filesystem::path DataFolder::get_config_path(std::string_view file_name) const {
    if (create_folder_) {
        std::error_code ignored;  // a folder that cannot be made shows up as a failure to use the file
        std::filesystem::create_directories(folder_, ignored);
    }
    return folder_ / platform::path_from_utf8(file_name);
}

std::filesystem::path get_app_base_path() {
    return platform::executable_path().parent_path();
}

}  // namespace core
