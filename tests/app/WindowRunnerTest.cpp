#include "app/WindowRunner.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "platform/ui/UiLayout.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

TEST(WindowFrameDelta, PlaysTheRealTimePassedUpToATenthOfASecond) {
    const std::vector<std::pair<double, double>> cases = {
        {0.0, 0.0}, {1.0 / 60.0, 1.0 / 60.0}, {0.1, 0.1}, {0.35, 0.1}, {-0.001, 0.0}};
    for (const auto& [elapsed, played] : cases)
        EXPECT_EQ(windowFrameDelta(elapsed), played) << elapsed;
}

TEST(ScreenshotFileName, StampsTheLocalDateAndTime) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2;  // March
    when.tm_mday = 4;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    EXPECT_EQ(screenshotFileName(when), "busway-20260304-090507.png");
}

// The game's own assets in a hidden window on SDL's offscreen driver: real GL without a display,
// as CI has it. No window here is a failure, not a skip.
class WindowRunnerTest : public ::testing::Test {
  protected:
    static constexpr glm::ivec2 kSize{1280, 720};

    WindowRunnerTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        fs::create_directories(dataDir);
        SessionOptions options;
        options.assetsDir = BUSWAY_TEST_FIXTURES "/../../assets";
        options.dataDir = dataDir.string();
        Log::clear();
        runner = std::make_unique<WindowRunner>(
            options, WindowOptions{kSize, "Busway test", true, std::nullopt, {}});
    }
    ~WindowRunnerTest() override {
        runner.reset();
        Device::setHeadless(true);  // the window turned it off for the whole process
        fs::remove_all(dataDir);
    }

    Engine& engine() { return runner->session().engine(); }
    Input& input() { return engine().system<Input>(); }

    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void pushKey(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        push(event);
    }
    static void pushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        push(event);
    }

    const fs::path dataDir =
        fs::temp_directory_path() / ("busway-window-" + std::to_string(::getpid()));
    std::unique_ptr<WindowRunner> runner;
};

TEST_F(WindowRunnerTest, PlaysRealTimeFramesUntilTheGameAsksToQuit) {
    ASSERT_TRUE(runner->start());
    // A launch starts at the start-up scene.
    EXPECT_EQ(engine().activeScene()->name(), "Startup");
    EXPECT_EQ(runner->window().size(), kSize);
    EXPECT_EQ(layoutScreen(), glm::vec2(kSize));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(runner->frame()) << "frame " << i;
    EXPECT_EQ(engine().clock().frameCount, 5);
    EXPECT_GT(engine().clock().realTime, 0.0);
    EXPECT_LE(engine().clock().realTime, 5 * kMaxFrameDelta);
    // A new player is asked to accept the terms there.
    EXPECT_NE(engine().findPath("ConsentOverlay/TermsOfService"), nullptr);

    engine().requestQuit();
    EXPECT_FALSE(runner->frame());
    EXPECT_EQ(engine().clock().frameCount, 5) << "nothing more is played";
}

// The start-up run times these two lines: the title frame when the window opens, before the
// session starts, and the first scene's frame once, next.
TEST_F(WindowRunnerTest, LogsTheTitleFrameAtOnceAndTheFirstSceneFrameOnceAfterIt) {
    const std::string firstScene = "First scene frame shown: Startup";
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back(), "Title frame shown") << "the window's first frame, at once";
    ASSERT_TRUE(runner->start());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(runner->frame()) << "frame " << i;
    const std::vector<std::string> lines = Log::lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), firstScene), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Title frame shown"), 1);
}

TEST_F(WindowRunnerTest, TheKeyboardAndMouseReachInputUntilTheFocusIsLost) {
    ASSERT_TRUE(runner->start());
    pushKey(SDL_KEYDOWN, SDLK_w);
    pushKey(SDL_KEYDOWN, SDLK_a);
    pushMouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    ASSERT_TRUE(runner->frame());
    EXPECT_TRUE(input().isHeld(Key::W));
    EXPECT_EQ(input().currentAcceleration().x, -0.5f) << "A tilts left";
    ASSERT_EQ(input().pointers().size(), 1u);
    EXPECT_EQ(input().pointers()[0].id, 1) << "the mouse is the first finger";
    EXPECT_EQ(input().pointers()[0].position, glm::vec2(640.5f, 359.5f));

    pushMouse(SDL_MOUSEMOTION, 100, 700);
    ASSERT_TRUE(runner->frame());
    EXPECT_EQ(input().pointers()[0].phase, PointerPhase::Moved);
    EXPECT_EQ(input().pointers()[0].position, glm::vec2(100.5f, 19.5f));

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(lost);
    ASSERT_TRUE(runner->frame());
    EXPECT_FALSE(input().isHeld(Key::W));
    EXPECT_EQ(input().currentAcceleration().x, 0.0f);
    EXPECT_EQ(input().pointers()[0].phase, PointerPhase::Ended);
}

TEST_F(WindowRunnerTest, AResizedWindowLaysTheUiOutOnItsShapeAndMapsTheMouseToIt) {
    ASSERT_TRUE(runner->start());
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1280, 1024);
    pushMouse(SDL_MOUSEBUTTONDOWN, 640, 512);
    ASSERT_TRUE(runner->frame());
    EXPECT_EQ(runner->window().drawableSize(), glm::ivec2(1280, 1024));
    EXPECT_EQ(layoutScreen(), glm::vec2(960.0f, 768.0f)) << "taller, not narrower, than 4:3";
    ASSERT_EQ(input().pointers().size(), 1u);
    EXPECT_NEAR(input().pointers()[0].position.x, 480.375f, 0.01f);
    EXPECT_NEAR(input().pointers()[0].position.y, 383.625f, 0.01f);
}

TEST_F(WindowRunnerTest, FSavesTheDrawnFrameAndClosingTheWindowEndsTheLoop) {
    ASSERT_TRUE(runner->start());
    ASSERT_TRUE(runner->frame());
    pushKey(SDL_KEYDOWN, SDLK_f);
    ASSERT_TRUE(runner->frame());
    const fs::path shot = runner->lastScreenshot();
    EXPECT_EQ(shot.parent_path(), dataDir / "screenshots");
    EXPECT_TRUE(shot.filename().string().starts_with("busway-")) << shot;
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info(shot.c_str(), &width, &height, &channels)) << shot;
    EXPECT_EQ(glm::ivec2(width, height), runner->window().drawableSize());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(runner->frame());
}

TEST_F(WindowRunnerTest, F11AndAltEnterToggleFullScreenAndTheGameNeverSeesThem) {
    ASSERT_TRUE(runner->start());
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    const glm::ivec2 displaySize{display.w, display.h};

    SDL_Event altEnter{};
    altEnter.type = SDL_KEYDOWN;
    altEnter.key.state = SDL_PRESSED;
    altEnter.key.keysym.sym = SDLK_RETURN;
    altEnter.key.keysym.mod = KMOD_LALT;
    push(altEnter);
    ASSERT_TRUE(runner->frame());
    EXPECT_TRUE(runner->window().fullscreen());
    EXPECT_EQ(runner->window().size(), displaySize);
    EXPECT_EQ(layoutScreen(), layoutScreenFor(displaySize)) << "laid out on the new shape";
    EXPECT_FALSE(input().isHeld(Key::Enter)) << "Alt+Enter is the window's, not the game's";
    EXPECT_EQ(runner->window().placement().box.size, kSize) << "the windowed size is kept";
    EXPECT_TRUE(runner->window().placement().fullscreen);

    pushKey(SDL_KEYDOWN, SDLK_F11);
    ASSERT_TRUE(runner->frame());
    EXPECT_FALSE(runner->window().fullscreen());
    EXPECT_EQ(runner->window().size(), kSize) << "back at the windowed size";
    EXPECT_FALSE(input().isHeld(Key::F11));
}

TEST_F(WindowRunnerTest, TheStoreRemembersWhereTheWindowWasAndTheNextRunOpensThere) {
    EXPECT_EQ(savedWindowPlacement(runner->session().store()), std::nullopt) << "a first run";
    ASSERT_TRUE(runner->start());
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    // Well inside the offscreen driver's display, where the next run can put it back as it was.
    SDL_SetWindowSize(window, 800, 500);
    SDL_SetWindowPosition(window, 10, 20);
    ASSERT_TRUE(runner->frame());
    const WindowPlacement placed = runner->window().placement();
    EXPECT_EQ(placed, (WindowPlacement{{{10, 20}, {800, 500}}, false}));
    EXPECT_EQ(savedWindowPlacement(runner->session().store()), placed);
    runner.reset();  // the store is written out as the game closes

    SessionOptions options;
    options.assetsDir = BUSWAY_TEST_FIXTURES "/../../assets";
    options.dataDir = dataDir.string();
    runner = std::make_unique<WindowRunner>(options, WindowOptions{std::nullopt, "Busway test",
                                                                   true, std::nullopt, {}});
    EXPECT_EQ(runner->window().size(), glm::ivec2(800, 500));
    EXPECT_EQ(runner->window().placement(), placed);
}

TEST_F(WindowRunnerTest, AGamepadHoldsTheKeysTiltsAndLetsGoWhenUnplugged) {
    // The hidden window never has the focus, without which SDL holds a pad's events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(runner->start());
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // A virtual trigger spans the whole axis; its lowest value is the trigger at rest.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    ASSERT_TRUE(runner->frame());
    EXPECT_FALSE(input().isHeld(Key::W));

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    ASSERT_TRUE(runner->frame());
    EXPECT_TRUE(input().isHeld(Key::W)) << "the right trigger accelerates";
    EXPECT_FALSE(input().isHeld(Key::S));
    EXPECT_TRUE(input().isHeld(Key::A)) << "the stick steers left";
    EXPECT_TRUE(input().isHeld(Key::N)) << "A is nitro";
    EXPECT_EQ(input().currentAcceleration().x, -0.5f);

    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    ASSERT_TRUE(runner->frame());
    EXPECT_FALSE(input().isHeld(Key::W));
    EXPECT_FALSE(input().isHeld(Key::A));
    EXPECT_FALSE(input().isHeld(Key::N));
    EXPECT_EQ(input().currentAcceleration().x, 0.0f);
}

}  // namespace
}  // namespace busway
