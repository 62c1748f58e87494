#pragma once

#include "platform/core/Script.h"

namespace busway {

// The hotel's meeting point with the valet (a trigger whose box collider the arrival objective's
// OK switches on). The walker ("parkingboy") arriving opens the valet's dialog; its OK plays the
// hand-over scene under a fixed camera (the key changes hands after 1.2 s) and 3 s later hands
// the controls to the valet, who becomes the walking character of ExitCarScript.
class ParkingboyScript : public Script {
    BUSWAY_COMPONENT(ParkingboyScript)

    static void describe(Describe<ParkingboyScript>& d);

    static constexpr float kKeySwap = 1.2f;
    static constexpr float kHandOver = 3.0f;

    Ref<SceneObject> fakeparkingboy;
    Ref<SceneObject> parkingboyoriginal;
    Ref<SceneObject> myplayer;
    Ref<SceneObject> parkingboydialouge;
    Ref<SceneObject> parkingboycamerapivot;
    Ref<SceneObject> parkingboypath;
    Ref<SceneObject> finalparkingpath;
    Ref<SceneObject> parkingboyoriginalcom;
    Ref<SceneObject> arrow;
    Ref<SceneObject> parkingcharacters;
    Ref<SceneObject> parkingcamera;
    Ref<SceneObject> maincamerahandle;
    Ref<SceneObject> businessmankey;
    Ref<SceneObject> valletboykey;

    void onTriggerEnter(Collider& other) override;

    void parkingboyokbuttonclicked();
    void parkingboyscripthandler();
    Sequence keychange();
};

}  // namespace busway
