/*
 * Checks the dialog's OK handler with a level around it and without one. Either way OK sets the
 * time scale to 1 and closes the dialog; with a level it also shows the skip button, without one
 * it logs what is missing.
 */
#include "level/ObjectiveDialogScript.h"

#include <gtest/gtest.h>

#include "tests/level/LevelFixture.h"

namespace busway {
namespace {

using ObjectiveDialogTest = test::LevelTest;

TEST_F(ObjectiveDialogTest, OkLetsTimeRunAndOffersTheSkipButton) {
    load();
    ASSERT_EQ(Time::scale(), 0.0f);
    ASSERT_TRUE(level.objectiveDialog->activeSelf());
    level.objective->OkButtonClicked();
    EXPECT_EQ(Time::scale(), 1.0f);
    EXPECT_TRUE(level.skip->activeSelf());
    EXPECT_FALSE(level.objectiveDialog->activeSelf());
    EXPECT_EQ(plays(test::kButtonClickClip), 1);
    EXPECT_FALSE(level.controller->isGameStarted) << "the drive starts with skip";

    level.objective->ShowObjectiveDialog();
    EXPECT_TRUE(level.objectiveDialog->activeSelf());
}

TEST(ObjectiveDialogWithoutLevel, OkSaysWhatIsMissingAndStillCloses) {
    test::TestEngine t;
    SceneObject& dialog = t.create("Dialog");
    auto& script = t.create("Objective").addComponent<ObjectiveDialogScript>();
    script.ObjectiveDialog = &dialog;
    t.create("buttonclick").addComponent<AudioSource>();
    // Stopped by hand, as no level load does it here, so that the scale of 1 below has to come
    // from OK.
    Time::setScale(0.0f);

    script.OkButtonClicked();
    EXPECT_TRUE(
        Log::contains("ObjectiveDialogScript on \"Objective\": the scene has no "
                      "GameplayScript whose skip button OK could show"));
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(Time::scale(), 1.0f);
}

}  // namespace
}  // namespace busway
