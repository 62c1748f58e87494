/*
 * Registers the menu scripts with the platform, one registerType call for each class. The includes
 * supply the class definitions that those calls name, so a script added here needs both its header
 * above and its line below.
 */
#include "frontend/RegisterFrontendTypes.h"

#include "frontend/BusRotation.h"
#include "frontend/COFeed.h"
#include "frontend/CarInfo.h"
#include "frontend/CarSelectionScript.h"
#include "frontend/EnvironmentHandler.h"
#include "frontend/FlameAnimation.h"
#include "frontend/LevelSelection.h"
#include "frontend/LevelSelectionScript.h"
#include "frontend/LevelSelectionScriptScroll.h"
#include "frontend/Levelselection.h"
#include "frontend/MainMenuAnimationScript.h"
#include "frontend/MainMenuScript.h"
#include "frontend/ModeSelectionScript.h"
#include "frontend/OnEnableDisableButton.h"
#include "frontend/OnEnableDisableDialogues.h"
#include "frontend/OnEnableDisableEventHandler.h"
#include "frontend/ScreenShotScript.h"
#include "frontend/Splash.h"
#include "frontend/VehcileSelectionScript.h"
#include "frontend/buttonRotate.h"
#include "frontend/chnagequality.h"
#include "platform/core/Describe.h"

namespace busway {

// Each class named here provides its own static describe, which lists its fields, methods and
// sequences; this function only names the types.
void registerFrontendTypes() {
    registerType<Splash>();
    registerType<MainMenuScript>();
    registerType<CarInfo>();
    registerType<CarSelectionScript>();
    // Not the same class as Levelselection further down: the names and their headers differ only
    // in the case of one letter, so the spelling has to be exact in both places.
    registerType<LevelSelection>();
    registerType<chnagequality>();
    registerType<BusRotation>();
    registerType<buttonRotate>();
    registerType<ModeSelectionScript>();
    registerType<OnEnableDisableEventHandler>();
    registerType<LevelSelectionScript>();
    registerType<Levelselection>();
    registerType<LevelSelectionScriptScroll>();
    registerType<EnvironmentHandler>();
    registerType<VehcileSelectionScript>();
    registerType<MainMenuAnimationScript>();
    registerType<COFeed>();
    registerType<ScreenShotScript>();
    registerType<FlameAnimation>();
    registerType<OnEnableDisableButton>();
    registerType<OnEnableDisableDialogues>();
}

}  // namespace busway
