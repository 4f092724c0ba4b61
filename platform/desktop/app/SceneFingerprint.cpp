/*
 * Walks the shown objects of a scene and folds their identity, transform and visible component
 * fields into one 64-bit hash, which the caller compares with that of the last frame drawn. A new
 * field that affects the picture has to be added here, or a change to it alone will not cause a
 * redraw. Particle bursts move with the clock and leave the hash alone; they raise a separate flag
 * instead.
 */
#include "platform/desktop/app/SceneFingerprint.h"

#include <cstring>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::desktop {

namespace {

// FNV-1a, fed field by field.
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        // Each byte is mixed in before the multiplication, so the result depends on the order of
        // the bytes. Overflow simply wraps, as the type is unsigned.
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& value) {
        // Hashes the value's own bytes: a pointer counts by its address, not by what it points to,
        // and a type with padding or owned memory would not hash reliably.
        Bytes(&value, sizeof value);
    }
    // Strings pick this overload over the template, so their text is hashed and not the string
    // object. The length goes first to keep neighbours apart: "ab", "c" differs from "a", "bc".
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

void AddMaterial(Hasher& h, const engine::Material& m) {
    h.Add(m.color);
    h.Add(m.color2);
    h.Add(m.gloss);
    h.Add(m.shininess);
    h.Add(m.shader);
}

}  // namespace

SceneFingerprint::Result SceneFingerprint::Of(engine::Scene& scene) {
    Hasher h;
    Result result;
    const double now = scene.time();
    // What is hidden, by its own flag or an ancestor's, cannot change the picture.
    scene.ForEachShown([&](engine::GameObject& o) {
        // With the identity in the hash, swapping an object for another one in the same place
        // still shows.
        h.Add(o.handle().index);
        h.Add(o.handle().generation);
        h.Add(o.localPosition);
        h.Add(o.localRotation);
        h.Add(o.localScale);
        h.Add(o.GetSiblingIndex());
        // A component takes the first branch whose type fits; one that fits none adds nothing to
        // the hash.
        for (const auto& c : o.components()) {
            if (const auto* r = dynamic_cast<const engine::MeshRenderer*>(c.get())) {
                h.Add(r->mesh.get());
                // The address would not show a mesh edited in place, so its revision is hashed
                // beside it.
                if (r->mesh) h.Add(r->mesh->revision);
                if (r->sharedMaterial()) AddMaterial(h, *r->sharedMaterial());
            } else if (const auto* image = dynamic_cast<const engine::Image*>(c.get())) {
                h.Add(image->sprite);
                h.Add(image->color);
                h.Add(image->fillAmount());
                h.Add(image->filled);
                h.Add(image->cornerRadius);
            } else if (const auto* text = dynamic_cast<const engine::Text*>(c.get())) {
                h.Add(text->text);
                h.Add(text->color);
                h.Add(text->fontSize);
                h.Add(text->outline);
                h.Add(text->outlineColor);
                h.Add(static_cast<int>(text->align));
            } else if (const auto* b = dynamic_cast<const engine::Button*>(c.get())) {
                h.Add(b->pressed);
                h.Add(b->interactable);
                // A click changes this even if the button is pressed and let go between two
                // fingerprints.
                h.Add(b->lastClickTime);
            } else if (const auto* rect = dynamic_cast<const engine::RectTransform*>(c.get())) {
                h.Add(rect->size);
                h.Add(rect->pivot);
            } else if (const auto* camera = dynamic_cast<const engine::Camera*>(c.get())) {
                h.Add(camera->fieldOfView);
                h.Add(camera->clearColor);
            } else if (const auto* canvas = dynamic_cast<const engine::Canvas*>(c.get())) {
                h.Add(canvas->sortingOrder);
            } else if (const auto* burst = dynamic_cast<const engine::ParticleBurst*>(c.get())) {
                // A burst started at 10 with a lifetime of 2 keeps the scene animating from 10 up
                // to and including 12.
                const double age = now - burst->startTime;
                if (o.activeInHierarchy() && age >= 0 && age <= burst->lifetime) result.animating = true;
            }
        }
    });
    result.hash = h.value();
    return result;
}

}  // namespace platform::desktop
