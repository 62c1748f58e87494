/*
 * Keeps one shared state behind the device services: the accepted links, the toasts, and the
 * processes started to open links. A link is checked, recorded, and then, unless headless, handed
 * to xdg-open in a process of its own; finished openers are collected when the next one starts. A
 * toast has no timer: its age is worked out whenever the current one is asked for.
 */
#include "platform/device/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

extern char** environ;

namespace busway {
namespace {

struct DeviceState {
    bool headless = true;
    std::vector<std::string> openedUrls;
    std::vector<std::string> toasts;
    std::optional<Device::Toast> current;
    std::vector<pid_t> openers;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

// With no engine the time is 0, so a toast shown then keeps age 0 and does not expire while there
// is still no engine.
double realtimeNow() {
    return Engine::exists() ? Time::realtime() : 0.0;
}

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Control characters shown as \xNN, so a refused link stays on one log line.
std::string printable(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text whole. A newline, 0x0A, is
        // written with its high half 0 and its low half A.
        if (byte >= 0x20 && byte != 0x7F)
            out += c;
        else
            out += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
    }
    return out;
}

// Openers we started and did not wait for are collected once they have finished.
void reapOpeners() {
    // WNOHANG makes waitpid return 0 while the child still runs; its pid once collected, or -1 on
    // an error, drops the entry.
    std::erase_if(state().openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void startOpener(const std::string& url) {
    reapOpeners();
    std::string program = "xdg-open";
    std::string argument = url;
    // The argument list needs mutable, null-terminated strings, hence the local copies, and a null
    // pointer to end it.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failure = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so that value, not errno, goes to strerror.
    if (failure != 0) {
        Log::error("could not start xdg-open for " + url + ": " + std::strerror(failure));
        return;
    }
    state().openers.push_back(pid);
}

}  // namespace

void Device::setHeadless(bool headless) {
    state().headless = headless;
}
bool Device::headless() {
    return state().headless;
}

bool Device::isOpenableUrl(const std::string& url) {
    std::size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (startsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    // Something after the scheme, and nothing that could split or smuggle an argument.
    return url.size() > schemeLength && std::none_of(url.begin(), url.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte <= 0x20 || byte == 0x7F;
           });
}

bool Device::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::info("not opening \"" + printable(url) + "\": only http:// and https:// links open");
        return false;
    }
    // Recorded before the headless test, so true means the link was accepted, not that an opener
    // started.
    state().openedUrls.push_back(url);
    if (!state().headless) startOpener(url);
    return true;
}

const std::vector<std::string>& Device::openedUrls() {
    return state().openedUrls;
}

void Device::quit() {
    Engine::current().requestQuit();
}

void Device::toast(std::string text) {
    // The record takes its copy first, because the next line moves the text away.
    state().toasts.push_back(text);
    state().current = Toast{std::move(text), realtimeNow()};
}

const std::vector<std::string>& Device::toasts() {
    return state().toasts;
}

std::optional<Device::Toast> Device::currentToast() {
    const std::optional<Toast>& current = state().current;
    // At exactly kToastSeconds the toast is already off show, though it stays stored until
    // replaced or cleared.
    if (!current || realtimeNow() - current->shownAt >= kToastSeconds) return std::nullopt;
    return current;
}

void Device::clearRecords() {
    state().openedUrls.clear();
    state().toasts.clear();
    state().current.reset();
}

}  // namespace busway
