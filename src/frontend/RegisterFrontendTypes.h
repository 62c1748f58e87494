#pragma once

namespace busway {

// The menus' scripts: splash, main menu, garage, level selection, settings and menu widgets.
void registerFrontendTypes();

}  // namespace busway
