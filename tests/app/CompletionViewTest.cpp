// Every level's completion view: the camera that circles the level's end, drawn over whatever
// other camera an objective left on (a bus stop's fixed camera, the hotel's hand-over camera).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "missions/CamRotate.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/scenefile/BuildList.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

const std::string kCompletionAssets = BUSWAY_TEST_FIXTURES "/../../assets";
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
    const fs::path dataDir =
        fs::temp_directory_path() / ("busway-completion-" + std::to_string(::getpid()));
    fs::create_directories(dataDir);
    std::vector<std::string> errors;
    int levels = 0;
    for (const std::string& scene : loadBuildList(kCompletionAssets, errors)) {
        if (scene.rfind("Level", 0) != 0 || scene == "LevelSelection") continue;
        SCOPED_TRACE(scene);
        ++levels;
        SessionOptions options;
        options.assetsDir = kCompletionAssets;
        options.dataDir = dataDir.string();
        options.startScene = scene;
        auto session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->start());
        session->runFrames(1);
        Engine& engine = session->engine();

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
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(levels, 14);
    fs::remove_all(dataDir);
}

}  // namespace
}  // namespace busway
