/*
 * Keeps one map per resource kind, keyed by path. The Add methods replace an earlier entry under
 * the same path, and their Load counterparts hand out the shared pointer stored there, or log
 * through Missing and return null. Text goes another way: FindText asks the overrides first and
 * the file provider second, and LoadText adds the error line.
 */
#include "engine/resources/Resources.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

void Resources::Missing(const char* kind, const std::string& path) const {
    log_.Error(std::string("Resource not found: ") + kind + " \"" + path + "\"");
}

std::optional<std::string> Resources::FindText(const std::string& name) {
    // A stored nullopt is returned as it is, so an override can hide a file that exists.
    if (auto it = texts_.find(name); it != texts_.end()) return it->second;
    if (!files_) return std::nullopt;
    // "level" is read as "level.json", while "level.txt" keeps its name; any dotted ending counts,
    // so "level.1" gets no suffix either.
    return files_->Read(std::filesystem::path(name).has_extension() ? name : name + ".json");
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    std::optional<std::string> text = FindText(name);
    if (!text) Missing("text", name);
    return text;
}

void Resources::AddTemplate(const std::string& path, Template::Builder builder) {
    // Replacing an entry leaves holders of the earlier TemplatePtr with the template they had.
    templates_[path] = std::make_shared<const Template>(path, std::move(builder));
}

TemplatePtr Resources::LoadTemplate(const std::string& path) const {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    Missing("template", path);
    return nullptr;
}

void Resources::AddMaterial(MaterialPtr material, const std::string& path) { materials_[path] = std::move(material); }

MaterialPtr Resources::LoadMaterial(const std::string& path) const {
    if (auto it = materials_.find(path); it != materials_.end()) return it->second;
    Missing("material", path);
    return nullptr;
}

void Resources::AddMesh(MeshPtr mesh, const std::string& path) { meshes_[path] = std::move(mesh); }

MeshPtr Resources::LoadMesh(const std::string& path) const {
    if (auto it = meshes_.find(path); it != meshes_.end()) return it->second;
    Missing("mesh", path);
    return nullptr;
}

void Resources::AddSprite(const std::string& path, std::string file) {
    sprites_[path] = std::make_shared<const Sprite>(Sprite{path, std::move(file)});
}

SpritePtr Resources::LoadSprite(const std::string& path) const {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    Missing("sprite", path);
    return nullptr;
}

void Resources::AddClip(AudioClipPtr clip, const std::string& path) { clips_[path] = std::move(clip); }

AudioClipPtr Resources::LoadClip(const std::string& path) const {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    Missing("clip", path);
    return nullptr;
}

}  // namespace engine
