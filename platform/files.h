#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// The whole content of a regular file of at most `max_bytes` bytes. On Windows the file is opened sharing
// reading, writing and deleting, so that a read never keeps the other program from deleting the file or
// from opening it in any way (a replace still waits until it is closed, see replace_file). Fails when the
// file cannot be opened or read, is no regular file (a folder, pipe, socket or device, also behind a symbolic
// link), or holds more than `max_bytes` bytes; a file that says it is larger is refused without reading, and
// one that grows while it is read is never read past `max_bytes` + 1 bytes. Opening never waits (a named pipe
// without a writer is refused at once). A file beyond the limit fails with the code EFBIG.
Result<std::string> read_file(const std::filesystem::path& path, std::uintmax_t max_bytes);

// Who may read a file that write_file_replacing makes.
enum class FileAccess {
    usual,       // as the system gives new files (the umask on POSIX, the folder's rights on Windows)
    owner_only,  // mode 0600 on POSIX; on Windows the profile folder's rights, as `usual`
};

// Whether write_file_replacing waits until the new content is on the disk.
enum class FileFlush {
    to_disk,    // whole or previous even after a power loss
    by_system,  // whole or previous after a crash; a power loss may cost the newest write (for a file
                // rewritten every few seconds, where a flush each time would keep the disk busy)
};

// Replaces `target` by `source` in one step (both in the same folder). Windows refuses to replace a file that
// is open, even one opened with full sharing: a target held for a moment (the other program reading it) is
// tried again a few times within about 200 ms before the replace fails. With FileFlush::to_disk the new name
// reaches the disk before it returns (the folder is flushed on POSIX; MOVEFILE_WRITE_THROUGH on Windows).
Status replace_file(const std::filesystem::path& source, const std::filesystem::path& target,
                    FileFlush flush = FileFlush::to_disk);

// Writes `content` to `path` in place (created or truncated). A crash while it runs can leave the file torn:
// files that are read by the other program go through write_file_replacing.
Status write_file(const std::filesystem::path& path, std::string_view content);

// Writes `content` to `<path>.tmp` (made anew), makes it reach the disk (unless `flush` says otherwise),
// then replaces `path` with it in one step, so that a crash or a power loss at any moment leaves either the
// previous or the new content at `path`. A file left at `<path>.tmp` (by a crash) is taken over. When
// `<path>.tmp` cannot be written (a folder stands there, or a file that may not be removed or is held open),
// that thing is left alone and the content goes through `<path>.<16 random hex digits>.tmp` instead. On
// failure `path` is untouched and no temporary file of this write is left behind.
Status write_file_replacing(const std::filesystem::path& path, std::string_view content,
                            FileAccess access = FileAccess::usual, FileFlush flush = FileFlush::to_disk);

// The system part of write_file_replacing: writes `content` to a new file `path` (an earlier file of that
// name is removed first, a link is not followed) and, with FileFlush::to_disk, flushes it to the disk
// (fdatasync, FlushFileBuffers) before it closes it. On failure a file it made may remain; the caller
// removes it.
Status write_new_file_to_disk(const std::filesystem::path& path, std::string_view content, FileAccess access,
                              FileFlush flush);

}  // namespace platform
