/*
 * Steps through four pictures on a repeating timer, with currentImg holding the next one between
 * calls.
 */
#include "frontend/MainMenuAnimationScript.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace busway {

void MainMenuAnimationScript::describe(Describe<MainMenuAnimationScript>& d) {
    d.field("img1", &MainMenuAnimationScript::img1);
    d.field("img2", &MainMenuAnimationScript::img2);
    d.field("img3", &MainMenuAnimationScript::img3);
    d.field("img4", &MainMenuAnimationScript::img4);
    d.method("playAnimation", &MainMenuAnimationScript::playAnimation);
}

void MainMenuAnimationScript::onStart() {
    Time::setScale(1.0f);
    currentImg = 1;
    // The zero delay asks for the first picture without a six-second wait.
    invokeRepeating("playAnimation", 0.0f, kSecondsEach);
}

void MainMenuAnimationScript::playAnimation() {
    const Ref<SceneObject> pictures[] = {img1, img2, img3, img4};
    // All four are hidden first, so the previous picture need not be remembered.
    for (const Ref<SceneObject>& picture : pictures)
        picture->setActive(false);
    pictures[currentImg - 1]->setActive(true);
    // Steps 1 to 2, 2 to 3, 3 to 4, and 4 back to 1, since 4 % 4 + 1 is 1; this keeps the index
    // above within 0 to 3.
    currentImg = currentImg % 4 + 1;
}

}  // namespace busway
