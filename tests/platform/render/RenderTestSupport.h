/*
 * Gives rendering tests a GL context made once per suite, a new renderer and engine for each test,
 * and helpers to build a scene, draw it and judge its pixels. A test adds cameras and meshes to
 * `t`, calls draw() and inspects the returned picture. A fixture with its own SetUp must call this
 * one first, as nothing can be drawn before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/AssetRegistry.h"
#include "platform/device/QualitySettings.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "tests/support/TestEngine.h"

namespace busway::test {

// Tiny scenes built in code, drawn into one shared offscreen context. Without GL every test
// fails with SDL's reason: CI has a software GL, so a missing one is a broken machine.
class RenderTest : public ::testing::Test {
  public:
    static constexpr glm::ivec2 kSize{64, 64};

  protected:
    static void SetUpTestSuite() {
        // SDL reads this when its video starts, so it must be set before the context is made.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            context_ = new OffscreenContext(kSize);
        } catch (const std::exception& e) {
            // Kept rather than rethrown, so that SetUp can fail each test with the reason.
            error_ = e.what();
        }
    }
    static void TearDownTestSuite() {
        delete context_;
        // Fixtures derived from this class share the pointer, so the next suite must find it null.
        context_ = nullptr;
    }

    void SetUp() override {
        // A failed assertion leaves SetUp here, with renderer_ still empty; TearDown runs all the
        // same.
        ASSERT_NE(context_, nullptr) << error_;
        context_->makeCurrent();
        registerPlaceholderAssets();
        QualitySettings::setLevel(QualitySettings::kDefaultLevel);
        renderer_ = std::make_unique<Renderer>();
    }
    void TearDown() override {
        // The renderer goes while the suite's context still exists.
        renderer_.reset();
        // The level is global and would carry over into later tests.
        QualitySettings::setLevel(QualitySettings::kDefaultLevel);
    }

    Picture draw() {
        renderer_->render(t.engine(), kSize);
        return renderer_->readPixels(kSize);
    }

    Camera& camera(const glm::vec3& position, const glm::vec3& euler,
                   const std::string& tag = "MainCamera") {
        SceneObject& o = t.create("Camera");
        o.setTag(tag);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        return o.addComponent<Camera>();
    }
    MeshRenderer& mesh(const glm::vec3& position, const Color& color,
                       const glm::vec3& scale = glm::vec3(1.0f), SceneObject* parent = nullptr) {
        SceneObject& o = t.create("Mesh", parent);
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.color = color;
        return r;
    }

    // x from the left, y from the top.
    static glm::ivec4 pixel(const Picture& image, int x, int y) {
        // In a picture 64 wide, (48, 16) starts at byte (16 * 64 + 48) * 4 = 4288. The caller
        // keeps x and y inside the picture.
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
    }
    static int luminance(const glm::ivec4& p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }
    static ::testing::AssertionResult reddish(const glm::ivec4& p) {
        // With red at 100, green and blue may reach 29 but not 30; red of 40 or less never passes.
        const bool red = p.r > 2 * p.g + 40 && p.r > 2 * p.b + 40;
        return (red ? ::testing::AssertionSuccess() : ::testing::AssertionFailure())
               << "rgb " << p.r << " " << p.g << " " << p.b;
    }
    // Where a world point lands in an image of kSize, seen by `camera`.
    static glm::ivec2 project(const Camera& camera, const glm::vec3& world) {
        // The aspect of 1 fits the square kSize.
        const glm::vec4 clip =
            camera.projectionMatrix(1.0f) * camera.viewMatrix() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Clip space has y upwards and pictures have it downwards, hence the minus: the view's
        // centre lands on (32, 32), its top left on (0, 0).
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kSize.x),
                static_cast<int>((0.5f - ndc.y * 0.5f) * kSize.y)};
    }

    TestEngine t;
    std::unique_ptr<Renderer> renderer_;

  private:
    static inline OffscreenContext* context_ = nullptr;
    static inline std::string error_;
};

}  // namespace busway::test
