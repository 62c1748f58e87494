/*
 * Puts the stunt scripts and the scripts that stage their levels into the type registry, with one
 * registerType call per class. A script added to this group needs both its header among the
 * includes and a line in the function.
 */
#include "missions/RegisterStuntTypes.h"

#include "missions/BasketScript.h"
#include "missions/BreakBarriersScript.h"
#include "missions/CamRotate.h"
#include "missions/CanonHitScript.h"
#include "missions/IntroFlightLanding.h"
#include "missions/JumpThroughWallScript.h"
#include "missions/KinameticHandler.h"
#include "missions/RigidbodyPause.h"
#include "missions/RingsScript.h"
#include "missions/StuntFinalPosition.h"
#include "missions/StuntFreezeZone.h"
#include "missions/TestScript.h"
#include "missions/animstopscript.h"
#include "missions/canoncompleteScript.h"
#include "missions/rampspawn.h"
#include "missions/testanimator.h"
#include "platform/core/TypeRegistry.h"

namespace busway {

// Covers just the types listed here: JoystickWalker, ParkingboyScript and PlayerSitInCar, for
// example, are not registered by this call.
void registerStuntTypes() {
    registerType<RingsScript>();
    registerType<BasketScript>();
    registerType<BreakBarriersScript>();
    registerType<JumpThroughWallScript>();
    registerType<KinameticHandler>();
    registerType<CanonHitScript>();
    registerType<canoncompleteScript>();
    registerType<rampspawn>();
    registerType<StuntFinalPosition>();
    registerType<RigidbodyPause>();
    registerType<StuntFreezeZone>();
    registerType<animstopscript>();
    registerType<testanimator>();
    registerType<TestScript>();
    registerType<CamRotate>();
    registerType<IntroFlightLanding>();
}

}  // namespace busway
