/*
 * Writes files through one path: the span overload of WriteFileAtomic does the work, and the other
 * writers end in it. WriteDataFile and WriteFileInFolder first check the relative name, then make
 * the folders, so a refused name touches nothing on disk.
 */
#include "engine/resources/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/base/log.h"
#include "engine/resources/paths.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
// write may take fewer bytes than asked, so this loops until none are left and retries when a
// signal interrupts. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself last through a power loss. A failure is ignored, as the new file is
// already in place. A bare file name has an empty parent, which means the current folder.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

bool WriteFileAtomic(const fs::path& file, std::span<const uint8_t> bytes) {
    fs::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError("cannot write {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // Saved now, because the close and unlink below can overwrite errno before it is logged.
    int err = ok ? 0 : errno;
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // The descriptor is closed on every path, but a close error counts only if nothing failed
    // earlier, so the first cause is the one logged.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        LogError("cannot write {}: {}", file.string(), std::strerror(err));
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

bool WriteFileAtomic(const fs::path& file, std::string_view text) {
    return WriteFileAtomic(file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool WriteDataFile(const fs::path& dataFolder, std::string_view relative, std::span<const uint8_t> bytes) {
    auto safe = SafeRelativePath(relative);
    if (!safe) {
        LogError("'{}' is not a path inside the data folder", relative);
        return false;
    }
    fs::path file = dataFolder / *safe;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        LogError("cannot make {}: {}", file.parent_path().string(), ec.message());
        return false;
    }
    return WriteFileAtomic(file, bytes);
}

bool WriteFileInFolder(const fs::path& folder, std::string_view name, std::span<const uint8_t> bytes) {
    auto safe = SafeRelativePath(name);
    // SafeRelativePath accepts subfolders, so a slash is ruled out here: "a/b" is refused, while
    // "./a" has already become "a" and passes.
    if (!safe || safe->find('/') != std::string::npos) {
        LogError("'{}' is not a plain file name", name);
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        LogError("cannot make {}: {}", folder.string(), ec.message());
        return false;
    }
    return WriteFileAtomic(folder / *safe, bytes);
}

}  // namespace eng
