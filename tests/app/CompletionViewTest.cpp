// Every level's completion view: the camera that circles the level's end, drawn over whatever
// other camera an objective left on (a bus stop's fixed camera, the hotel's hand-over camera).

#include <gtest/gtest.h>

#include <vector>

#include "missions/CamRotate.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "tests/app/LevelSessions.h"

namespace busway {
namespace {

constexpr const char* kCirclingCamera = "Level/Dialogs/CompleteDialog/CirclingCamera";

// The object and everything above it shown, so its camera is live.
void showWithAncestors(SceneObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        t->object().setActive(true);
}

void collectCameras(SceneObject& object, std::vector<SceneObject*>& out) {
    if (object.get<Camera>()) out.push_back(&object);
    for (std::size_t i = 0; i < object.transform().childCount(); ++i)
        collectCameras(object.transform().child(i).object(), out);
}

bool fillsTheScreen(const Camera& camera) {
    return camera.viewport == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

TEST(CompletionView, EveryLevelCirclesItsEndOverEveryOtherViewItCouldLeaveOn) {
    const int levels = test::forEachLevelSession("completion", [](GameSession& session) {
        Engine& engine = session.engine();

        SceneObject* circling = engine.findPath(kCirclingCamera);
        ASSERT_NE(circling, nullptr) << kCirclingCamera;
        const CamRotate* rotate = circling->get<CamRotate>();
        ASSERT_NE(rotate, nullptr);
        EXPECT_TRUE(rotate->target) << "the circling camera has something to circle";

        // Every camera of the scene live at once, as if each objective had left its own on.
        std::vector<SceneObject*> cameras;
        Scene& level = *engine.activeScene();
        for (std::size_t i = 0; i < level.rootCount(); ++i)
            collectCameras(level.root(i), cameras);
        for (SceneObject* camera : cameras) {
            camera->get<Camera>()->setEnabled(true);
            showWithAncestors(*camera);
        }

        const Camera* top = nullptr;
        for (const Camera* camera : Camera::drawOrder())
            if (fillsTheScreen(*camera)) top = camera;
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(pathOf(top->object()), kCirclingCamera);
    });
    EXPECT_EQ(levels, 14);
}

}  // namespace
}  // namespace busway
