#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;

// An object template: a function that builds an object tree under a given parent and returns its
// root. Registered under a resource path (see Resources) and instantiated through the Scene.
class Template {
public:
    using Builder = std::function<GameObject&(Scene& scene, GameObject& parent)>;
    Template(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {}
    const std::string& path() const { return path_; }
    GameObject& Build(Scene& scene, GameObject& parent) const { return builder_(scene, parent); }

private:
    std::string path_;
    Builder builder_;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace engine
