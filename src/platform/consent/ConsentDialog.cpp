/*
 * Collects consent sections and policy links, builds a window from them, and writes the answers to
 * the settings store when Save is pressed. The dialog object is a thin handle: the data lives in a
 * shared State, which the Save button's handler and the pending waits also hold, so the handle may
 * go out of scope while the window is up. Sections and links are added first, then show() draws
 * them once; State::close() stores the answers and sets the flag that isClosed() and
 * waitUntilClosed() read.
 */
#include "platform/consent/ConsentDialog.h"

#include "platform/consent/ConsentLook.h"
#include "platform/consent/ConsentStore.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiRect.h"

namespace busway::consent {

using namespace uibuild;

struct ConsentDialog::State {
    struct Section {
        std::string id;
        std::string title;
        std::string description;
        bool initiallyOn = false;
        // Empty until show() builds the section's row.
        Ref<Toggle> toggle;
    };
    std::vector<Section> sections;
    std::vector<std::string> policies;
    Ref<SceneObject> window;
    bool shown = false;
    bool closed = false;

    // Runs its body once, however often Save is pressed. A section without a live toggle is stored
    // with its initial value.
    void close() {
        if (closed) return;
        SettingsStore& store = Engine::current().store();
        for (const Section& section : sections) {
            const bool on = section.toggle ? section.toggle->isOn() : section.initiallyOn;
            // The enum's numbers are the stored format: storedConsent() reads 1 as no and 2 as
            // yes, so renumbering ConsentState would change the meaning of answers already saved.
            store.setInt(sectionKey(section.id),
                         static_cast<int>(on ? ConsentState::Yes : ConsentState::No));
        }
        store.flush();
        if (window) closeDialog(*window);
        // Set after the store is flushed, so whoever sees the dialog closed can already read the
        // answers.
        closed = true;
    }
};

ConsentDialog::ConsentDialog() : state_(std::make_shared<State>()) {}

ConsentDialog& ConsentDialog::addSectionWithToggle(std::string id, std::string title,
                                                   std::string description, bool initiallyOn) {
    state_->sections.push_back(
        {std::move(id), std::move(title), std::move(description), initiallyOn, {}});
    return *this;
}

ConsentDialog& ConsentDialog::addPrivacyPolicies(std::vector<std::string> urls) {
    state_->policies.insert(state_->policies.end(), urls.begin(), urls.end());
    return *this;
}

void ConsentDialog::show() {
    // The flag is not cleared on closing, so one dialog and its copies appear at most once; asking
    // again takes a new ConsentDialog.
    if (state_->shown) return;
    state_->shown = true;
    const float sectionHeight = 170.0f;
    const float linkHeight = 54.0f;
    // The 200 covers the title above and the Save button below. Two sections and one link give 200
    // + 340 + 54 = 594.
    const float height = 200.0f + sectionHeight * static_cast<float>(state_->sections.size()) +
                         linkHeight * static_cast<float>(state_->policies.size());
    SceneObject& window = dialogWindow(kName, "Privacy settings", std::min(height, 700.0f));
    state_->window = &window;
    // Offsets count up from the window's centre, so the first row sits 100 below the top edge. At
    // a height of 594 that is 197, the second section follows at 27 and the first link at -143.
    float y = std::min(height, 700.0f) * 0.5f - 100.0f;
    for (std::size_t i = 0; i < state_->sections.size(); ++i) {
        State::Section& section = state_->sections[i];
        SceneObject& row =
            window.scene()->createObject("Section" + std::to_string(i), &window.transform());
        auto& rect = row.addComponent<UiRect>();
        rect.setSizeDelta({820.0f, 44.0f});
        rect.setAnchoredPosition({0.0f, y});
        // The title takes the press for the whole row; the toggle draws its box at the left.
        SceneObject& title = label(row, "Title",
                                   {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f),
                                    glm::vec2(30.0f, 0.0f), glm::vec2(-60.0f, 0.0f)},
                                   section.title, 30, TextAlignment::Left);
        title.get<Text>()->setRaycastTarget(true);
        auto& toggle = row.addComponent<Toggle>();
        // Puts the box in its starting state without reporting it as a change made by the player.
        toggle.setIsOnWithoutNotify(section.initiallyOn);
        section.toggle = &toggle;
        label(window, "Description" + std::to_string(i),
              centred({820.0f, 110.0f}, {0.0f, y - 80.0f}), section.description, 20,
              TextAlignment::Left);
        y -= sectionHeight;
    }
    for (std::size_t i = 0; i < state_->policies.size(); ++i) {
        const std::string& url = state_->policies[i];
        linkButton(window, "Policy" + std::to_string(i), url, url, 0.0f, y, 820.0f);
        y -= linkHeight;
    }
    button(window, "Close", cornered({240.0f, 60.0f}, {0.5f, 0.0f}, 20.0f), "Save", kAcceptColour,
           [state = state_] { state->close(); });
}

bool ConsentDialog::isClosed() const {
    return state_->closed;
}

WaitAwaitable ConsentDialog::waitUntilClosed() const {
    // The wait holds the state itself rather than this dialog, so it stays valid if the dialog
    // object is destroyed first.
    std::shared_ptr<State> state = state_;
    return waitUntil([state] { return state->closed; });
}

}  // namespace busway::consent
