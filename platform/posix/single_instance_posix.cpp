#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

// "Local\" names are private to one user and login session; the audit session id of the kernel tells
// sessions apart where it is known.
std::string session_suffix() {
    std::string suffix = "." + std::to_string(::getuid());
    std::ifstream session_file("/proc/self/sessionid");
    std::string session;
    if (session_file >> session && session != "4294967295") {
        suffix += "." + session;
    }
    return suffix;
}

std::string abstract_socket_name(const std::string& name) {
    constexpr std::string_view global_prefix = "Global\\";
    constexpr std::string_view local_prefix = "Local\\";
    if (name.starts_with(global_prefix)) {
        return name.substr(global_prefix.size());
    }
    if (name.starts_with(local_prefix)) {
        return name.substr(local_prefix.size()) + session_suffix();
    }
    return name + session_suffix();
}

}  // namespace

NamedMutex::NamedMutex(const std::string& name) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        last_error_ = static_cast<std::uint32_t>(errno);
        return;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_name = abstract_socket_name(name);
    // The leading NUL byte puts the name into the abstract namespace: it vanishes with the last holder.
    const std::size_t length = std::min(socket_name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, socket_name.data(), length);
    const auto address_size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), address_size) != 0) {
        last_error_ = errno == EADDRINUSE ? ERROR_ALREADY_EXISTS_CODE : static_cast<std::uint32_t>(errno);
        ::close(fd);
        return;
    }
    handle_ = fd;
}

NamedMutex::~NamedMutex() {
    release();
}

void NamedMutex::release() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
    }
}

FileByteLock::~FileByteLock() {
    close();
}

void FileByteLock::close() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
    }
}

FileLockResult FileByteLock::acquire(const std::filesystem::path& path) {
    close();
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return FileLockResult::unavailable;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    // Locks on the open file description belong to this handle, as on Windows, so even a second handle
    // of the same process is refused.
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        ::close(fd);
        return FileLockResult::refused;
    }
    handle_ = fd;
    return FileLockResult::locked;
}

}  // namespace platform
