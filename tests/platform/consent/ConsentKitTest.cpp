/*
 * Drives the consent and terms dialogs as a player would, by touching widgets, and checks what
 * ends up in the settings. The fixture wires a file-backed store into an engine and puts fingers
 * on that engine; a test shows a dialog, runs a frame so it can be found, then presses its parts.
 * Results are read from the same store object, from the settings file on disk, and from the
 * device's list of opened links. Before a press on Accept or Close, nothing may be stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Fingers.h"
#include "platform/consent/ConsentDialog.h"
#include "platform/consent/ConsentLook.h"
#include "platform/consent/ConsentStore.h"
#include "platform/consent/TermsOfServiceDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace busway::consent {
namespace {

namespace fs = std::filesystem;

// An engine whose store is a file, so a test can see what the kit saved.
class ConsentKitTest : public ::testing::Test {
  protected:
    // The comma expression creates the folder before the store is given a path inside it. The
    // process id in the name keeps test programs running side by side out of each other's files.
    ConsentKitTest()
        : folder(fs::temp_directory_path() / ("busway-consent-" + std::to_string(::getpid()))),
          store((fs::create_directories(folder), (folder / "settings.json").string())),
          engine(store),
          fingers(engine) {
        // Log and Device records are static and outlive a test, so links opened by an earlier one
        // would otherwise show up in openedUrls().
        Log::clear();
        Device::clearRecords();
        engine.system<Input>();
        engine.system<UiSystem>();
    }
    ~ConsentKitTest() override {
        // The overload taking an error code is used because a throw from a destructor would end
        // the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void frame() { engine.frame(1.0 / 60.0); }
    // Paths are relative to the overlay, so "Consent/Window/Close" is looked up beneath
    // kOverlayName. A dialog that has closed gives nullptr.
    SceneObject* find(const std::string& path) {
        return engine.findPath(std::string(kOverlayName) + "/" + path);
    }
    // A finger on the widget's centre, as a player presses it.
    void press(const std::string& path) {
        SceneObject* widget = find(path);
        // A failed ASSERT returns from press() only, and the calling test carries on without the
        // press having happened.
        ASSERT_NE(widget, nullptr) << path;
        // This must come before the centre is dereferenced below, and it puts the reason a widget
        // can't be pressed into the failure text.
        ASSERT_EQ(fingers.pressProblem(*widget), "") << path;
        const glm::vec2 at = *Fingers::centre(*widget);
        // Touch and lift each get a frame of their own, so the UI sees the finger down in one
        // frame and gone in the next.
        const int finger = fingers.touch(at);
        frame();
        fingers.lift(finger, at);
        frame();
    }
    // Reads the disk, not the store's memory, so it shows whether a save took place. A missing
    // file reads as empty text.
    std::string savedFile() {
        std::ifstream in(folder / "settings.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members are built in this order and each needs the one before: the path, the store on it,
    // the engine on the store, the fingers on the engine.
    fs::path folder;
    SettingsStore store;
    Engine engine;
    Fingers fingers;
};

TEST_F(ConsentKitTest, TheTermsDialogClosesOnlyOnAcceptanceAndStoresAndSavesIt) {
    int closed = 0;
    // The dialog object is a temporary that is gone after this statement, while its window is
    // pressed frames later, so the window must not depend on it.
    TermsOfServiceDialog()
        .setTermsOfServiceLink("https://busway.example/terms")
        .setPrivacyPolicyLink("https://busway.example/privacy")
        .show([&] { ++closed; });
    frame();
    ASSERT_NE(find("TermsOfService/Window/Accept"), nullptr);
    press("TermsOfService/Window/TermsLink");
    press("TermsOfService/Window/PrivacyLink");
    EXPECT_EQ(Device::openedUrls(), (std::vector<std::string>{"https://busway.example/terms",
                                                              "https://busway.example/privacy"}));
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(termsAccepted(store));

    press("TermsOfService/Window/Accept");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(termsAccepted(store));
    EXPECT_EQ(store.getInt(kTermsKey), 2);
    EXPECT_NE(savedFile().find(kTermsKey), std::string::npos) << "saved when the dialog closed";
    EXPECT_EQ(find("TermsOfService"), nullptr);
}

TEST_F(ConsentKitTest, ALinkThatIsNotHttpOrHttpsIsNotOpened) {
    TermsOfServiceDialog().setTermsOfServiceLink("file:///etc/passwd").show({});
    frame();
    // The link is still there and can be pressed; only the opening is refused. A missing link
    // would fail inside press().
    press("TermsOfService/Window/TermsLink");
    EXPECT_TRUE(Device::openedUrls().empty());
}

TEST_F(ConsentKitTest, TheConsentDialogStoresEachTogglesAnswerWhenItClosesAndEndsTheWait) {
    ConsentDialog dialog;
    dialog.addSectionWithToggle("Ads", "Ads Personalization", "Tailored ads.", true)
        .addSectionWithToggle("Stats", "Statistics", "Play statistics.", false)
        .addPrivacyPolicies({"https://a.example/privacy", "https://b.example/privacy"});
    // The wait is taken before the dialog is shown and must still read as unfinished while it is
    // open. Its predicate is called by hand here, with no sequence running.
    const WaitAwaitable wait = dialog.waitUntilClosed();
    dialog.show();
    frame();
    EXPECT_TRUE(find("Consent/Window/Section0")->get<Toggle>()->isOn());
    EXPECT_FALSE(find("Consent/Window/Section1")->get<Toggle>()->isOn());
    // Policies are numbered from 0, so Policy1 is the second address in the list.
    press("Consent/Window/Policy1");
    EXPECT_EQ(Device::openedUrls(), (std::vector<std::string>{"https://b.example/privacy"}));
    // Both toggles are flipped away from their starting values, Ads from on to off and Stats from
    // off to on. The answers No and Yes can then only come from the toggles as they stood at
    // closing, not from the defaults.
    press("Consent/Window/Section0");
    press("Consent/Window/Section1");
    EXPECT_EQ(storedConsent(store, "Ads"), ConsentState::NotAnswered) << "nothing before closing";
    EXPECT_FALSE(wait.spec.predicate());

    press("Consent/Window/Close");
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_TRUE(wait.spec.predicate());
    EXPECT_EQ(storedConsent(store, "Ads"), ConsentState::No);
    EXPECT_EQ(storedConsent(store, "Stats"), ConsentState::Yes);
    EXPECT_EQ(store.getInt("GDPR_Ads"), 1);
    EXPECT_EQ(store.getInt("GDPR_Stats"), 2);
    EXPECT_NE(savedFile().find("GDPR_Stats"), std::string::npos);
    EXPECT_EQ(find("Consent"), nullptr);
}

TEST_F(ConsentKitTest, StoredAnswersReadBackAsTheKitWroteThem) {
    struct Case {
        int stored;  // -1: no value
        ConsentState state;
    };
    // Only 1 and 2 count as answers. A missing value, 0 and an unknown number such as 7 all read
    // as not answered.
    for (const Case& c : {Case{-1, ConsentState::NotAnswered}, Case{0, ConsentState::NotAnswered},
                          Case{1, ConsentState::No}, Case{2, ConsentState::Yes},
                          Case{7, ConsentState::NotAnswered}}) {
        // A fresh store for each case, so the -1 case doesn't find a value left by another.
        SettingsStore memory;
        if (c.stored >= 0) memory.setInt(sectionKey("Ads"), c.stored);
        EXPECT_EQ(storedConsent(memory, "Ads"), c.state) << c.stored;
    }
    EXPECT_EQ(sectionKey("Ads"), "GDPR_Ads");
}

}  // namespace
}  // namespace busway::consent
