/*
 * Shows the path object on a button press; nothing here hides it again.
 */
#include "missions/TestScript.h"

namespace busway {

void TestScript::describe(Describe<TestScript>& d) {
    d.field("path", &TestScript::path);
    d.method("buttonClicked", &TestScript::buttonClicked);
}

void TestScript::buttonClicked() {
    path->setActive(true);
}

}  // namespace busway
