#include "platform/core/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace busway {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kFileVersion = 1;
constexpr const char* kTempSuffix = ".tmp";

std::string describeErrno(int error) {
    return std::system_category().message(error);
}

bool sameValue(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    if (a.index() != b.index()) return false;
    // Bitwise, so storing NaN again (or flipping -0 to 0) is still seen correctly.
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// JSON numbers cannot hold NaN or infinities, so those are spelled out.
json floatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // A float widens to a double exactly, and the double is written with all its digits.
    return static_cast<double>(value);
}

std::optional<float> floatFromJson(const json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(number);
    }
    if (value == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (value == "Infinity") return std::numeric_limits<float>::infinity();
    if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<std::int32_t> intFromJson(const json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) return std::nullopt;
        return static_cast<std::int32_t>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < kMin || number > kMax) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

std::optional<SettingsStore::Value> valueFromJson(const json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::string& type = member.key();
    const json& value = member.value();
    if (type == "int") return intFromJson(value);
    if (type == "float") return floatFromJson(value);
    if (type == "string" && value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

std::string serialize(const SettingsStore::Values& values) {
    json entries = json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entries[key] = {{"int", *i}};
        } else if (const auto* f = std::get_if<float>(&value)) {
            entries[key] = {{"float", floatToJson(*f)}};
        } else {
            entries[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    const json file = {{"version", kFileVersion}, {"values", std::move(entries)}};
    // Invalid UTF-8 in a key or string is written as U+FFFD instead of failing the whole save.
    return file.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Returns why the text is not a settings file, or nothing when `values` now holds its contents.
std::optional<std::string> parse(const std::string& text, SettingsStore::Values& values) {
    if (text.empty()) return "the file is empty";
    json file;
    try {
        file = json::parse(text);
    } catch (const json::parse_error& error) {
        return "parse error at byte " + std::to_string(error.byte);
    }
    if (!file.is_object()) return "it is not a JSON object";
    const auto version = file.find("version");
    if (version == file.end() || !version->is_number_integer()) return "no \"version\" number";
    if (*version != kFileVersion) return "unsupported version " + version->dump();
    const auto entries = file.find("values");
    if (entries == file.end() || !entries->is_object()) return "no \"values\" object";
    for (const auto& [key, entry] : entries->items()) {
        auto value = valueFromJson(entry);
        if (!value) {
            return "\"" + key + "\" is not {\"int\": n}, {\"float\": x} or {\"string\": \"s\"}";
        }
        values.emplace(key, std::move(*value));
    }
    return std::nullopt;
}

struct FileRead {
    bool exists = false;
    std::string text;
    std::string error;  // set when the file exists but could not be read
};

FileRead readFile(const std::string& path) {
    FileRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        result.exists = error != ENOENT && error != ENOTDIR;
        if (result.exists) result.error = describeErrno(error);
        return result;
    }
    result.exists = true;
    char buffer[16 * 1024];
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            result.text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            result.error = describeErrno(errno);
            break;
        }
    }
    ::close(fd);
    return result;
}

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

// Writes a complete temporary file next to the target and renames it over the target, so a crash
// at any moment leaves either the old or the new contents. Returns what failed, or empty.
std::string writeAtomically(const std::string& target, const std::string& contents) {
    const fs::path folder =
        fs::path(target).has_parent_path() ? fs::path(target).parent_path() : fs::path(".");
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) {
        return "cannot create folder " + folder.string() + ": " + folderError.message();
    }

    const std::string temp = target + kTempSuffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + temp + ": " + describeErrno(errno);
    std::string error;
    if (!writeAll(fd, contents)) {
        error = "cannot write " + temp + ": " + describeErrno(errno);
    } else if (::fsync(fd) != 0) {
        error = "cannot sync " + temp + ": " + describeErrno(errno);
    }
    if (::close(fd) != 0 && error.empty()) {
        error = "cannot close " + temp + ": " + describeErrno(errno);
    }
    if (error.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot rename " + temp + " to " + target + ": " + describeErrno(errno);
    }
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    return syncFolder(folder);
}

// Moves a bad file out of the way under a name not yet taken; returns the log line's ending.
std::string keepAside(const std::string& path) {
    std::string aside = path + ".damaged";
    std::error_code ignored;
    for (int suffix = 1; fs::exists(fs::symlink_status(aside, ignored)); ++suffix) {
        aside = path + ".damaged." + std::to_string(suffix);
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        return "could not keep it aside (" + describeErrno(errno) + ") and started from defaults";
    }
    return "kept it as " + aside + " and started from defaults";
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath, std::chrono::milliseconds minWriteInterval)
    : path_(std::move(filePath)), minWriteInterval_(minWriteInterval) {
    if (path_.empty()) return;
    load();
    lastWrite_ = Clock::now();
    writer_ = std::thread([this] { runWriter(); });
}

SettingsStore::~SettingsStore() {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wakeWriter_.notify_one();
        writer_.join();
    }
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

void SettingsStore::set(const std::string& key, Value value) {
    bool wasClean = false;
    {
        std::lock_guard lock(mutex_);
        auto found = values_.find(key);
        if (found == values_.end()) {
            values_.emplace(key, std::move(value));
        } else if (sameValue(found->second, value)) {
            return;  // scripts often store the same value every frame; that is no change
        } else {
            found->second = std::move(value);
        }
        wasClean = revision_ == attemptedRevision_;
        ++revision_;
    }
    // The writer only sleeps on this when it had nothing to do, so later changes skip the wake.
    if (wasClean) wakeWriter_.notify_one();
}

template <class T>
T SettingsStore::get(const std::string& key, const T& defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

void SettingsStore::load() {
    // A writer killed before its rename leaves this behind; the real file is still whole.
    std::error_code ignored;
    fs::remove(path_ + kTempSuffix, ignored);

    const FileRead file = readFile(path_);
    if (!file.exists) return;
    std::string problem;
    if (!file.error.empty()) {
        problem = "is unreadable (" + file.error + ")";
    } else if (auto reason = parse(file.text, values_)) {
        values_.clear();
        problem = "is damaged (" + *reason + ")";
    } else {
        return;
    }
    Log::info("Settings file " + path_ + " " + problem + "; " + keepAside(path_));
}

void SettingsStore::runWriter() {
    std::unique_lock lock(mutex_);
    while (true) {
        wakeWriter_.wait(lock, [this] { return stopping_ || revision_ != attemptedRevision_; });
        // Changes arriving while we wait for the interval to pass ride along in the same write.
        while (!stopping_ && Clock::now() < lastWrite_ + minWriteInterval_) {
            wakeWriter_.wait_until(lock, lastWrite_ + minWriteInterval_);
        }
        if (stopping_) return;
        lock.unlock();
        writeIfChanged();
        lock.lock();
    }
}

void SettingsStore::writeIfChanged() {
    std::lock_guard writing(writeMutex_);
    Values snapshot;
    std::uint64_t revision = 0;
    {
        std::lock_guard lock(mutex_);
        if (revision_ == savedRevision_) return;
        snapshot = values_;
        revision = revision_;
        attemptedRevision_ = revision_;
    }
    const std::string error = writeAtomically(path_, serialize(snapshot));
    {
        std::lock_guard lock(mutex_);
        lastWrite_ = Clock::now();
        if (error.empty()) savedRevision_ = revision;
    }
    // One line per run of failures; the values stay in memory and the next flush tries again.
    if (!error.empty() && !writeFailing_) {
        Log::error("Settings not saved to " + path_ + " (" + error + "); keeping them in memory");
    }
    writeFailing_ = !error.empty();
}

}  // namespace busway
