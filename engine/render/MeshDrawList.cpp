#include "engine/render/MeshDrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

MeshDrawList::Shading ShadingOf(const Material& m) {
    if (m.shader == "gradient") return MeshDrawList::Shading::Gradient;
    if (m.shader == "unlit") return MeshDrawList::Shading::Unlit;
    return MeshDrawList::Shading::Lit;
}

bool HasTriangles(const Mesh& mesh) { return mesh.vertices.empty() ? mesh.shape.kind != ShapeKind::None : !mesh.indices.empty(); }

// The middle of the mesh's bounds in its own space: of its vertices, or of the shape it is generated
// from (every shape stands centred on the origin but the cylinder, whose base is at y = 0).
glm::vec3 LocalCentre(const Mesh& mesh) {
    if (mesh.vertices.empty()) return mesh.shape.kind == ShapeKind::Cylinder ? glm::vec3(0, mesh.shape.size.y / 2, 0) : glm::vec3(0);
    glm::vec3 lo = mesh.vertices.front().position, hi = lo;
    for (const Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return (lo + hi) / 2.0f;
}

MeshDrawList::View ViewOf(const Camera& camera, glm::vec2 screen) {
    MeshDrawList::View v;
    v.eye = camera.gameObject().position();
    v.right = camera.Right();
    v.up = camera.Up();
    v.forward = camera.Forward();
    v.fieldOfView = camera.FieldOfViewOn(screen);
    v.nearClip = camera.nearClip;
    v.farClip = camera.farClip;
    v.aspect = screen.x / screen.y;
    return v;
}

// Depth first over the objects that show (as Scene::ForEachShown), handing each its world transform
// made from its parent's: the same product GameObject::localToWorld makes, once per object instead of
// once per ancestor.
template <class Visit>
void WalkShown(GameObject& o, const glm::mat4* parentWorld, const Visit& visit) {
    if (!o.activeSelf()) return;
    const glm::mat4 local = ComposeTRS(o.localPosition, o.localRotation, o.localScale);
    const glm::mat4 world = parentWorld ? *parentWorld * local : local;
    visit(o, world);
    for (int i = 0; i < o.childCount(); ++i)
        if (GameObject* c = o.GetChild(i)) WalkShown(*c, &world, visit);
}

}  // namespace

MeshDrawList MeshDrawList::Of(Scene& scene) {
    MeshDrawList list;
    const Camera* camera = scene.events().mainCamera();
    if (!camera) return list;
    list.background = camera->clearColor;
    const View view = ViewOf(*camera, scene.screenSize());
    list.camera = view;
    // See-through instances go behind the opaque ones, sorted by how far their middle lies along the
    // view, so each blends over what is behind it.
    std::vector<std::pair<float, Instance>> clear;
    const double now = scene.time();
    auto visit = [&](GameObject& o, const glm::mat4& world) {
        if (const auto* r = o.GetComponent<MeshRenderer>(); r && r->mesh && r->sharedMaterial() && HasTriangles(*r->mesh)) {
            const Material& m = *r->sharedMaterial();
            Instance i;
            i.mesh = r->mesh;
            i.revision = r->mesh->revision;
            i.world = world;
            i.color = m.color;
            i.color2 = m.color2;
            i.surface = {m.gloss, m.shininess};
            i.shading = ShadingOf(m);
            i.castShadow = r->castShadow;
            i.transparent = m.color.a < 0.999f;
            i.mirrored = glm::determinant(glm::mat3(i.world)) < 0;
            if (i.transparent) {
                const glm::vec3 centre = glm::vec3(i.world * glm::vec4(LocalCentre(*r->mesh), 1));
                clear.emplace_back(glm::dot(centre - view.eye, view.forward), std::move(i));
            } else {
                list.instances.push_back(std::move(i));
            }
        }
        if (const auto* burst = o.GetComponent<ParticleBurst>()) {
            const std::vector<ParticleBurst::Particle> flying = burst->ParticlesAt(now);
            list.confetti.insert(list.confetti.end(), flying.begin(), flying.end());
        }
    };
    for (GameObject* root : scene.Roots()) WalkShown(*root, nullptr, visit);
    std::stable_sort(clear.begin(), clear.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, instance] : clear) list.instances.push_back(std::move(instance));
    return list;
}

}  // namespace engine
