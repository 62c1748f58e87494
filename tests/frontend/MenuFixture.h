/*
 * Gives menu tests a common base: an engine with a UI sound player already in its scene, short
 * makers for objects, sliders and texts, and a count of the sounds requested. A derived fixture
 * can use all of it in its own constructor, since the base has been built by then.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/AudioScript.h"
#include "tests/support/TestEngine.h"

namespace busway::test {

inline const AudioClipRef kMenuClick{"synth/click"};
inline const AudioClipRef kMenuBrowse{"synth/settings_click"};

// A menu scene made in code: the UI sound player, and makers for the widgets panels hold.
class MenuTest : public ::testing::Test {
  protected:
    MenuTest() {
        // Pause and time scale are set through static calls, so a value left by an earlier test
        // could otherwise carry over into this one.
        AudioSystem::setPaused(false);
        Time::setScale(1.0f);
        SceneObject& sound = t.create("UiSound");
        sound.addComponent<AudioSource>();
        auto& player = sound.addComponent<AudioScript>();
        player.clickClip = kMenuClick;
        player.settingsClickClip = kMenuBrowse;
    }

    SceneObject& object(const std::string& name, bool active = true,
                        SceneObject* parent = nullptr) {
        // The active flag is set before the caller adds components, so a panel made inactive can
        // be wired in full before it is first shown.
        SceneObject& o = t.create(name, parent);
        o.setActive(active);
        return o;
    }
    Slider& slider(const std::string& name, float max = 100.0f) {
        auto& s = t.create(name).addComponent<Slider>();
        s.setMaxValue(max);
        s.setWholeNumbers(true);
        return s;
    }
    Text& text(const std::string& name) { return t.create(name).addComponent<Text>(); }

    // Play requests of `clip` so far.
    int plays(const AudioClipRef& clip) {
        // Matches by clip name and counts from the start of the test, so a second check sees the
        // earlier plays as well.
        int count = 0;
        for (const AudioPlayRecord& r : t.engine().system<AudioSystem>().recorder()->records())
            count += r.clip == clip.name ? 1 : 0;
        return count;
    }

    TestEngine t;
};

}  // namespace busway::test
