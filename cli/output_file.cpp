#include "cli/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "cli/interruption.h"

namespace hygro::cli {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that symbolic links from `path` end at, which need not exist; nullopt with errno set
// when they cannot be followed.
std::optional<std::string> LinkTarget(std::string path) {
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : Folder(path) + "/" + target;
    }
    errno = ELOOP;
    return std::nullopt;
}

std::string Failure(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

}  // namespace

OutputFile::OutputFile(const std::string& path, std::string& why) : name_(path) {
    const std::string cannotWrite = "cannot write " + name_;
    const std::optional<std::string> target = LinkTarget(path);
    if (!target) {
        why = Failure(cannotWrite, errno);
        return;
    }
    path_ = *target;
    struct stat st {};
    const bool exists = ::stat(path_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) why = Failure(cannotWrite, errno);
        return;
    }
    // A file that may not be written is not replaced either, though its folder would allow it.
    if (exists && ::access(path_.c_str(), W_OK) != 0) {
        why = Failure(cannotWrite, errno);
        return;
    }
    const std::size_t slash = path_.rfind('/');
    std::string leaf = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    constexpr std::size_t kAround = 8;  // the dot before, the dot and six characters after
    if (leaf.size() > NAME_MAX - kAround) leaf.resize(NAME_MAX - kAround);
    std::string temporary = Folder(path_) + "/." + leaf + ".XXXXXX";
    fd_ = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd_ < 0) {
        why = Failure(exists ? "cannot make a temporary file beside " + name_ : cannotWrite, errno);
        return;
    }
    temporary_ = std::move(temporary);
    SetTemporaryFile(temporary_.c_str());

    mode_t mode;
    if (exists) {
        // Set-user and set-group bits only with the owner and group they were given for.
        mode = st.st_mode & 07777;
        const bool owner = ::fchown(fd_, st.st_uid, st.st_gid) == 0;
        const bool group = owner || ::fchown(fd_, static_cast<uid_t>(-1), st.st_gid) == 0;
        if (!owner) mode &= ~static_cast<mode_t>(S_ISUID);
        if (!group) mode &= ~static_cast<mode_t>(S_ISGID);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) {
        why = Failure(cannotWrite, errno);
        ::close(std::exchange(fd_, -1));
    }
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        SetTemporaryFile(nullptr);
    }
}

bool OutputFile::adopt(const std::string& file, std::string& why) {
    const std::string cannotWrite = "cannot write " + name_;
    struct stat st {};
    if (temporary_.empty() || fd_ < 0 || ::fstat(fd_, &st) != 0) {
        why = Failure(cannotWrite, temporary_.empty() || fd_ < 0 ? EINVAL : errno);
        return false;
    }
    // At its end, not appending: a file opened to append cannot take a copy_file_range.
    const int fd = ::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || ::lseek(fd, 0, SEEK_END) < 0) {
        why = Failure(cannotWrite, errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    // The bits the temporary file was given, set-user and set-group bits only with its owner.
    mode_t mode = st.st_mode & 07777;
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (::fchmod(fd, mode) != 0 || ::rename(file.c_str(), temporary_.c_str()) != 0) {
        why = Failure(cannotWrite, errno);
        ::close(fd);
        return false;
    }
    ::close(std::exchange(fd_, fd));
    return true;
}

bool OutputFile::finish(std::string& why) {
    const int fd = std::exchange(fd_, -1);
    bool done = temporary_.empty() || ::fsync(fd) == 0;
    int error = done ? 0 : errno;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (!done) why = Failure("cannot write " + name_, error);
    return done;
}

bool OutputFile::replace(std::string& why) {
    if (temporary_.empty()) return true;
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        why = Failure("cannot write " + name_, errno);
        return false;
    }
    temporary_.clear();
    SetTemporaryFile(nullptr);
    // The new name should last as well; not every file system can sync a folder, so this is
    // done where it can be and not required.
    const int folder = ::open(Folder(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace hygro::cli
