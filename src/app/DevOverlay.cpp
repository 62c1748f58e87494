/*
 * Draws frame times, render costs and recent log lines over the game with ordinary UI widgets.
 * Each update stores the frame's cost in a ring buffer, even while hidden, and then, if shown,
 * rewrites the text and resizes and recolours the bars from that buffer. The widgets are created
 * on the first toggle and from then on only switched on and off, so the widget pointers are null
 * until that moment.
 */
#include "app/DevOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace busway {
namespace {

// Over the scene's own canvases, under a refused scene reload's faults.
constexpr int kSortOrder = 9000;
constexpr glm::vec2 kPanelPosition{300, -10};  // right of the minimap, from the top-left corner
constexpr glm::vec2 kPanelSize{620, 330};
constexpr float kBarWidth = 4.0f;
constexpr float kGraphHeight = 80.0f;
constexpr std::size_t kLogLineLength = 96;

// Both anchors get the same point, so the rectangle does not stretch with its parent and `size` is
// its full size.
UiRect& place(SceneObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
              glm::vec2 size) {
    UiRect& rect = object.addComponent<UiRect>();
    rect.setAnchorMin(anchor);
    rect.setAnchorMax(anchor);
    rect.setPivot(pivot);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return rect;
}

Image& plainRect(SceneObject& object, Color color) {
    Image& image = object.addComponent<Image>();
    image.setColor(color);
    image.setRaycastTarget(false);  // clicks go through to the game
    return image;
}

// Green within a 60 Hz frame, amber within two, red beyond.
Color barColor(double milliseconds) {
    // The half millisecond absorbs jitter: 17.0 ms is still green (limit about 17.17), 17.5 ms is
    // amber.
    if (milliseconds <= 1000.0 / 60.0 + 0.5) return {0.3f, 0.85f, 0.4f, 1};
    if (milliseconds <= DevOverlay::kGraphTopMilliseconds + 0.5) return {0.95f, 0.75f, 0.2f, 1};
    return {0.95f, 0.3f, 0.25f, 1};
}

// snprintf cuts the result at 159 characters, so a longer piece loses its end, including a closing
// newline.
std::string printed(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

DevOverlay::DevOverlay(Engine& engine) : engine_(engine) {}

void DevOverlay::update(bool toggle, const FrameCost& cost, const RenderStats& stats) {
    // Recorded before the check for being hidden, so the graph already has its history when it is
    // opened.
    frameTimes_[next_] = cost.frameMilliseconds;
    next_ = (next_ + 1) % kGraphFrames;
    last_ = cost;
    if (toggle) {
        shown_ = !shown_;
        // root_ doubles as the mark that the widgets exist; building twice would leave a second
        // set in the scene.
        if (shown_ && !root_) build();
        if (root_) root_->setActive(shown_);
    }
    if (!shown_) return;
    text_->setText(figures(stats));
    for (std::size_t i = 0; i < kGraphFrames; ++i) {
        // The newest bar on the right.
        const std::size_t framesAgo = kGraphFrames - 1 - i;
        UiRect* rect = bars_[i]->object().get<UiRect>();
        // At least one unit high, so that a slot with no time in it still shows a bar.
        rect->setSizeDelta({kBarWidth - 1, std::max(1.0f, barFill(framesAgo) * kGraphHeight)});
        // next_ is the oldest slot once it has moved on, so next_ + i runs from oldest to newest
        // and names the same slot as barFill(framesAgo).
        bars_[i]->setColor(barColor(frameTimes_[(next_ + i) % kGraphFrames]));
    }
}

float DevOverlay::barFill(std::size_t framesAgo) const {
    // For framesAgo 0 this is the slot just before next_, the last one written. framesAgo must be
    // below kGraphFrames, or the unsigned subtraction can wrap.
    const double ms = frameTimes_[(next_ + kGraphFrames - 1 - framesAgo) % kGraphFrames];
    return static_cast<float>(std::clamp(ms / kGraphTopMilliseconds, 0.0, 1.0));
}

std::string DevOverlay::figures(const RenderStats& stats) const {
    const double slowest = *std::max_element(frameTimes_.begin(), frameTimes_.end());
    std::string text =
        printed("frame %.1f ms (slowest %.1f)   simulate %.2f ms   physics step %.2f ms\n",
                last_.frameMilliseconds, slowest, last_.simulateMilliseconds,
                last_.physicsStepMilliseconds);
    text += "render CPU";
    for (const RenderStats::Pass& pass : stats.passes)
        text += printed("   %s %.2f", pass.name, pass.cpuMilliseconds);
    text += " ms\nrender GPU";
    for (const RenderStats::Pass& pass : stats.passes)
        text += printed("   %s %.2f", pass.name, pass.gpuMilliseconds);
    text += printed(" ms\ndraws %d   triangles %lld\n", stats.draws,
                    static_cast<long long>(stats.triangles));
    const std::vector<std::string> lines = Log::lines();
    // Starts at most kLogLines from the end: ten lines start at index 4, while four start at 0
    // because the min stops the subtraction from wrapping. Of an entry with several lines only the
    // first is kept, cut to kLogLineLength.
    for (std::size_t i = lines.size() - std::min(lines.size(), kLogLines); i < lines.size(); ++i)
        text += "\n" + lines[i].substr(0, lines[i].find('\n')).substr(0, kLogLineLength);
    return text;
}

void DevOverlay::build() {
    Scene& scene = engine_.persistentScene();
    root_ = &scene.createObject(kObjectName);
    root_->addComponent<Canvas>().setSortOrder(kSortOrder);
    // Anchored to opposite corners with no extra size, so it covers the whole canvas.
    UiRect& screen = root_->addComponent<UiRect>();
    screen.setAnchorMin({0, 0});
    screen.setAnchorMax({1, 1});
    screen.setSizeDelta({0, 0});

    SceneObject& panel = scene.createObject("Panel", &root_->transform());
    place(panel, {0, 1}, {0, 1}, kPanelPosition, kPanelSize);
    plainRect(panel, {0.05f, 0.06f, 0.08f, 0.8f});

    SceneObject& graph = scene.createObject("Graph", &panel.transform());
    // 120 bars of 4 units make the graph 480 wide.
    place(graph, {0, 1}, {0, 1}, {10, -10}, {kBarWidth * kGraphFrames, kGraphHeight});
    plainRect(graph, {0.0f, 0.0f, 0.0f, 0.5f});
    for (std::size_t i = 0; i < kGraphFrames; ++i) {
        SceneObject& bar = scene.createObject("Bar", &graph.transform());
        // Pivot and anchor at the bottom left make a bar grow upwards; its width is one unit less
        // than its step, which leaves a gap.
        place(bar, {0, 0}, {0, 0}, {kBarWidth * static_cast<float>(i), 0}, {kBarWidth - 1, 1});
        bars_[i] = &plainRect(bar, barColor(0));
    }

    SceneObject& figures = scene.createObject("Figures", &panel.transform());
    // Starts 100 below the panel's top, 10 under the graph, and leaves a margin of 10 at the sides
    // and bottom.
    place(figures, {0, 1}, {0, 1}, {10, -20 - kGraphHeight},
          {kPanelSize.x - 20, kPanelSize.y - 30 - kGraphHeight});
    text_ = &figures.addComponent<Text>();
    text_->setFontSize(14);
    text_->setColor({0.9f, 0.92f, 0.95f, 1});
}

}  // namespace busway
