/*
 * Calls registerType once per media type, so callers need none of the audio and animation headers.
 */
#include "platform/device/RegisterMediaTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/WaypointMover.h"
#include "platform/audio/AudioSource.h"

namespace busway {

void registerDeviceAndMediaTypes() {
    registerType<AudioSource>();
    registerType<Animator>();
    registerType<WaypointMover>();
}

}  // namespace busway
