#pragma once

// Tags and object names that scripts of different parts find each other by. Compared exactly,
// case included.
namespace busway::tags {

inline constexpr const char* Player = "Player";  // the bus collider objective triggers react to
inline constexpr const char* sitcar = "sitcar";  // the bus collider camera and hotel triggers see
inline constexpr const char* Untagged = "Untagged";  // written onto what has been counted
inline constexpr const char* Cars = "Cars";

// Inside a level scene: the checkpoint chain's triggers and the boxes the first level counts.
inline constexpr const char* checkpoint = "checkpoint";
inline constexpr const char* box = "box";
// The walking figures of a bus stop, counted by its end trigger.
inline constexpr const char* passengers = "passengers";
// The stunt park: rings and baskets share one tag, so a level uses one kind or the other.
inline constexpr const char* basket = "basket";
inline constexpr const char* barrier = "barrier";
inline constexpr const char* stunt = "stunt";  // the stunt camera's triggers
// The walking missions: the walker the hotel's meeting point waits for, the zone beside a
// stopped car that opens the ticket, the traffic cars that stop zones hold, and the zones a
// player object completes or fails the level in.
inline constexpr const char* parkingboy = "parkingboy";
inline constexpr const char* challan = "challan";
inline constexpr const char* trafficstop = "trafficstop";
inline constexpr const char* stuntfinalposition = "stuntfinalposition";
inline constexpr const char* Fail = "Fail";

}  // namespace busway::tags

namespace busway::names {

inline constexpr const char* Cars = "Cars";  // its children are the buses, in bus-number order
inline constexpr const char* buttonclick = "buttonclick";  // its audio source plays the UI click
inline constexpr const char* checkpoints = "checkpoints";  // its children: the checkpoint groups

}  // namespace busway::names
