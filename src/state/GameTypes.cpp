/*
 * Registers the game's script types with the engine, so that scene files can refer to them. Most
 * types get a line of their own here, while the frontend and the stunt park bring theirs in
 * through one group function each. A new script therefore needs its header above and a
 * registration, either here or in its group function. The list has no conditions: one call goes
 * through all of it from top to bottom.
 */
#include "state/GameTypes.h"

#include "ads/AdsPluginScript.h"
#include "frontend/RegisterFrontendTypes.h"
#include "level/BusSpeedReporter.h"
#include "level/CameraAngleScript.h"
#include "level/CameraShake.h"
#include "level/CarPointerScript.h"
#include "level/CheckPointScript.h"
#include "level/EnableTrafficColliders.h"
#include "level/EngineSound.h"
#include "level/Fail.h"
#include "level/GameplayScript.h"
#include "level/HudNotice.h"
#include "level/Level1Script.h"
#include "level/MinimapView.h"
#include "level/ObjectiveDialogScript.h"
#include "level/OffRoundAngle.h"
#include "level/RouteGuide.h"
#include "level/SpeedMeter.h"
#include "level/SteeringWheel.h"
#include "level/StuntFailScript.h"
#include "level/TriggerFeedback.h"
#include "level/VehicleManager.h"
#include "level/VehicleNitro.h"
#include "level/VehicleStandardInput.h"
#include "level/wheelrotation.h"
#include "missions/ChallanPositionScript.h"
#include "missions/ExitCarScript.h"
#include "missions/BayGauge.h"
#include "missions/FinalPositionScript.h"
#include "missions/HotelParkingScript.h"
#include "missions/Hotelfinallparking.h"
#include "missions/JoystickValueStore.h"
#include "missions/JoystickWalker.h"
#include "missions/LensFlayerHandlerScript.h"
#include "missions/ParkingPositionScript.h"
#include "missions/ParkingboyScript.h"
#include "missions/PassengerEndPosition.h"
#include "missions/PassengerEndPositionFinalPosition.h"
#include "missions/RegisterStuntTypes.h"
#include "missions/PlayerSitInCar.h"
#include "missions/PlayerTrigger.h"
#include "missions/TrafficStop.h"
#include "missions/carsstop.h"
#include "state/AudioScript.h"

namespace busway {

// Game scripts register here as they are written.
void registerGameTypes() {
    // The class is given as a template argument, so a misspelled or undeclared type stops the
    // build instead of failing when a scene loads.
    registerType<AudioScript>();
    registerType<AdsPluginScript>();
    // The frontend keeps its own list, so a new frontend script is added there and not here.
    registerFrontendTypes();
    registerType<GameplayScript>();
    registerType<ObjectiveDialogScript>();
    registerType<VehicleStandardInput>();
    registerType<SteeringWheel>();
    registerType<VehicleNitro>();
    registerType<VehicleManager>();
    registerType<BusSpeedReporter>();
    registerType<EngineSound>();
    registerType<SpeedMeter>();
    registerType<CarPointerScript>();
    registerType<wheelrotation>();
    registerType<CameraShake>();
    registerType<CameraAngleScript>();
    registerType<OffRoundAngle>();
    registerType<Fail>();
    registerType<StuntFailScript>();
    registerType<CheckPointScript>();
    registerType<Level1Script>();
    registerType<EnableTrafficColliders>();
    registerType<ParkingPositionScript>();
    registerType<FinalPositionScript>();
    // This type and the next are two separate classes despite the shared prefix; registering one
    // does not cover the other.
    registerType<PassengerEndPosition>();
    registerType<PassengerEndPositionFinalPosition>();
    // Stunt types are listed in their own function; the level's StuntFailScript is registered
    // above, outside that group.
    registerStuntTypes();
    registerType<JoystickValueStore>();
    registerType<JoystickWalker>();
    registerType<ExitCarScript>();
    registerType<PlayerSitInCar>();
    registerType<PlayerTrigger>();
    registerType<HotelParkingScript>();
    registerType<ParkingboyScript>();
    registerType<Hotelfinallparking>();
    registerType<TrafficStop>();
    registerType<carsstop>();
    registerType<ChallanPositionScript>();
    registerType<LensFlayerHandlerScript>();
    registerType<BayGauge>();
    registerType<HudNotice>();
    registerType<TriggerFeedback>();
    registerType<RouteGuide>();
    registerType<MinimapView>();
}

}  // namespace busway
