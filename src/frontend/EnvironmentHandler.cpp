/*
 * Turns the environment screen's buttons into scene loads, passing the choice on through
 * GameConstants::enviormentNo.
 */
#include "frontend/EnvironmentHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "state/GameConstants.h"
#include "state/SceneNames.h"

namespace busway {

void EnvironmentHandler::describe(Describe<EnvironmentHandler>& d) {
    d.method("EnvironmentButtonClicked", &EnvironmentHandler::EnvironmentButtonClicked);
    d.method("BackButtonClicked", &EnvironmentHandler::BackButtonClicked);
}

void EnvironmentHandler::EnvironmentButtonClicked(int index) {
    // Set before the load, so the choice is already in place when the next scene's scripts run.
    GameConstants::enviormentNo = index;
    Engine::current().scenes().load(scenes::BusSelection);
}

void EnvironmentHandler::BackButtonClicked() {
    Engine::current().scenes().load(scenes::MainMenu);
}

}  // namespace busway
