/*
 * Reads, replaces, sets aside and locks small files through POSIX calls, reporting failures as
 * text or state instead of throwing its own exceptions. A write goes to a temporary file in the
 * target's folder, is synced, and is then renamed over the target, so a reader finds either the
 * old contents or the new. An interrupted write can leave its temporary behind, which
 * removeStaleTemporaries() clears by name.
 */
#include "platform/core/SettingsFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace busway::settings {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTempInfix = ".tmp";

std::string describeErrno(int error) {
    return std::system_category().message(error);
}

// One write may take only part of the data: if 4096 of 10000 bytes go out, the next try starts at
// offset 4096 with 5904 left. A signal that interrupts it is no failure.
bool writeAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t count = ::write(fd, contents.data() + done, contents.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// The rename is only durable once the folder entry itself is on disk.
std::string syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open folder " + folder.string() + ": " + describeErrno(errno);
    std::string error;
    // Some file systems cannot sync a folder (EINVAL); the rename has still happened.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        error = "cannot sync folder " + folder.string() + ": " + describeErrno(errno);
    }
    ::close(fd);
    return error;
}

fs::path folderOf(const std::string& target) {
    const fs::path path(target);
    // A bare file name has an empty parent path, which cannot be opened or created as a folder, so
    // "a.json" gives "." while "save/a.json" gives "save".
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
    FileRead result;
    // Non-blocking, so opening a FIFO does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // Lets the caller tell a file that is not there, which is no error, from one that is there
        // but cannot be opened, for example for lack of permission.
        result.exists = error != ENOENT && error != ENOTDIR;
        if (result.exists) result.error = describeErrno(error);
        return result;
    }
    result.exists = true;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = describeErrno(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
    }
    char buffer[16 * 1024];
    // Skipped when a check above has failed. A file of exactly maxBytes is still accepted.
    while (result.error.empty()) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            result.text.append(buffer, static_cast<std::size_t>(count));
            // It may have grown since fstat.
            if (result.text.size() > maxBytes) {
                result.error = "larger than " + std::to_string(maxBytes) + " bytes";
            }
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            result.error = describeErrno(errno);
        }
    }
    ::close(fd);
    // Text read before a failure is dropped, so the caller never gets part of a file.
    if (!result.error.empty()) result.text.clear();
    return result;
}

// Returns an empty string on success. The temporary shares the target's folder because a rename
// cannot cross file systems.
std::string writeAtomically(const std::string& target, const std::string& contents) {
    const fs::path folder = folderOf(target);
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) {
        return "cannot create folder " + folder.string() + ": " + folderError.message();
    }

    // A name of its own, so even two writers that share the folder never touch each other's.
    std::string temp = target + kTempInfix + "-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "cannot create " + temp + ": " + describeErrno(errno);
    std::string error;
    // mkstemp creates the file readable by its owner alone, and the rename would carry that over
    // to the target.
    if (::fchmod(fd, 0644) != 0) {
        error = "cannot set the permissions of " + temp + ": " + describeErrno(errno);
    } else if (!writeAll(fd, contents)) {
        error = "cannot write " + temp + ": " + describeErrno(errno);
    } else if (::fsync(fd) != 0) {
        error = "cannot sync " + temp + ": " + describeErrno(errno);
    }
    // Closing can report a late write error, so it counts as a failure too, but it does not
    // replace an earlier message.
    if (::close(fd) != 0 && error.empty()) {
        error = "cannot close " + temp + ": " + describeErrno(errno);
    }
    // Comes after the sync; otherwise a power loss could leave the new name pointing at data that
    // never reached the disk.
    if (error.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot rename " + temp + " to " + target + ": " + describeErrno(errno);
    }
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    // An error from here on means that the target already has its new contents, but the rename may
    // not survive a power loss.
    return syncFolder(folder);
}

void removeStaleTemporaries(const std::string& target) {
    const std::string name = fs::path(target).filename().string();
    const std::string legacy = name + kTempInfix;        // the fixed name older games used
    const std::string prefix = name + kTempInfix + "-";  // writeAtomically's names
    std::error_code error;
    // For "a.json" this removes "a.json.tmp" and "a.json.tmp-k3Xp9Q" but leaves "b.json.tmp". The
    // temporary of a writer still at work matches as well, so none may be active on this target.
    for (fs::directory_iterator it(folderOf(target), error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (entry == legacy || entry.starts_with(prefix)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

std::string keepAside(const std::string& path, std::string& error) {
    std::string aside = path + ".damaged";
    std::error_code ignored;
    // A rename silently replaces an existing file, so a free name is sought first: ".damaged",
    // then ".damaged.1", ".damaged.2". Checking the link itself makes a dangling symbolic link
    // count as taken.
    for (int suffix = 1; fs::exists(fs::symlink_status(aside, ignored)); ++suffix) {
        aside = path + ".damaged." + std::to_string(suffix);
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        error = describeErrno(errno);
        return {};
    }
    return aside;
}

FileLock::FileLock(const std::string& path) {
    std::error_code ignored;
    fs::create_directories(folderOf(path), ignored);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) return;
    int result = 0;
    do {
        // Returns at once instead of waiting when another open of the file holds the lock, even
        // one in the same process.
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
    } else {
        // Some network file systems cannot lock at all (ENOLCK): there is nothing to respect.
        state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    }
}

FileLock::~FileLock() {
    // Closing the descriptor gives up the lock. The file itself stays, ready for the next holder.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace busway::settings
