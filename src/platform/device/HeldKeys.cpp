/*
 * Merges the keys held on several devices into single down and up events for Input. set() asks
 * whether any device holds the key before and after its change, and pushes an event when the
 * answer flips; both release calls go through it.
 */
#include "platform/device/HeldKeys.h"

namespace busway {

void HeldKeys::set(int device, Key key, bool held, Input& input) {
    if (heldBy(device, key) == held) return;
    const bool before = this->held(key);
    devices_[device].set(index(key), held);
    const bool after = this->held(key);
    if (after && !before) input.pushKeyDown(key);
    if (before && !after) input.pushKeyUp(key);
}

void HeldKeys::releaseDevice(int device, Input& input) {
    const auto found = devices_.find(device);
    if (found == devices_.end()) return;
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (found->second.test(i)) set(device, static_cast<Key>(i), false, input);
    devices_.erase(device);
}

void HeldKeys::releaseAll(Input& input) {
    // releaseDevice erases the device's entry, so each pass shortens the map and the loop ends.
    while (!devices_.empty())
        releaseDevice(devices_.begin()->first, input);
}

bool HeldKeys::heldBy(int device, Key key) const {
    const auto found = devices_.find(device);
    return found != devices_.end() && found->second.test(index(key));
}

bool HeldKeys::held(Key key) const {
    for (const auto& [device, keys] : devices_)
        if (keys.test(index(key))) return true;
    return false;
}

}  // namespace busway
