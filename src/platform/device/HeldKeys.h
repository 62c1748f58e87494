#pragma once

#include <bitset>
#include <map>

#include "platform/device/Input.h"

namespace busway {

// Keys held by several devices at once (the keyboard and each gamepad): the game sees a key go
// down when the first device holds it and up when the last one lets go, so letting go of the
// trigger does not lift the W the keyboard still holds.
class HeldKeys {
  public:
    static constexpr int kKeyboard = -1;  // gamepads use their own ids, from 0

    void set(int device, Key key, bool held, Input& input);
    // Lets go of everything the device holds (a gamepad unplugged).
    void releaseDevice(int device, Input& input);
    // Lets go of everything (the window lost the focus and will not hear the key ups).
    void releaseAll(Input& input);

    bool heldBy(int device, Key key) const;
    bool held(Key key) const;

  private:
    using Keys = std::bitset<kKeyCount>;
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    std::map<int, Keys> devices_;
};

}  // namespace busway
