#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace busway {

namespace settings {
class FileLock;
}

// The game's persistent key-value store. Reads and writes only touch memory, so scripts may call
// them every frame; a background writer saves the file (atomic replace) at most once per interval,
// and flush() saves at once. Safe to use from any thread.
class SettingsStore {
  public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Values = std::map<std::string, Value>;

    static constexpr const char* kFileName = "settings.json";
    static constexpr std::chrono::milliseconds kMinWriteInterval{250};

    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // An empty path keeps the values in memory only. Otherwise the file is loaded if it exists:
    // an entry it cannot read is dropped alone; a damaged file is renamed aside and the previous
    // good copy (file.previous) is loaded, else the store starts empty. The store only saves
    // while it holds the file's lock (file.lock) and the file is not from a newer version; else
    // it keeps its changes in memory. Tests pass a long interval to keep the background writer
    // out of the way.
    explicit SettingsStore(std::string filePath = {},
                           std::chrono::milliseconds minWriteInterval = kMinWriteInterval);
    // Stops the writer and saves what is still unsaved.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key holds one value: writing another type replaces it, and reading it as another type
    // gives the default.
    void setInt(const std::string& key, std::int32_t value);
    std::int32_t getInt(const std::string& key, std::int32_t defaultValue = 0) const;
    void setFloat(const std::string& key, float value);
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    void setString(const std::string& key, const std::string& value);
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    // Sets several keys in one step: every save holds all of them or none (a level's reward,
    // cash total and unlock).
    void setTogether(const Values& values);
    bool hasKey(const std::string& key) const;
    // The value under the key, whatever its type (tools and scenario checks).
    std::optional<Value> find(const std::string& key) const;

    // Writes on the caller's thread, if anything changed since the last write (scene loads, quit,
    // closing a consent dialog).
    void flush();

    const std::string& path() const { return path_; }
    // True when changes stay in memory: another copy of the game holds the file, or a newer
    // version wrote it.
    bool readOnly() const { return readOnly_; }

    // $XDG_DATA_HOME/busway, else $HOME/.local/share/busway; empty when neither is set.
    static std::string defaultDataDir();

  private:
    using Clock = std::chrono::steady_clock;

    // Stores the value; true when that changed anything. Call with mutex_ held.
    bool assign(const std::string& key, Value value);
    // Counts one change (mutex_ held); true when the writer was idle and must be woken.
    bool noteChange();
    void set(const std::string& key, Value value);
    template <class T>
    T get(const std::string& key, const T& defaultValue) const;
    void load();
    // Why the file could not be loaded, or nothing once its values are in.
    std::optional<std::string> loadFile();
    void keepPreviousCopy(const std::string& text);
    void runWriter();
    void writeIfChanged();

    const std::string path_;
    const std::chrono::milliseconds minWriteInterval_;
    std::unique_ptr<settings::FileLock> lock_;
    bool readOnly_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wakeWriter_;
    Values values_;
    // Counts changes; the writer is due while revision_ is ahead of what it last tried to write.
    std::uint64_t revision_ = 0;
    std::uint64_t attemptedRevision_ = 0;
    std::uint64_t savedRevision_ = 0;
    Clock::time_point lastWrite_;
    bool stopping_ = false;

    // Keeps whole writes in snapshot order (writer thread against flush()).
    std::mutex writeMutex_;
    bool writeFailing_ = false;

    std::thread writer_;
};

}  // namespace busway
