#pragma once

#include <cstddef>
#include <string>

namespace busway::settings {

struct FileRead {
    bool exists = false;
    std::string text;
    std::string error;  // set when the file exists but could not be read
};

// Reads a regular file of at most maxBytes. Anything else (a FIFO, a device, a folder, or a link
// to one) is refused without reading it, so it can neither block nor fill memory.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// Writes a complete temporary file of a unique name next to the target and renames it over the
// target, so a crash at any moment leaves either the old or the new contents. Returns what
// failed, or empty.
std::string writeAtomically(const std::string& target, const std::string& contents);

// Removes the temporary files killed writers left next to the target. Only safe while holding
// the target's lock: another copy's write in progress would be lost.
void removeStaleTemporaries(const std::string& target);

// Moves a bad file out of the way under a name not yet taken (target.damaged, .damaged.1, ...);
// returns that name, or empty with `error` set.
std::string keepAside(const std::string& path, std::string& error);

// An exclusive flock on a lock file. The kernel drops it when the process ends in any way, so a
// killed game leaves no stale lock behind.
class FileLock {
  public:
    enum class State { Held, HeldElsewhere, Unavailable };

    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace busway::settings
