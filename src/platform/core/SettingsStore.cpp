/*
 * Holds typed values in a map in memory and saves snapshots of it to a JSON file. Construction
 * loads the file before the writer thread starts, so load and loadFile touch the shared members
 * without mutex_. After that the setters go through assign and noteChange, which advances
 * revision_ when something changed. The writer thread or flush() then calls writeIfChanged, which
 * copies the map under mutex_ and writes the copy with mutex_ released, so slow disks do not hold
 * up readers.
 */
#include "platform/core/SettingsStore.h"

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SettingsFiles.h"
#include "platform/core/SettingsFormat.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

// Both suffixes are appended to the settings path, giving settings.json.lock and
// settings.json.previous. The lock needs a file of its own: each save renames a new file over the
// settings, and a flock would stay with the replaced one.
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kPreviousSuffix = ".previous";
constexpr std::size_t kMaxKeysNamed = 5;

bool sameValue(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    // An int 1 and a float 1.0 count as different, so changing only the type is still saved. This
    // check also guarantees that std::get<float>(b) below cannot throw.
    if (a.index() != b.index()) return false;
    // Bitwise, so storing NaN again (or flipping -0 to 0) is still seen correctly.
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// "\"a\", \"b\" and 3 more", quoted as JSON so control characters cannot break the log line.
std::string nameKeys(const std::vector<std::string>& keys) {
    std::string names;
    for (std::size_t i = 0; i < keys.size() && i < kMaxKeysNamed; ++i) {
        if (i > 0) names += ", ";
        names +=
            nlohmann::json(keys[i]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // With 7 keys, five are named and the text ends in "and 2 more".
    if (keys.size() > kMaxKeysNamed) {
        names += " and " + std::to_string(keys.size() - kMaxKeysNamed) + " more";
    }
    return names;
}

std::optional<std::string> whyUnusable(const settings::FileRead& file,
                                       const settings::Parsed& parsed) {
    // The read error goes first because loadFile skips parsing in that case, leaving parsed at its
    // defaults with no problem set. Both texts continue a log line that begins with the file's
    // path.
    if (!file.error.empty()) return "is unreadable (" + file.error + ")";
    if (parsed.problem) return "is damaged (" + *parsed.problem + ")";
    return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath, std::chrono::milliseconds minWriteInterval)
    : path_(std::move(filePath)), minWriteInterval_(minWriteInterval) {
    if (path_.empty()) return;
    load();
    // Counts the start as a write, so the background writer's first save comes at least one
    // interval later.
    lastWrite_ = Clock::now();
    writer_ = std::thread([this] { runWriter(); });
}

SettingsStore::~SettingsStore() {
    if (writer_.joinable()) {
        {
            // stopping_ must change under mutex_. Otherwise the writer could test its wait
            // condition, miss the notification sent just then, and sleep on while join() waits
            // forever.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wakeWriter_.notify_one();
        writer_.join();
    }
    // The writer leaves without a last write, so changes still waiting for the interval are saved
    // here. lock_ is a member and is released only after this body ends.
    flush();
}

void SettingsStore::setInt(const std::string& key, std::int32_t value) {
    set(key, value);
}

std::int32_t SettingsStore::getInt(const std::string& key, std::int32_t defaultValue) const {
    return get(key, defaultValue);
}

void SettingsStore::setFloat(const std::string& key, float value) {
    set(key, value);
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    return get(key, defaultValue);
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

std::string SettingsStore::getString(const std::string& key,
                                     const std::string& defaultValue) const {
    return get(key, defaultValue);
}

bool SettingsStore::hasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

std::optional<SettingsStore::Value> SettingsStore::find(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SettingsStore::flush() {
    if (!path_.empty()) writeIfChanged();
}

std::string SettingsStore::defaultDataDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for this variable and must be ignored.
    if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / "busway").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return (fs::path(home) / ".local/share/busway").string();
    return {};
}

bool SettingsStore::assign(const std::string& key, Value value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(key, std::move(value));
        return true;
    }
    // Scripts often store the same value every frame; that is no change.
    if (sameValue(found->second, value)) return false;
    found->second = std::move(value);
    return true;
}

bool SettingsStore::noteChange() {
    // Must be read before the increment. With both counters at 4 the first change returns true and
    // moves revision_ to 5; a second change sees 5 against 4 and returns false, as a write is
    // already due.
    const bool wasIdle = revision_ == attemptedRevision_;
    ++revision_;
    return wasIdle;
}

void SettingsStore::set(const std::string& key, Value value) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (!assign(key, std::move(value))) return;
        wake = noteChange();
    }
    // The writer only sleeps on this when it had nothing to do, so later changes skip the wake.
    if (wake) wakeWriter_.notify_one();
}

void SettingsStore::setTogether(const Values& values) {
    bool wake = false;
    {
        // Held across the whole loop, so writeIfChanged cannot take its snapshot between two of
        // these keys.
        std::lock_guard lock(mutex_);
        bool changed = false;
        // assign stands left of the || so that it runs for each key; the other way round, the
        // short circuit would skip every key after the first change.
        for (const auto& [key, value] : values)
            changed = assign(key, value) || changed;
        if (!changed) return;
        wake = noteChange();
    }
    if (wake) wakeWriter_.notify_one();
}

// Returns a copy made while mutex_ is held, since another thread may replace the stored value
// right afterwards. Nothing is converted: getInt on a key holding the float 2.0 gives the default.
template <class T>
T SettingsStore::get(const std::string& key, const T& defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

void SettingsStore::load() {
    lock_ = std::make_unique<settings::FileLock>(path_ + kLockSuffix);
    if (lock_->state() == settings::FileLock::State::HeldElsewhere) {
        readOnly_ = true;
        Log::info("Settings file " + path_ +
                  " is in use: the game is already running on this data folder, so this copy "
                  "will not save");
    } else if (lock_->state() == settings::FileLock::State::Held) {
        // Writers killed before their rename leave these behind; the real file is still whole.
        settings::removeStaleTemporaries(path_);
    }

    const std::optional<std::string> problem = loadFile();
    if (!problem) return;
    if (readOnly_) {
        // The copy that holds the lock owns the file and its damage.
        Log::info("Settings file " + path_ + " " + *problem + "; started from defaults");
        return;
    }
    std::string asideError;
    const std::string aside = settings::keepAside(path_, asideError);
    std::string outcome =
        aside.empty() ? "could not keep it aside (" + asideError + ")" : "kept it as " + aside;
    const settings::FileRead previous =
        settings::readRegularFile(path_ + kPreviousSuffix, kMaxFileBytes);
    // A missing copy needs no case of its own: its text is empty, and parse reports empty text as
    // a problem.
    settings::Parsed parsed = settings::parse(previous.text);
    if (previous.error.empty() && !parsed.problem && parsed.version == settings::kFileVersion) {
        values_ = std::move(parsed.values);
        noteChange();  // the next save rebuilds the file from the copy
        outcome += " and rolled back to the previous good copy " + path_ + kPreviousSuffix;
    } else {
        outcome += " and started from defaults";
    }
    Log::info("Settings file " + path_ + " " + *problem + "; " + outcome);
}

std::optional<std::string> SettingsStore::loadFile() {
    const settings::FileRead file = settings::readRegularFile(path_, kMaxFileBytes);
    // No file is the normal first start, not damage: the store stays empty and nothing is moved
    // aside.
    if (!file.exists) return std::nullopt;
    settings::Parsed parsed;
    if (file.error.empty()) parsed = settings::parse(file.text);
    if (auto problem = whyUnusable(file, parsed)) return problem;

    values_ = std::move(parsed.values);
    if (!parsed.droppedKeys.empty()) {
        Log::info("Settings file " + path_ + ": dropped the entries it could not read (" +
                  nameKeys(parsed.droppedKeys) + ") and kept the rest");
    }
    if (parsed.version > settings::kFileVersion) {
        // Saving would lose data here: serialize writes version 1 and only the entries this
        // version understood.
        readOnly_ = true;
        Log::info("Settings file " + path_ + " is from a newer version of the game (" +
                  std::to_string(parsed.version) + "); this one reads it but will not save");
    } else if (parsed.droppedKeys.empty() && !readOnly_) {
        // parse worked on its own copy of the text, so these are the file's exact contents. A file
        // with dropped entries never gets here, which leaves the last complete copy in place.
        keepPreviousCopy(file.text);
    }
    return std::nullopt;
}

// A whole, clean file is kept as the copy to roll back to should the file be damaged later.
void SettingsStore::keepPreviousCopy(const std::string& text) {
    const std::string previousPath = path_ + kPreviousSuffix;
    const settings::FileRead previous = settings::readRegularFile(previousPath, kMaxFileBytes);
    if (previous.error.empty() && previous.text == text) return;
    if (const std::string error = settings::writeAtomically(previousPath, text); !error.empty()) {
        Log::info("Settings file " + path_ + " has no previous good copy (" + error + ")");
    }
}

void SettingsStore::runWriter() {
    std::unique_lock lock(mutex_);
    while (true) {
        wakeWriter_.wait(lock, [this] { return stopping_ || revision_ != attemptedRevision_; });
        // Changes arriving while we wait for the interval to pass ride along in the same write.
        while (!stopping_ && Clock::now() < lastWrite_ + minWriteInterval_) {
            // With a 250 ms interval and the last write at 1000, a change at 1100 is written at
            // 1250 together with one made at 1200, while a change at 2000 is written at once. The
            // loop tests the clock again because a wait may end early.
            wakeWriter_.wait_until(lock, lastWrite_ + minWriteInterval_);
        }
        if (stopping_) return;
        // writeIfChanged locks mutex_ itself, and a std::mutex must not be locked twice by one
        // thread.
        lock.unlock();
        writeIfChanged();
        lock.lock();
    }
}

void SettingsStore::writeIfChanged() {
    if (readOnly_) return;
    // Lock order is writeMutex_, then mutex_. Taking them the other way round anywhere could
    // deadlock the writer against flush().
    std::lock_guard writing(writeMutex_);
    Values snapshot;
    std::uint64_t revision = 0;
    {
        std::lock_guard lock(mutex_);
        // Compares with the saved revision, not the attempted one, so that flush() retries after a
        // failed write even when nothing has changed since.
        if (revision_ == savedRevision_) return;
        snapshot = values_;
        revision = revision_;
        // Set before the outcome is known, so a failed write does not leave the writer due again
        // at once; it waits for the next change.
        attemptedRevision_ = revision_;
    }
    const std::string error = settings::writeAtomically(path_, settings::serialize(snapshot));
    {
        std::lock_guard lock(mutex_);
        lastWrite_ = Clock::now();
        // Uses the snapshot's revision, not the current one. If revision 7 was written while a
        // setter moved the counter to 8, change 8 is not in the file and must stay due.
        if (error.empty()) savedRevision_ = revision;
    }
    // One line per run of failures; the values stay in memory and the next flush tries again.
    if (!error.empty() && !writeFailing_) {
        Log::error("Settings not saved to " + path_ + " (" + error + "); keeping them in memory");
    }
    // Guarded by writeMutex_, which is held to the end. A success clears it, so a later run of
    // failures is logged again.
    writeFailing_ = !error.empty();
}

}  // namespace busway
