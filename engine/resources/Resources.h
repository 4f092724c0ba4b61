#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/files/FileProvider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Template.h"

namespace engine {

class Log;

// A named picture for UI images. `file` is a PNG path relative to the asset folder, or empty for a
// picture the renderer draws itself from `name`.
struct Sprite {
    std::string name;
    std::string file;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// Resources found by path: text assets, object templates, materials, meshes, sprites and sound clips.
// A missing resource reads as none and writes one error line.
class Resources {
public:
    explicit Resources(Log& log) : log_(log) {}

    // Text assets are read through the file provider as `<name>.json` (or `<name>` as given, if it
    // has an extension) unless an override was set for the name. Without a provider only overrides
    // are found. The provider must outlive the resources.
    void SetFiles(const FileProvider* files) { files_ = files; }
    const FileProvider* files() const { return files_; }
    // From now on the text asset `name` reads as `text`; nullopt makes it read as missing.
    void SetText(const std::string& name, std::optional<std::string> text) { texts_[name] = std::move(text); }
    std::optional<std::string> LoadText(const std::string& name);
    // Same, without the error line when it is missing (for callers that report it themselves).
    std::optional<std::string> FindText(const std::string& name);

    void AddTemplate(const std::string& path, Template::Builder builder);
    TemplatePtr LoadTemplate(const std::string& path) const;
    void AddMaterial(MaterialPtr material, const std::string& path);
    MaterialPtr LoadMaterial(const std::string& path) const;
    void AddMesh(MeshPtr mesh, const std::string& path);
    MeshPtr LoadMesh(const std::string& path) const;
    void AddSprite(const std::string& path, std::string file = "");
    SpritePtr LoadSprite(const std::string& path) const;
    void AddClip(AudioClipPtr clip, const std::string& path);
    AudioClipPtr LoadClip(const std::string& path) const;

    bool HasSprite(const std::string& path) const { return sprites_.count(path) > 0; }
    const std::map<std::string, MeshPtr>& meshes() const { return meshes_; }
    const std::map<std::string, MaterialPtr>& materials() const { return materials_; }

private:
    void Missing(const char* kind, const std::string& path) const;

    Log& log_;
    const FileProvider* files_ = nullptr;
    std::map<std::string, std::optional<std::string>> texts_;
    std::map<std::string, TemplatePtr> templates_;
    std::map<std::string, MaterialPtr> materials_;
    std::map<std::string, MeshPtr> meshes_;
    std::map<std::string, SpritePtr> sprites_;
    std::map<std::string, AudioClipPtr> clips_;
};

}  // namespace engine
