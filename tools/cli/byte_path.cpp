/*
 * Reads, writes and inspects files by their byte-string names through plain POSIX calls, turning
 * every failure into the system's strerror text through reason(). readFileBytes reads in 64 KiB
 * chunks until it has one byte more than a limit. writeFileBytes writes a temporary file beside
 * the target, syncs it and renames it over the target. folderOf picks the folder for that
 * temporary file.
 */
#include "cli/byte_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace cantovox::cli {

namespace {

std::string reason(int err) {
    return std::strerror(err);
}

}  // namespace

std::optional<std::string> readFileBytes(const std::string& path, std::int64_t limit,
                                         std::string* error) {
    // An empty name never reaches open() and is reported as ENOENT, the same reason a missing file
    // gives.
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = reason(path.empty() ? ENOENT : errno);
        return std::nullopt;
    }
    std::string bytes;
    char chunk[64 * 1024];
    // The loop stops once more than `limit` bytes are in, so at most one extra chunk is read. With
    // limit 10 and a 100-byte file, the first read takes all 100 bytes and the loop ends.
    while (static_cast<std::int64_t>(bytes.size()) <= limit) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            if (error)
                *error = reason(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // Trims back to limit + 1 bytes. In the example above, the 100 bytes become 11, which is
    // enough for the caller to see the file is too long.
    if (static_cast<std::int64_t>(bytes.size()) > limit + 1)
        bytes.resize(static_cast<std::size_t>(limit + 1));
    return bytes;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeFileBytes(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](int err) {
        if (error)
            *error = reason(err);
        return false;
    };
    if (path.empty())
        return fail(ENOENT);
    // The temporary file sits in the target's folder, so the final rename stays within one file
    // system and replaces the name in one step.
    std::string pattern = folderOf(path) + "/.cantovox-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return fail(errno);
    // A new file gets the permissions an ordinary create would give it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::size_t done = 0;
    int err = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 makes no progress, so it is reported as EIO instead of being
        // retried without end.
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data is flushed to disk before the rename, so the name never points at a file whose
    // contents may still be only in memory.
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(name.data(), path.c_str()) != 0)
        err = errno;
    // On any failure the temporary file is removed and the old file at `path` is left as it was.
    if (err != 0) {
        ::unlink(name.data());
        return fail(err);
    }
    return true;
}

}  // namespace cantovox::cli
