/*
 * Plays the hotel mission in pieces: standing in the arrival bay fills a gauge, confirming the
 * arrival opens the meeting point, a timed scene hands over the keys, and the bus ends in a final
 * bay. The scripts share scene objects, so one script's effect is often seen through an object
 * that another also holds. Bay entries and exits are delivered as trigger hooks, while running the
 * engine advances the gauges and the scene. The last test covers zones that act on a player object
 * by their tag.
 */
#include <gtest/gtest.h>

#include "missions/HotelParkingScript.h"
#include "missions/Hotelfinallparking.h"
#include "missions/ParkingboyScript.h"
#include "missions/PlayerTrigger.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "tests/missions/WalkingTestSupport.h"

namespace busway {
namespace {

// The hotel around the walking level: the arrival bay, the meeting point with the hand-over
// scene, and the final bay, each wired as a hotel level wires them.
class HotelValetTest : public test::WalkingTest {
  protected:
    // The members below are already built when this body runs, so it only connects them and sets
    // the starting state. The arrival bay takes the bus bodies themselves, whereas the final bay
    // takes their scene objects and camera pivots. Entry i of buses and pivots must stay paired,
    // because the final bay test reads both by the same index.
    HotelValetTest() {
        arrivalGauge = &image("ArrivalGauge");
        arrival.parkingimage = arrivalGauge;
        arrival.car1 = buses[0];
        arrival.car2 = buses[1];
        arrival.car3 = buses[2];
        arrival.car4 = buses[3];
        arrival.parkingimageobject = &marker;
        arrival.exitcarbutton = &exitButton;
        arrival.hotelparkingpath = &toHotel;
        arrival.hotelparkingobjectivedialouge = &arrivedDialog;
        arrival.parkingboypath = &toValet;
        arrival.object().addComponent<BoxCollider>();

        // The meeting point starts closed. Confirming the arrival dialog has to enable this box,
        // which is what the arrival test looks for.
        meetingBox.setEnabled(false);
        valet.fakeparkingboy = &standingValet;
        valet.parkingboyoriginal = &valetWalker;
        valet.myplayer = &walker;
        valet.parkingboydialouge = &valetDialog;
        // One pivot fills both this field and parkingboyoriginalcom, so the camera target checks
        // compare against the same object after the scene and after leaving the bus.
        valet.parkingboycamerapivot = &valetPivot;
        valet.parkingboypath = &toValet;
        valet.finalparkingpath = &toFinalBay;
        valet.parkingboyoriginalcom = &valetPivot;
        valet.arrow = &arrow;
        valet.parkingcharacters = &handOver;
        valet.parkingcamera = &handOverCamera;
        valet.maincamerahandle = &level.camera->object();
        valet.businessmankey = &driverKey;
        valet.valletboykey = &valetKey;

        finalGauge = &image("FinalGauge");
        final.parkingimage = finalGauge;
        final.car1 = &buses[0]->object();
        final.car2 = &buses[1]->object();
        final.car3 = &buses[2]->object();
        final.car4 = &buses[3]->object();
        final.car1com = pivots[0];
        final.car2com = pivots[1];
        final.car3com = pivots[2];
        final.car4com = pivots[3];

        // These objects start inactive so that finding one active later proves a script turned it
        // on.
        for (SceneObject* hidden : {&arrivedDialog, &toValet, &valetDialog, &valetWalker, &handOver,
                                    &handOverCamera, &driverKey, &valetKey, &arrow, &toFinalBay})
            hidden->setActive(false);
        useBus(1);
        t.frame();
    }

    // The gauge starts disabled and empty, so a visible or partly filled one is the work of the
    // bay under test.
    Image& image(const std::string& name) {
        Image& gauge = t.create(name).addComponent<Image>();
        gauge.setEnabled(false);
        gauge.setFillAmount(0.0f);
        return gauge;
    }
    void enter(Script& bay) { trigger(bay.object(), kHookTriggerEnter, *cabin); }
    // The collider is a parameter because the arrival bay also reacts to something other than the
    // bus leaving it.
    void leave(Script& bay, Collider& what) { trigger(bay.object(), kHookTriggerExit, what); }
    // Parks the bus in the arrival bay and confirms the objective.
    void parkAtTheHotel() {
        enter(arrival);
        // The gauge fills in one second of standing, so 1.1 s completes it with a small margin
        // before the objective is confirmed.
        t.run(1.1);
        arrival.OKhotelparkingobjectivedialougeclicked();
    }

    HotelParkingScript& arrival = t.create("ArrivalBay").addComponent<HotelParkingScript>();
    Image* arrivalGauge = nullptr;
    SceneObject& marker = t.create("Marker");
    SceneObject& toHotel = t.create("ToHotel");
    SceneObject& toValet = t.create("ToValet");
    SceneObject& toFinalBay = t.create("ToFinalBay");
    SceneObject& arrivedDialog = t.create("ArrivedDialog");
    // Declaration order matters from here on: the box, the script and the arrow refer to this
    // object while they are being initialised, as the pivot and the keys do to their parents.
    SceneObject& meetingPoint = t.create("MeetingPoint");
    BoxCollider& meetingBox = meetingPoint.addComponent<BoxCollider>();
    ParkingboyScript& valet = meetingPoint.addComponent<ParkingboyScript>();
    SceneObject& arrow = t.create("Arrow", &meetingPoint);
    SceneObject& standingValet = t.create("StandingValet");
    SceneObject& valetWalker = t.create("Valet");
    SceneObject& valetPivot = t.create("ValetPivot", &valetWalker);
    SceneObject& valetDialog = t.create("ValetDialog");
    SceneObject& handOver = t.create("HandOver");
    SceneObject& handOverCamera = t.create("HandOverCamera");
    SceneObject& driverKey = t.create("DriverKey", &handOver);
    SceneObject& valetKey = t.create("ValetKey", &handOver);
    SceneObject& finalBay = t.create("FinalBay");
    Hotelfinallparking& final = finalBay.addComponent<Hotelfinallparking>();
    // No field of the final bay is set to this object, yet the bay is expected to switch it off.
    // Keep its name and its place under the bay when changing the fixture.
    SceneObject& finalPath = t.create("parking path", &finalBay);
    Image* finalGauge = nullptr;
};

TEST_F(HotelValetTest, ABusRollingOutOfTheArrivalBayStartsAgainFromAnEmptyGauge) {
    enter(arrival);
    EXPECT_TRUE(arrivalGauge->enabled());
    t.run(0.5);
    EXPECT_NEAR(arrivalGauge->fillAmount(), 0.5f, 0.03f);
    leave(arrival, *cabin);
    EXPECT_EQ(arrivalGauge->fillAmount(), 0.0f);
    EXPECT_FALSE(arrivalGauge->enabled());
    // Neither the earlier half second nor this time outside may count. Carried over, 0.5 + 0.8
    // would give 1.3 s and park the bus; a fresh start gives only 0.8 s.
    t.run(0.8);
    enter(arrival);
    t.run(0.8);
    EXPECT_FALSE(arrivedDialog.activeSelf()) << "0.8 s of a new stand is not a full gauge";
    EXPECT_FALSE(buses[0]->isKinematic());
}

TEST_F(HotelValetTest, TheArrivalParkingRunsOnceThoughTheBusStaysForManyFrames) {
    enter(arrival);
    // Just past the one second the gauge needs, so the parking has happened once when the checks
    // begin.
    t.run(1.05);
    EXPECT_TRUE(arrivedDialog.activeSelf());
    EXPECT_TRUE(buses[0]->isKinematic());
    EXPECT_FALSE(buses[1]->isKinematic()) << "only the bus in use is parked";
    EXPECT_TRUE(exitButton.activeSelf() && toValet.activeSelf());
    EXPECT_FALSE(marker.activeSelf() || toHotel.activeSelf() || arrivalGauge->enabled());
    EXPECT_FALSE(level.buttons[0]->activeSelf());

    arrival.OKhotelparkingobjectivedialougeclicked();
    EXPECT_TRUE(meetingBox.enabled() && arrow.activeSelf());
    // The bus has not left the bay, and two further seconds are enough to fill the gauge twice if
    // it could start again. A second parking would reopen the dialog that the OK has closed.
    t.run(2.0);
    EXPECT_FALSE(arrivedDialog.activeSelf()) << "a full gauge does not park the bus again";

    // The walker stepping out of the bay turns the guidance back, as any collider leaving does.
    BoxCollider& feet = test::taggedCollider(t, "Feet", "parkingboy");
    leave(arrival, feet);
    EXPECT_TRUE(marker.activeSelf() && toHotel.activeSelf());
    EXPECT_FALSE(toValet.activeSelf());
}

TEST_F(HotelValetTest, TheHandOverWaitsStandStillWhileThePauseHoldsTheGame) {
    parkAtTheHotel();
    exit.ExitCarClicked();
    // The collider hangs under the walker and carries the tag with which the meeting point is
    // entered in this test.
    BoxCollider& feet = test::taggedCollider(t, "Feet", "parkingboy", &walker);
    trigger(meetingPoint, kHookTriggerEnter, feet);
    ASSERT_TRUE(valetDialog.activeSelf());
    EXPECT_TRUE(Log::contains("parking boy is here"));

    valet.parkingboyokbuttonclicked();
    EXPECT_TRUE(handOver.activeSelf() && handOverCamera.activeSelf() && driverKey.activeSelf());
    EXPECT_FALSE(walker.activeSelf() || standingValet.activeSelf() || valetDialog.activeSelf());
    EXPECT_FALSE(level.camera->object().activeSelf());
    EXPECT_FALSE(meetingBox.enabled() || arrival.object().get<BoxCollider>()->enabled());

    controller().PauseButton();
    // Five seconds outlast the whole scene, so the keys or the camera would already have changed
    // if the waits ran on real time.
    t.run(5.0);
    EXPECT_TRUE(driverKey.activeSelf()) << "paused: the keys wait";
    EXPECT_TRUE(handOverCamera.activeSelf()) << "paused: the hand-over scene waits";
    controller().ResumeButton();
    // The waits resume from zero: 1.1 s is just short of the key change at 1.2 s, and the next 0.2
    // s brings the total to 1.3 s.
    t.run(1.1);
    EXPECT_TRUE(driverKey.activeSelf());
    t.run(0.2);
    EXPECT_FALSE(driverKey.activeSelf());
    EXPECT_TRUE(valetKey.activeSelf()) << "the keys change hands 1.2 s after the OK";
    // The total is now 2.9 s and the scene still shows. Another 0.2 s makes 3.1 s, by which time
    // the main camera is back and the valet walks.
    t.run(1.6);
    EXPECT_TRUE(handOverCamera.activeSelf());
    t.run(0.2);
    EXPECT_FALSE(handOverCamera.activeSelf() || handOver.activeSelf());
    EXPECT_TRUE(level.camera->object().activeSelf() && valetWalker.activeSelf());
    EXPECT_TRUE(toFinalBay.activeSelf());
    EXPECT_EQ(level.camera->target.get(), &valetPivot);
}

TEST_F(HotelValetTest, LeavingTheBusAfterTheHandOverBringsOutTheValet) {
    parkAtTheHotel();
    valet.parkingboyokbuttonclicked();
    // The 3.1 s carry the scene past its end, so the following exit from the bus happens with the
    // valet already in charge.
    t.run(3.1);
    reach->EnterButtonClicked();
    exit.ExitCarClicked();
    EXPECT_FALSE(walker.activeSelf());
    EXPECT_TRUE(valetWalker.activeSelf());
    // The valet must appear at the drop-off of the first bus, the one the fixture put in use.
    EXPECT_EQ(valetWalker.transform().position(), dropOffs[0]->transform().position());
    EXPECT_EQ(level.camera->target.get(), &valetPivot);
}

TEST_F(HotelValetTest, TheFinalBayLocksTheBusAndCirclesTheCameraEveryFrameItStays) {
    // Using the second bus shows that the bay picks by the bus in use: index 1 must freeze and
    // turn while index 0 stays free.
    useBus(2);
    enter(final);
    t.run(1.0);
    t.frame();
    const float yaw = pivots[1]->transform().eulerAngles().y;
    t.frames(10);
    EXPECT_TRUE(buses[1]->isKinematic());
    EXPECT_FALSE(buses[0]->isKinematic());
    // The pivot turns half a degree per frame, so ten frames add 5 degrees whatever their length
    // in seconds.
    EXPECT_NEAR(pivots[1]->transform().eulerAngles().y - yaw, 10 * 0.5f, 1e-3f);
    EXPECT_FALSE(finalGauge->enabled() || finalPath.activeSelf());
    EXPECT_FALSE(level.camera->smoothFollow.followVelocity);
    // Buttons shown by something else go again at the next frame.
    controller().ShowGameButtons();
    t.frame();
    EXPECT_FALSE(level.buttons[0]->activeSelf());

    leave(final, *cabin);
    EXPECT_EQ(finalGauge->fillAmount(), 0.0f);
    // The angle is read after the exit, so ten frames without any change prove that the turning
    // has ended although the bus is still frozen.
    const float left = pivots[1]->transform().eulerAngles().y;
    t.frames(10);
    EXPECT_EQ(pivots[1]->transform().eulerAngles().y, left) << "the circling stops";
    EXPECT_TRUE(buses[1]->isKinematic()) << "the bus stays frozen";
}

// A player object ends the level in a zone by the zone's tag, once per zone, and only while the
// level runs.
TEST_F(HotelValetTest, APlayerObjectCompletesOrFailsTheLevelInTaggedZones) {
    // The probe sits under a bus and gets a frame before its first zone.
    SceneObject& probe = t.create("Probe", &buses[0]->object());
    probe.addComponent<PlayerTrigger>();
    t.frame();
    BoxCollider& elsewhere = test::taggedCollider(t, "Shelter", "Untagged");
    trigger(probe, kHookTriggerEnter, elsewhere);
    EXPECT_TRUE(elsewhere.enabled());
    EXPECT_FALSE(controller().isGameComplete || controller().gameIsOver);

    // The pause shows that two effects are separate: the zone's collider is switched off although
    // the level refuses the completion.
    controller().PauseButton();
    BoxCollider& finish = test::taggedCollider(t, "Finish", "stuntfinalposition");
    trigger(probe, kHookTriggerEnter, finish);
    EXPECT_FALSE(finish.enabled()) << "the zone is spent";
    EXPECT_FALSE(controller().isGameComplete) << "paused: no completion";
    controller().ResumeButton();

    // The game has resumed, so this zone both switches off and ends the level as a failure.
    BoxCollider& water = test::taggedCollider(t, "Water", "Fail");
    trigger(probe, kHookTriggerEnter, water);
    EXPECT_FALSE(water.enabled());
    EXPECT_TRUE(controller().gameIsOver);
}

}  // namespace
}  // namespace busway
