// The new file is ".<name>.<random>.saving" in the target's folder, made
// with O_EXCL so that it is this writer's alone, and hidden from the folder
// listings should a crash leave it behind.
#include <win32/Errors.h>
#include <win32/Paths.h>
#include <win32/ReplacementFile.h>

#include "ErrorCodes.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace orbel {

namespace {

using detail::FailWith;
using detail::FailWithErrno;

// Links may point at links; past this many the chain is taken as a loop.
constexpr int kMaxLinkHops = 40;
constexpr int kNameAttempts = 100;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file the links lead to; a dangling link leads to the file it names.
bool FollowLinks(std::string& path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return false;
        link.resize(static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

std::string RandomPart()
{
    static thread_local std::mt19937_64 generator{std::random_device{}() ^ static_cast<unsigned long>(::getpid())};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

BOOL WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FailWithErrno();
        }
        if (n == 0) return FailWith(ERROR_DISK_FULL);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return TRUE;
}

// File systems that cannot sync (some pseudo and read-only ones) say so
// with EINVAL or EROFS; their data is as safe as it will get.
bool Synced(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

} // namespace

ReplacementFile::~ReplacementFile()
{
    Discard();
}

BOOL ReplacementFile::Create(const std::string& target)
{
    Discard();
    std::string path = ToNativePath(target);
    if (path.empty()) return FailWith(ERROR_INVALID_PARAMETER);
    if (!FollowLinks(path)) return FailWithErrno();

    const std::string folder = FolderOf(path);
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return FailWith(ERROR_PATH_NOT_FOUND);
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return FailWith(ERROR_ACCESS_DENIED);

    // A new file gets what any new file gets (0666 less the umask); a
    // replaced one the bits it had, so a private file stays private.
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
    for (int attempt = 0; attempt < kNameAttempts && m_fd < 0; ++attempt) {
        const std::string temporary = folder + "/." + NameOf(path) + "." + RandomPart() + ".saving";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : mode);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR) continue;
            return FailWithErrno();
        }
        m_fd = fd;
        m_temporary = temporary;
    }
    if (m_fd < 0) return FailWith(ERROR_FILE_EXISTS);
    m_target = path;
    if (replacing) {
        if (::fchmod(m_fd, mode) != 0) {
            const int error = errno;
            Discard();
            errno = error;
            return FailWithErrno();
        }
        // Only a privileged writer may give the file to someone else; for
        // anyone else it stays theirs, as a file they make always is.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) (void)!::fchown(m_fd, old.st_uid, old.st_gid);
    }
    return TRUE;
}

BOOL ReplacementFile::Write(const void* data, std::size_t size)
{
    if (m_fd < 0) return FailWith(ERROR_INVALID_HANDLE);
    return WriteAll(m_fd, static_cast<const char*>(data), size);
}

BOOL ReplacementFile::Commit()
{
    if (m_fd < 0) return FailWith(ERROR_INVALID_HANDLE);
    const int fd = m_fd;
    m_fd = -1;
    int error = Synced(fd) ? 0 : errno;
    // Some file systems only report a full disk when the file is closed.
    if (::close(fd) != 0 && errno != EINTR && error == 0) error = errno;
    if (error == 0 && ::rename(m_temporary.c_str(), m_target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
        errno = error;
        return FailWithErrno();
    }
    m_temporary.clear();
    // The rename itself reaches the disk only with the folder.
    const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        Synced(folder);
        ::close(folder);
    }
    return TRUE;
}

void ReplacementFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

} // namespace orbel
