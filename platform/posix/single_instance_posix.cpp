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
#include <sstream>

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

// The name as it is bound: at most the room of a socket address after the leading NUL byte.
std::string bound_name(const std::string& name) {
    const std::string socket_name = abstract_socket_name(name);
    return socket_name.substr(0, std::min(socket_name.size(), sizeof(sockaddr_un{}.sun_path) - 1));
}

}  // namespace

// The kernel lists every bound socket of this network namespace, which is the abstract namespace's scope,
// in /proc/net/unix; an abstract name shows with "@" for its leading NUL byte. Reading the list leaves the
// name alone, where a probing bind would hold it for a moment.
Result<bool> named_mutex_exists(const std::string& name) {
    std::ifstream list("/proc/net/unix");
    if (!list) {
        return SystemError{static_cast<std::uint32_t>(ENOENT), "/proc/net/unix cannot be read"};
    }
    const std::string wanted = "@" + bound_name(name);
    std::string line;
    std::getline(list, line);  // the column titles
    while (std::getline(list, line)) {
        // Num RefCount Protocol Flags Type St Inode [Path]: the path is what follows the seventh field.
        std::istringstream fields(line);
        std::string field;
        for (int i = 0; i < 7 && fields >> field; ++i) {
        }
        std::string path;
        if (fields.get() == ' ' && std::getline(fields, path) && path == wanted) {
            return true;
        }
    }
    if (list.bad()) {
        return SystemError{static_cast<std::uint32_t>(EIO), "/proc/net/unix cannot be read"};
    }
    return false;
}

NamedMutex::NamedMutex(const std::string& name) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        last_error_ = static_cast<std::uint32_t>(errno);
        return;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_name = bound_name(name);
    // The leading NUL byte puts the name into the abstract namespace: it vanishes with the last holder.
    const std::size_t length = socket_name.size();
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
