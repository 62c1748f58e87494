#pragma once

#include <epoxy/gl.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/gl/MaterialCache.h"
#include "platform/render/gl/MeshCache.h"

namespace busway {

// One mesh renderer of the frame, resolved to GPU data.
struct Drawable {
    const GpuMesh* mesh;
    const GpuMaterial* material;
    InstanceData instance;
    Sphere bounds;  // world space
    bool castShadows;
    bool mirrored;  // a negative scale turns its triangles' winding around
    bool transparent;
    std::uint32_t layerBit;        // the renderer's layer, as a cullingMask bit
    bool still = false;            // has stood still long enough to go into the kept shadow map
    bool kept = false;             // its shadow is in the kept map
    const void* source = nullptr;  // what it is drawn for, the same from frame to frame

    // Batches need like drawables side by side.
    bool drawsLike(const Drawable& other) const {
        return mesh == other.mesh && material == other.material && mirrored == other.mirrored &&
               transparent == other.transparent;
    }
};

// Orders drawables so that those drawn alike lie together.
bool drawOrderLess(const Drawable& a, const Drawable& b);

// What a batch list takes of the drawables.
enum class BatchPass {
    View,           // everything
    KeptCasters,    // shadow casters that stand still, into the kept shadow map
    MovingCasters,  // the other shadow casters, over a copy of it each frame
};

// Which version of its mesh each object of one view was drawn with last frame, so that an
// object seen about the switching size keeps its version until it is clearly nearer or farther:
// no flicker between the two while the camera hovers there.
class DetailMemory {
  public:
    // How much nearer (in view coverage) than the switch an object drawn far must come before it
    // is drawn near again.
    static constexpr float kBand = 1.15f;

    // Whether `source`, at `coverage` in a view that switches its mesh at `switchAt`, draws far.
    bool drawsFar(const void* source, float coverage, float switchAt);
    // The view is drawn again: what was not seen in the last drawing is forgotten.
    void beginView();

  private:
    std::unordered_map<const void*, bool> last_, next_;
};

// How a view picks the meshes it draws by their size in it, and which of them look up shadows.
struct ViewDetail {
    // The projection's vertical scale (1 / tan of half the field of view); 0 draws every mesh
    // as it is, however small.
    float viewScale = 0.0f;
    DetailMemory* memory = nullptr;  // none: each frame picks afresh
    // Where the view looks, and the view depth at which its shadows have faded out (0: it has
    // none). Batches wholly deeper are drawn without a shadow lookup.
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float shadowDepth = 0.0f;
};

// A run of visible drawables drawn with one instanced call.
struct Batch {
    const Drawable* first;  // material and flags of the run
    const GpuMesh* mesh;    // the first's mesh or its far version
    std::size_t firstInstance;
    std::size_t count;
    float nearest;  // metres from the eye to its nearest instance's centre
    bool shadowed;  // some of it lies nearer than the view's shadow depth
};

// The visible drawables of one pass, grouped into batches, with their instance data on the GPU.
class BatchList {
  public:
    BatchList();
    ~BatchList();
    BatchList(const BatchList&) = delete;
    BatchList& operator=(const BatchList&) = delete;

    // Takes the drawables (sorted by drawOrderLess) that meet the frustum, leaving out small
    // props (bounds under kPropRadius) farther than `propReach` from `eye`: a few pixels each,
    // yet each costs its whole mesh. The caster passes group by mesh alone and draw far
    // versions (they keep the outline). Opaque batches come nearest first (hidden pixels then
    // fail the depth test before shading), level sheets after the standing ones, transparent
    // ones last, farthest first; the instances of a batch in the same order. Takes
    // only drawables whose layer bit is in `layers`, and no small prop that stands across
    // `clearOf` (a lamp post or a tree between the driving camera and its bus). A view with a
    // `detail` scale leaves out what covers under kSmallest of it and draws far versions where
    // they stand in.
    void build(const std::vector<Drawable>& sorted, const Frustum& frustum, const glm::vec3& eye,
               float propReach, BatchPass pass, std::uint32_t layers, const SightLine& clearOf = {},
               const ViewDetail& detail = {});

    // Trees, lamps, people, cones and the like; not houses.
    static constexpr float kPropRadius = 3.5f;
    // View coverage (bounds' radius over distance, times the view scale) under which a thing is
    // left out: a radius of about a pixel and a half in a 720-line picture.
    static constexpr float kSmallest = 0.004f;

    const std::vector<Batch>& batches() const { return batches_; }
    // Each batch's instances lie at firstInstance..firstInstance + count.
    const std::vector<InstanceData>& instances() const { return instances_; }
    // Draws one batch with the current program (its instance slots bound here).
    void draw(const Batch& batch) const;

  private:
    // The drawables of the open run drawn with one version of its mesh.
    struct Group {
        Batch batch{};
        std::vector<std::pair<float, InstanceData>> instances;  // with their distances
    };
    // Puts the open run's groups into the list, a batch each.
    void closeRun();

    GLuint buffer_ = 0;
    std::vector<InstanceData> instances_;
    std::vector<Batch> batches_;
    Group groups_[2];  // of the open run: its own mesh, its far version
};

}  // namespace busway
