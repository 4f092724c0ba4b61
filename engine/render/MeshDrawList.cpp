#include "engine/render/MeshDrawList.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

MeshDrawList MeshDrawList::Of(Scene& scene) {
    MeshDrawList list;
    const double now = scene.time();
    scene.ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (const auto* camera = o.GetComponent<Camera>())
            list.cameras.push_back({o.localToWorld(), camera->clearColor, camera->fieldOfView});
        if (const auto* r = o.GetComponent<MeshRenderer>(); r && r->mesh) {
            Instance i;
            i.mesh = r->mesh.get();
            i.revision = r->mesh->revision;
            i.world = o.localToWorld();
            i.castShadow = r->castShadow;
            if (const MaterialPtr& m = r->sharedMaterial()) {
                i.color = m->color;
                i.color2 = m->color2;
                i.surface = {m->gloss, m->shininess};
                i.shader = m->shader;
            }
            list.instances.push_back(std::move(i));
        }
        if (const auto* burst = o.GetComponent<ParticleBurst>()) {
            const double age = now - burst->startTime;
            if (age >= 0 && age <= burst->lifetime) list.burstAges.push_back(age);
        }
    });
    return list;
}

}  // namespace engine
