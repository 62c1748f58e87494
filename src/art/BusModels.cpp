#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "art/ArtParts.h"
#include "art/Decals.h"
#include "art/Palette.h"
#include "platform/render/mesh/Extrude.h"
#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/Primitives.h"

namespace busway::art {
namespace {

// The figures come from the bus prefabs (collider boxes, wheel mounts and radii); the root
// stands on the ground, so a wheel's centre rests at its radius.
struct BusShape {
    const char* name;
    float length, width;
    float floorY;  // underside of the body
    float roofY;   // top of the cabin
    float wheelRadius;
    float wheelX;     // centre of a wheel across the bus
    float wheelZ[3];  // axles front to back; 0 = none
    float rake;       // how far the windscreen top leans back
    float screenBottom;
    float windowBottom;
    float chamfer;   // the roof's front and rear edges
    float doorZ[2];  // centres of the doors on the kerb side (+X); 0 = none
    float doorWidth;
    bool roofPod;  // a roof-mounted air-conditioning unit on town buses
    bool luggageBays;
    glm::vec3 livery, stripe, roof;
};

// One bus a block reads better than one figure a line.
// clang-format off
constexpr BusShape kBuses[] = {
    {.name = "mesh/bus_1", .length = 8.5f, .width = 2.3f, .floorY = 0.45f, .roofY = 2.9f,
     .wheelRadius = 0.45f, .wheelX = 0.975f, .wheelZ = {2.35f, -1.85f, 0.0f}, .rake = 0.15f,
     .screenBottom = 1.0f, .windowBottom = 1.55f, .chamfer = 0.15f, .doorZ = {3.55f, 0.05f},
     .doorWidth = 0.95f, .roofPod = true, .luggageBays = false, .livery = {0.98f, 0.78f, 0.12f},
     .stripe = {0.12f, 0.58f, 0.3f}, .roof = {0.95f, 0.95f, 0.92f}},
    {.name = "mesh/bus_2", .length = 12.0f, .width = 2.5f, .floorY = 0.45f, .roofY = 3.1f,
     .wheelRadius = 0.5f, .wheelX = 1.025f, .wheelZ = {3.3f, -2.6f, 0.0f}, .rake = 0.1f,
     .screenBottom = 0.95f, .windowBottom = 1.55f, .chamfer = 0.15f, .doorZ = {4.75f, 0.35f},
     .doorWidth = 1.25f, .roofPod = true, .luggageBays = false, .livery = {0.84f, 0.12f, 0.1f},
     .stripe = {0.97f, 0.93f, 0.82f}, .roof = {0.85f, 0.86f, 0.88f}},
    {.name = "mesh/bus_3", .length = 12.5f, .width = 2.5f, .floorY = 0.45f, .roofY = 3.4f,
     .wheelRadius = 0.5f, .wheelX = 1.025f, .wheelZ = {3.65f, -2.45f, 0.0f}, .rake = 0.3f,
     .screenBottom = 1.2f, .windowBottom = 1.65f, .chamfer = 0.2f, .doorZ = {4.9f, 0.0f},
     .doorWidth = 1.0f, .roofPod = false, .luggageBays = true, .livery = {0.14f, 0.34f, 0.74f},
     .stripe = {0.85f, 0.87f, 0.9f}, .roof = {0.94f, 0.95f, 0.96f}},
    {.name = "mesh/bus_4", .length = 13.5f, .width = 2.55f, .floorY = 0.45f, .roofY = 3.6f,
     .wheelRadius = 0.52f, .wheelX = 1.05f, .wheelZ = {4.15f, -2.15f, -3.55f}, .rake = 0.45f,
     .screenBottom = 1.3f, .windowBottom = 1.8f, .chamfer = 0.3f, .doorZ = {5.45f, 0.0f},
     .doorWidth = 1.0f, .roofPod = false, .luggageBays = true, .livery = {0.93f, 0.94f, 0.95f},
     .stripe = {0.6f, 0.63f, 0.68f}, .roof = {0.97f, 0.97f, 0.97f}},
};
// clang-format on

constexpr float kPodHeight = 0.14f;  // the pod's top is the cabin top; the roof sits lower
constexpr float kArchGap = 0.1f;     // between a tyre and its arch
constexpr int kArchPoints = 9;
constexpr float kLayer = 0.008f;  // how far each painted layer stands off the panel

class BusPainter {
  public:
    BusPainter(MeshBuilder& b, const BusShape& s)
        : b_(b),
          s_(s),
          halfLength_(s.length * 0.5f),
          halfWidth_(s.width * 0.5f),
          roofTop_(s.roofPod ? s.roofY - kPodHeight : s.roofY) {}

    void paint() {
        shell();
        wheelWells();
        sideWindows();
        for (float side : {-1.0f, 1.0f})
            stripe(side);
        doors();
        if (s_.luggageBays) luggageBays();
        front();
        rear();
        bumpers();
        if (s_.roofPod) roofPod();
    }

  private:
    float archRadius() const { return s_.wheelRadius + kArchGap; }

    // Where the front face is at height y: straight up to the windscreen, then leaning back.
    float frontAt(float y) const {
        const float t = std::clamp(
            (y - s_.screenBottom) / (roofTop_ - s_.chamfer - s_.screenBottom), 0.0f, 1.0f);
        return halfLength_ - s_.rake * t;
    }

    // Side profile in (z, y), rear bottom first, the arches cut up into the lower edge.
    std::vector<glm::vec2> profile() const {
        std::vector<glm::vec2> points{{-halfLength_, s_.floorY}};
        std::vector<float> axles;
        for (float z : s_.wheelZ)
            if (z != 0.0f) axles.push_back(z);
        std::sort(axles.begin(), axles.end());
        const float r = archRadius();
        const float below = std::asin(std::clamp((s_.floorY - s_.wheelRadius) / r, -1.0f, 1.0f));
        for (float z : axles) {
            // From the rear foot of the arch over the top to its front foot.
            for (int i = 0; i < kArchPoints; ++i) {
                const float t = static_cast<float>(i) / (kArchPoints - 1);
                const float angle =
                    glm::pi<float>() - below - t * (glm::pi<float>() - 2.0f * below);
                points.push_back({z + r * std::cos(angle), s_.wheelRadius + r * std::sin(angle)});
            }
        }
        const float nose = 0.12f;
        points.push_back({halfLength_ - nose, s_.floorY});
        points.push_back({halfLength_, s_.floorY + nose});
        points.push_back({halfLength_, s_.screenBottom});
        points.push_back({halfLength_ - s_.rake, roofTop_ - s_.chamfer});
        points.push_back({halfLength_ - s_.rake - s_.chamfer, roofTop_});
        points.push_back({-halfLength_ + s_.chamfer, roofTop_});
        points.push_back({-halfLength_, roofTop_ - s_.chamfer});
        return points;
    }

    bool inArch(float z) const {
        for (float axle : s_.wheelZ)
            if (axle != 0.0f && std::abs(z - axle) <= archRadius() + 0.01f) return true;
        return false;
    }

    void shell() {
        const std::size_t first = b_.vertexCount();
        const std::vector<glm::vec2> outline = profile();
        appendExtrusion(b_, outline, ExtrudeAxis::X, -halfWidth_, halfWidth_);
        b_.paint(first, [this](const glm::vec3& p, const glm::vec3& n) {
            if (n.y < -0.5f || (std::abs(n.x) < 0.5f &&
                                p.y < s_.wheelRadius + archRadius() + 0.01f && inArch(p.z)))
                return glm::vec4(palette::kUnderside, 1.0f);
            if (n.y > 0.5f && p.y > roofTop_ - 0.01f) return glm::vec4(s_.roof, 1.0f);
            return glm::vec4(s_.livery, 1.0f);
        });
    }

    // Dark blocks inside the body above each axle, so the arches read as wells, not holes.
    void wheelWells() {
        b_.setColor(palette::kUnderside);
        const float inner = s_.wheelX - 0.2f;
        const float top = s_.wheelRadius + archRadius() + 0.02f;
        for (float z : s_.wheelZ) {
            if (z == 0.0f) continue;
            b_.appendAt(makeBox({2.0f * inner, top - s_.floorY, 2.0f * archRadius()}),
                        {0.0f, (top + s_.floorY) * 0.5f, z});
        }
    }

    // A painted rectangle on a side panel (side -1 or +1), `layer` coats off the panel.
    void sideRect(float side, float z0, float z1, float y0, float y1, int layer) {
        const float x = side * (halfWidth_ + kLayer * static_cast<float>(layer));
        b_.addRect({x, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {0.0f, 0.0f, (z1 - z0) * 0.5f},
                   {0.0f, (y1 - y0) * 0.5f, 0.0f}, {side, 0.0f, 0.0f});
    }

    void sideWindows() {
        b_.setColor(palette::kGlass);
        const float top = roofTop_ - 0.22f, bottom = s_.windowBottom;
        const float rearZ = -halfLength_ + 0.3f;
        const float frontZ = std::min(frontAt(top), frontAt(bottom)) - 0.12f;
        const int panes = std::max(2, static_cast<int>(std::lround((frontZ - rearZ) / 1.5f)));
        const float pillar = 0.14f;
        const float pane = (frontZ - rearZ - pillar * static_cast<float>(panes - 1)) / panes;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (halfWidth_ + kLayer);
            for (int i = 0; i < panes; ++i) {
                const float z0 = rearZ + static_cast<float>(i) * (pane + pillar);
                const bool last = i == panes - 1;
                // The driver's pane follows the windscreen's lean.
                const float zTop = last ? frontAt(top) - 0.12f : z0 + pane;
                const float zBottom = last ? frontAt(bottom) - 0.12f : z0 + pane;
                b_.addQuadFacing({x, bottom, z0}, {x, bottom, zBottom}, {x, top, zTop},
                                 {x, top, z0}, {side, 0.0f, 0.0f});
            }
        }
    }

    void stripe(float side) {
        b_.setColor(s_.stripe);
        const float top = s_.windowBottom - 0.12f;
        sideRect(side, -halfLength_ + 0.05f, frontAt(top) - 0.05f, top - 0.16f, top, 1);
    }

    // An outlined panel: a dark frame with the inside painted over it.
    void panel(float side, float z0, float z1, float y0, float y1, const glm::vec3& inside,
               float frame) {
        b_.setColor(palette::kTrim);
        sideRect(side, z0, z1, y0, y1, 2);
        b_.setColor(inside);
        sideRect(side, z0 + frame, z1 - frame, y0 + frame, y1 - frame, 3);
    }

    void doors() {
        const float bottom = s_.floorY + 0.12f, top = roofTop_ - 0.3f;
        for (float z : s_.doorZ) {
            if (z == 0.0f) continue;
            const float half = s_.doorWidth * 0.5f;
            // Two leaves, glazed almost to the step.
            panel(1.0f, z - half, z, bottom, top, palette::kGlassLight, 0.07f);
            panel(1.0f, z, z + half, bottom, top, palette::kGlassLight, 0.07f);
        }
    }

    void luggageBays() {
        // Between the front axle and the next one back.
        const float front = s_.wheelZ[0] - archRadius() - 0.2f;
        const float rear = s_.wheelZ[1] + archRadius() + 0.2f;
        const float top = s_.windowBottom - 0.35f, bottom = s_.floorY + 0.15f;
        const float gap = 0.1f, width = (front - rear - gap) * 0.5f;
        for (float side : {-1.0f, 1.0f})
            for (int i = 0; i < 2; ++i) {
                const float z0 = rear + static_cast<float>(i) * (width + gap);
                panel(side, z0, z0 + width, bottom, top, s_.livery, 0.03f);
            }
    }

    // A rectangle on the front or rear face (end +1 or -1), at x in [x0, x1].
    void endRect(float end, float x0, float x1, float y0, float y1, int layer) {
        const float z = end * (halfLength_ + kLayer * static_cast<float>(layer));
        b_.addRect({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z}, {(x1 - x0) * 0.5f, 0.0f, 0.0f},
                   {0.0f, (y1 - y0) * 0.5f, 0.0f}, {0.0f, 0.0f, end});
    }

    // A rectangle on the leaning windscreen panel, between heights y0 and y1.
    void screenRect(float x0, float x1, float y0, float y1, int layer) {
        paintOnProfileEdge(b_, {halfLength_, s_.screenBottom},
                           {halfLength_ - s_.rake, roofTop_ - s_.chamfer}, {1.0f, 0.0f}, x0, x1, y0,
                           y1, kLayer * static_cast<float>(layer));
    }

    void front() {
        const float w = halfWidth_;
        const float signTop = roofTop_ - s_.chamfer - 0.04f, signBottom = signTop - 0.3f;
        b_.setColor(palette::kGlass);
        screenRect(-w + 0.08f, w - 0.08f, s_.screenBottom + 0.06f, signBottom - 0.04f, 1);
        // Destination sign: a dark box with a line of amber "letters".
        b_.setColor(palette::kTrim);
        screenRect(-w + 0.2f, w - 0.2f, signBottom, signTop, 1);
        b_.setColor(palette::kSignText);
        const int letters = 9;
        const float span = 2.0f * (w - 0.4f), letter = span / letters;
        for (int i = 0; i < letters; ++i) {
            if (i == 2) continue;  // a gap between the route number and the name
            const float x0 = -w + 0.4f + static_cast<float>(i) * letter;
            screenRect(x0, x0 + letter * 0.75f, signBottom + 0.08f, signTop - 0.08f, 2);
        }
        b_.setColor(palette::kHeadlight);
        const float lampY = s_.floorY + 0.2f;
        for (float side : {-1.0f, 1.0f}) {
            const float outer = side * (w - 0.12f), inner = side * (w - 0.45f);
            endRect(1.0f, std::min(outer, inner), std::max(outer, inner), lampY, lampY + 0.16f, 1);
        }
        b_.setColor(palette::kIndicator);
        for (float side : {-1.0f, 1.0f}) {
            const float outer = side * (w - 0.12f), inner = side * (w - 0.3f);
            endRect(1.0f, std::min(outer, inner), std::max(outer, inner), lampY + 0.2f,
                    lampY + 0.28f, 1);
        }
        b_.setColor(palette::kTrim);
        endRect(1.0f, -0.55f, 0.55f, lampY - 0.02f, lampY + 0.2f, 1);
        b_.setColor(palette::kPlate);
        endRect(1.0f, -0.26f, 0.26f, lampY + 0.02f, lampY + 0.16f, 2);
    }

    void rear() {
        const float w = halfWidth_;
        b_.setColor(palette::kGlass);
        endRect(-1.0f, -w + 0.25f, w - 0.25f, s_.windowBottom + 0.15f, roofTop_ - s_.chamfer - 0.1f,
                1);
        b_.setColor(palette::kRearLight);
        const float lampY = s_.floorY + 0.45f;
        for (float side : {-1.0f, 1.0f}) {
            const float outer = side * (w - 0.1f), inner = side * (w - 0.28f);
            endRect(-1.0f, std::min(outer, inner), std::max(outer, inner), lampY, lampY + 0.45f, 1);
        }
        // Engine grille slats.
        b_.setColor(palette::kTrim);
        for (int i = 0; i < 4; ++i) {
            const float y = lampY + 0.05f + static_cast<float>(i) * 0.1f;
            endRect(-1.0f, -0.7f, 0.7f, y, y + 0.05f, 1);
        }
        b_.setColor(palette::kPlate);
        endRect(-1.0f, -0.26f, 0.26f, s_.floorY + 0.3f, s_.floorY + 0.42f, 1);
        // The route number in the top of the rear window, for whoever follows the bus.
        const float top = roofTop_ - s_.chamfer - 0.15f;
        b_.setColor(palette::kTrim);
        endRect(-1.0f, -0.45f, 0.45f, top - 0.28f, top, 2);
        b_.setColor(palette::kSignText);
        for (int digit = 0; digit < 3; ++digit) {
            const float x0 = -0.33f + static_cast<float>(digit) * 0.24f;
            endRect(-1.0f, x0, x0 + 0.18f, top - 0.22f, top - 0.06f, 3);
        }
    }

    void bumpers() {
        b_.setColor(palette::kTrim);
        const glm::vec3 size(s_.width - 0.06f, 0.28f, 0.12f);
        for (float end : {-1.0f, 1.0f})
            b_.appendAt(makeBevelBox(size, 0.04f),
                        {0.0f, s_.floorY + 0.12f, end * (halfLength_ - 0.02f)});
    }

    void roofPod() {
        b_.setColor(s_.roof * 0.92f);
        const float length = s_.length * 0.22f;
        b_.appendAt(makeBevelBox({s_.width * 0.6f, kPodHeight + 0.05f, length}, 0.05f),
                    {0.0f, s_.roofY - (kPodHeight + 0.05f) * 0.5f, -halfLength_ * 0.35f});
    }

    MeshBuilder& b_;
    const BusShape& s_;
    const float halfLength_, halfWidth_, roofTop_;
};

}  // namespace

void registerBusModels(AssetRegistry& registry) {
    for (const BusShape& shape : kBuses) {
        MeshBuilder builder;
        BusPainter(builder, shape).paint();
        registry.addProceduralMesh(shape.name, std::move(builder).build());
    }
}

}  // namespace busway::art
