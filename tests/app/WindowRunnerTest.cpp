/*
 * Runs the windowed game through SDL and checks what a player would meet: frames, input, resizing,
 * full screen, screenshots, the remembered window and a gamepad. Constructing the `WindowRunner`
 * opens the window and shows the title frame, `start()` loads the first scene, and `frame()` takes
 * in the waiting events and plays one step. Tests therefore push events or change the window
 * first, call `frame()`, and only then read the engine, log or window. SDL, the log and the
 * headless setting belong to the whole process, so the fixture sets them up before a test and puts
 * the headless setting back after it. Two tests without the fixture check plain arithmetic.
 */
#include "app/WindowRunner.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontend/ScreenShotScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "platform/ui/UiLayout.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

TEST(WindowFrameDelta, PlaysTheRealTimePassedUpToATenthOfASecond) {
    // A long stall of 0.35 s plays as 0.1 s, and a clock that steps back plays as no time at all.
    const std::vector<std::pair<double, double>> cases = {
        {0.0, 0.0}, {1.0 / 60.0, 1.0 / 60.0}, {0.1, 0.1}, {0.35, 0.1}, {-0.001, 0.0}};
    // The comparison is exact: within the limits the elapsed time comes back unchanged.
    for (const auto& [elapsed, played] : cases)
        EXPECT_EQ(windowFrameDelta(elapsed), played) << elapsed;
}

TEST(ScreenshotFactor, IsWhatWasAskedWithinOneAndTheLargestPictureTheGpuDraws) {
    struct Case {
        int asked;
        glm::ivec2 window;
        int largestSide;
        int taken;
    };
    // The limit is the whole number of times the window's longer side fits the largest picture:
    // 4000 / 1280 gives 3, so 5 is cut to 3. For 2000 / 1280 it is 1, and where 2048 / 3840 gives
    // 0 the factor is still 1. Two billion times 3840 would overflow an `int`, yet must come out
    // as 16384 / 3840, or 4. An empty window sets no limit, so the 2 asked for stands.
    const Case cases[] = {
        {2, {1280, 720}, 16384, 2},
        {1, {1280, 720}, 16384, 1},
        {2, {1280, 720}, 2000, 1},
        {5, {1280, 720}, 4000, 3},
        {0, {800, 600}, 16384, 1},
        {-3, {800, 600}, 16384, 1},
        {2'000'000'000, {3840, 2160}, 16384, 4},
        {2, {3840, 2160}, 2048, 1},
        {2, {0, 0}, 16384, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenshotFactor(c.asked, c.window, c.largestSide), c.taken)
            << c.asked << " times " << c.window.x << "x" << c.window.y << " within "
            << c.largestSide;
}

// The game's own assets in a hidden window on SDL's offscreen driver: real GL without a display,
// as CI has it. No window here is a failure, not a skip.
class WindowRunnerTest : public ::testing::Test {
  protected:
    static constexpr glm::ivec2 kSize{1280, 720};

    WindowRunnerTest() {
        // SDL reads the variable when its video starts, so it must be set before the runner is
        // built. The last argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        fs::create_directories(dataDir);
        SessionOptions options;
        options.assetsDir = BUSWAY_TEST_FIXTURES "/../../assets";
        options.dataDir = dataDir.string();
        // Cleared before the runner is built, not after: the constructor already logs the title
        // frame, and some tests look for that line.
        Log::clear();
        runner = std::make_unique<WindowRunner>(
            options, WindowOptions{kSize, "Busway test", true, std::nullopt, {}});
    }
    ~WindowRunnerTest() override {
        // Closing the runner writes the store into the data folder, so it has to go before the
        // folder is removed.
        runner.reset();
        Device::setHeadless(true);  // the window turned it off for the whole process
        fs::remove_all(dataDir);
    }

    Engine& engine() { return runner->session().engine(); }
    Input& input() { return engine().system<Input>(); }

    // SDL copies the event into its queue, so a local is enough, and returns 1 when it was added.
    // A failed `ASSERT` leaves just this helper; the test that called it carries on.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // The rest of the event is zero, so the key comes without modifiers and not as a repeat.
    static void pushKey(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        push(event);
    }
    // Takes SDL's window coordinates, whose y runs down from the top edge. Motion and button
    // events keep their position in different members of the union, hence the two branches.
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

    // Declared before the runner and named after the process, so each test process has its own
    // store, screenshots and shader cache.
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
    // Each frame adds at most `kMaxFrameDelta`, so five slow frames on a busy machine still stay
    // within this bound.
    EXPECT_LE(engine().clock().realTime, 5 * kMaxFrameDelta);
    // A new player is asked to accept the terms there.
    EXPECT_NE(engine().findPath("ConsentOverlay/TermsOfService"), nullptr);

    // The request takes effect at the next `frame()`, which returns false without advancing the
    // clock.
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
    // Three frames rather than one, so a line logged on each frame would be counted more than
    // once.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(runner->frame()) << "frame " << i;
    // Kept in one vector so that `begin` and `end` belong to the same sequence.
    const std::vector<std::string> lines = Log::lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), firstScene), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Title frame shown"), 1);
}

// The title is the window's first frame, shown before the first scene loads; the first scene's
// frame is the very next one: nothing blank or half made is shown between them.
TEST_F(WindowRunnerTest, TheTitleIsShownFirstAndTheFirstSceneFrameNext) {
    EXPECT_EQ(runner->window().presentedFrames(), 1);
    EXPECT_EQ(engine().scenes().activeSceneName(), "") << "no scene loaded before the title";
    ASSERT_TRUE(runner->start());
    EXPECT_EQ(engine().activeScene()->name(), "Startup");
    // The count still stands at the title's 1 after `start()`; the next `frame()` makes it 2.
    EXPECT_EQ(runner->window().presentedFrames(), 1) << "loading shows no frame of its own";
    ASSERT_TRUE(runner->frame());
    EXPECT_EQ(runner->window().presentedFrames(), 2);
    EXPECT_EQ(Log::lines().back(), "First scene frame shown: Startup");
}

// The title's text is all the first frame draws, with the one program it needs; a windowed
// session keeps each linked program's binary, which counts them.
TEST_F(WindowRunnerTest, TheTitleFrameLinksOneProgramAndTheFirstSceneFrameTheRest) {
    const fs::path binaries = dataDir / "shader-cache";
    // Counts the files in the cache folder. The overload with an error code makes a missing folder
    // count as 0 instead of throwing.
    const auto linked = [&] {
        std::error_code missing;
        auto files = fs::directory_iterator(binaries, missing);
        return missing ? 0 : static_cast<int>(std::distance(begin(files), end(files)));
    };
    // The fixture's data folder is new for this test, so no binaries from an earlier run are
    // counted.
    EXPECT_EQ(linked(), 1) << "the title's text";
    ASSERT_TRUE(runner->start());
    ASSERT_TRUE(runner->frame());
    EXPECT_GT(linked(), 1) << "the terms' panels and buttons";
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
    // A position is the centre of the pixel with y counted up from the bottom: x is 640 + 0.5, and
    // y is 720 - 360 - 0.5 = 359.5. The move below works out the same way, 720 - 700 - 0.5 = 19.5.
    EXPECT_EQ(input().pointers()[0].position, glm::vec2(640.5f, 359.5f));

    pushMouse(SDL_MOUSEMOTION, 100, 700);
    ASSERT_TRUE(runner->frame());
    EXPECT_EQ(input().pointers()[0].phase, PointerPhase::Moved);
    EXPECT_EQ(input().pointers()[0].position, glm::vec2(100.5f, 19.5f));

    // No key-up or button-up is pushed. Losing the focus must itself release what is held, as
    // releases made in another window would not arrive here and W would stay down.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(lost);
    ASSERT_TRUE(runner->frame());
    EXPECT_FALSE(input().isHeld(Key::W));
    EXPECT_EQ(input().currentAcceleration().x, 0.0f);
    // The pointer is still listed for this frame, so the game can see the touch end.
    EXPECT_EQ(input().pointers()[0].phase, PointerPhase::Ended);
}

TEST_F(WindowRunnerTest, AResizedWindowLaysTheUiOutOnItsShapeAndMapsTheMouseToIt) {
    ASSERT_TRUE(runner->start());
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    // Changed through SDL directly, as a user's drag would be, so the runner has to find out by
    // itself in the next `frame()`.
    SDL_SetWindowSize(window, 1280, 1024);
    pushMouse(SDL_MOUSEBUTTONDOWN, 640, 512);
    ASSERT_TRUE(runner->frame());
    EXPECT_EQ(runner->window().drawableSize(), glm::ivec2(1280, 1024));
    // The window's shape is 1.25, narrower than 4:3, so the layout keeps the 960 width that 4:3
    // has at a height of 720 and grows to 960 * 1024 / 1280 = 768.
    EXPECT_EQ(layoutScreen(), glm::vec2(960.0f, 768.0f)) << "taller, not narrower, than 4:3";
    ASSERT_EQ(input().pointers().size(), 1u);
    // One window pixel is 960 / 1280 = 0.75 layout units: x is 640.5 * 0.75 = 480.375, and y is
    // (1024 - 512.5) * 0.75 = 383.625. The click was queued before the frame that notices the
    // resize, yet is mapped with the new size.
    EXPECT_NEAR(input().pointers()[0].position.x, 480.375f, 0.01f);
    EXPECT_NEAR(input().pointers()[0].position.y, 383.625f, 0.01f);
}

TEST_F(WindowRunnerTest, FSavesNumberedScreenshotsAtTwiceTheWindowAndClosingEndsTheLoop) {
    ASSERT_TRUE(runner->start());
    ASSERT_TRUE(runner->frame());
    const fs::path folder = dataDir / "screenshots";
    // Press and release get a frame each, so the next call is a fresh press and not a key still
    // held.
    auto pressF = [&] {
        pushKey(SDL_KEYDOWN, SDLK_f);
        ASSERT_TRUE(runner->frame());
        pushKey(SDL_KEYUP, SDLK_f);
        ASSERT_TRUE(runner->frame());
    };
    pressF();
    const fs::path shot = runner->lastScreenshot();
    EXPECT_EQ(shot, folder / "Image1.png");
    int width = 0, height = 0, channels = 0;
    // Reads the size from the picture's header without decoding it. Twice the 1280x720 window is
    // 2560x1440.
    ASSERT_TRUE(stbi_info(shot.c_str(), &width, &height, &channels)) << shot;
    EXPECT_EQ(glm::ivec2(width, height), runner->window().drawableSize() * 2);
    EXPECT_EQ(runner->session().store().getInt("ImageName", 0), 1);
    EXPECT_TRUE(Log::contains("meknvlkefnvldknv"));

    // A file of the next number is there already (the store was reset): it is passed over.
    { std::ofstream{folder / "Image2.png"} << "kept"; }
    pressF();
    // The store held 1, so 2 is tried and found taken, and 3 is used. The four bytes of "kept"
    // show that the existing file was not overwritten, and the store moves on to 3.
    EXPECT_EQ(runner->lastScreenshot(), folder / "Image3.png");
    EXPECT_EQ(fs::file_size(folder / "Image2.png"), 4u);
    EXPECT_EQ(runner->session().store().getInt("ImageName", 0), 3);

    // A factor below one is taken as one, and the log says so.
    engine().findOfType<ScreenShotScript>()->resolutionX = 0;
    pressF();
    EXPECT_EQ(runner->lastScreenshot(), folder / "Image4.png");
    // The picture is now the window's own size; the number still advances by one, to 4.
    ASSERT_TRUE(stbi_info(runner->lastScreenshot().c_str(), &width, &height, &channels));
    EXPECT_EQ(glm::ivec2(width, height), runner->window().drawableSize());
    EXPECT_TRUE(Log::contains(
        "Screenshot Image4.png at 1 times the window, not 0: a picture is at least the window's "
        "size"));

    // Closing the window arrives as an event, and the frame that reads it returns false, which
    // ends the loop.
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

    // Built by hand because `pushKey` sets no modifiers, and Enter without Alt is an ordinary key
    // for the game.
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
    // While the window fills the display, its placement still holds the windowed box, which is
    // what the second toggle returns to.
    EXPECT_EQ(runner->window().placement().box.size, kSize) << "the windowed size is kept";
    EXPECT_TRUE(runner->window().placement().fullscreen);

    // The other shortcut is used for the way back, so the two are shown to switch the same state.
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
    // Position and size were changed through SDL; the frame above is what brings them into the
    // placement and the store.
    const WindowPlacement placed = runner->window().placement();
    EXPECT_EQ(placed, (WindowPlacement{{{10, 20}, {800, 500}}, false}));
    EXPECT_EQ(savedWindowPlacement(runner->session().store()), placed);
    // Reset before the next one is built: assigning directly would construct the second runner
    // while the first was still open and its store not yet written.
    runner.reset();  // the store is written out as the game closes

    SessionOptions options;
    options.assetsDir = BUSWAY_TEST_FIXTURES "/../../assets";
    options.dataDir = dataDir.string();
    // No size is given this time, and the data folder is the same, so the size and position come
    // from the store.
    runner = std::make_unique<WindowRunner>(options, WindowOptions{std::nullopt, "Busway test",
                                                                   true, std::nullopt, {}});
    EXPECT_EQ(runner->window().size(), glm::ivec2(800, 500));
    EXPECT_EQ(runner->window().placement(), placed);
}

TEST_F(WindowRunnerTest, AGamepadHoldsTheKeysTiltsAndLetsGoWhenUnplugged) {
    // The hidden window never has the focus, without which SDL holds a pad's events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(runner->start());
    // Attached after `start()`, as a pad plugged in during play. The frame below lets the runner
    // pick it up.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // A virtual trigger spans the whole axis; its lowest value is the trigger at rest.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    // A virtual axis left at 0 would stand in the middle of its span, which reads as a trigger
    // half pulled, and W could be held before anything was pressed.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    ASSERT_TRUE(runner->frame());
    EXPECT_FALSE(input().isHeld(Key::W));

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // Values set on a virtual pad reach SDL's state at its next update, so a frame has to pass
    // before they are read.
    ASSERT_TRUE(runner->frame());
    EXPECT_TRUE(input().isHeld(Key::W)) << "the right trigger accelerates";
    EXPECT_FALSE(input().isHeld(Key::S));
    EXPECT_TRUE(input().isHeld(Key::A)) << "the stick steers left";
    EXPECT_TRUE(input().isHeld(Key::N)) << "A is nitro";
    // The same tilt the A key gives in the keyboard test.
    EXPECT_EQ(input().currentAcceleration().x, -0.5f);

    // The stick, trigger and button are left as they were, so the keys can be let go only because
    // the pad is gone. The test closes its own handle before detaching.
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
