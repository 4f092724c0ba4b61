/*
 * Checks how named resources are registered, found and reported missing. The fixture feeds a
 * Resources object from in-memory files and collects the error lines it logs, so each test can
 * compare both what a load returned and how many errors it caused. Objects added under a path come
 * back as the same shared object, and texts set in memory take precedence over files.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace enginetest {
namespace {

using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    // The sink stores into errors, which exists by now because members are built before this body
    // runs. Lines of other levels are dropped, so the counts in the tests are of errors alone.
    ResourcesTest() {
        log.AddSink([this](const engine::LogLine& l) {
            if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
        });
        resources.SetFiles(&files);
    }
    void WriteFile(const std::string& name, const std::string& text) { files.Add(name, text); }

    engine::MemoryFiles files;
    engine::Log log;
    std::vector<std::string> errors;
    // Built from log, so it has to stay declared below it: members are initialised in declaration
    // order.
    Resources resources{log};
};

TEST_F(ResourcesTest, MissingResourceReadsNoneWithOneErrorLine) {
    // Each loader has its own return type, so a case wraps its call in a function that answers
    // whether nothing was loaded.
    struct Case {
        const char* kind;
        std::function<bool(Resources&)> loadsNone;
    };
    const Case cases[] = {
        {"template", [](Resources& r) { return r.LoadTemplate("Prefabs/Pillar") == nullptr; }},
        {"material", [](Resources& r) { return r.LoadMaterial("Materials/Ring") == nullptr; }},
        {"mesh", [](Resources& r) { return r.LoadMesh("Meshes/Ring") == nullptr; }},
        {"sprite", [](Resources& r) { return r.LoadSprite("Sprites/Coin") == nullptr; }},
        {"clip", [](Resources& r) { return r.LoadClip("Sounds/Pop") == nullptr; }},
        {"text", [](Resources& r) { return !r.LoadText("Levels/level_999").has_value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Without this, the count of one would include the lines of earlier cases.
        errors.clear();
        EXPECT_TRUE(c.loadsNone(resources));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.kind), std::string::npos) << errors[0];
    }
}

TEST_F(ResourcesTest, RegisteredResourcesAreSharedByPath) {
    auto material = std::make_shared<engine::Material>(engine::Material{"Ring"});
    auto mesh = std::make_shared<engine::Mesh>();
    auto clip = std::make_shared<engine::AudioClip>();
    resources.AddMaterial(material, "Materials/Ring");
    resources.AddMesh(mesh, "Meshes/Ring");
    resources.AddClip(clip, "Sounds/Pop");
    resources.AddSprite("Sprites/Coin", "ui/coin.png");
    // Registering a template stores a builder rather than an object. The test only looks the
    // template up and never runs the builder.
    resources.AddTemplate("Prefabs/Pillar", [](engine::Scene& s, engine::GameObject& p) -> engine::GameObject& {
        return s.CreateObject("Pillar", &p);
    });

    EXPECT_EQ(resources.LoadMaterial("Materials/Ring"), material);
    EXPECT_EQ(resources.LoadMesh("Meshes/Ring"), mesh);
    EXPECT_EQ(resources.LoadClip("Sounds/Pop"), clip);
    EXPECT_EQ(resources.LoadSprite("Sprites/Coin")->file, "ui/coin.png");
    ASSERT_NE(resources.LoadTemplate("Prefabs/Pillar"), nullptr);
    EXPECT_EQ(resources.LoadTemplate("Prefabs/Pillar")->path(), "Prefabs/Pillar");
    EXPECT_EQ(resources.LoadTemplate("Prefabs/Pillar"), resources.LoadTemplate("Prefabs/Pillar"));
    // The lower-case path is the one failed lookup in this test, which accounts for the single
    // error counted next.
    EXPECT_EQ(resources.LoadMaterial("materials/ring"), nullptr) << "paths are exact";
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ResourcesTest, TextAssetsComeFromOverridesOrTheAssetFolder) {
    // The first file is asked for without its extension and the second with it, so both ways of
    // naming a text are covered.
    WriteFile("Levels/level_1.json", "{\"from\":\"file\"}");
    WriteFile("notes.txt", "plain");
    EXPECT_EQ(resources.LoadText("Levels/level_1"), "{\"from\":\"file\"}") << "\".json\" is implied";
    EXPECT_EQ(resources.LoadText("notes.txt"), "plain");

    // The file is still there, so this shows that the override wins over it.
    resources.SetText("Levels/level_1", "{\"from\":\"memory\"}");
    EXPECT_EQ(resources.LoadText("Levels/level_1"), "{\"from\":\"memory\"}");
    EXPECT_TRUE(errors.empty());

    WriteFile("Levels/level_2.json", "{}");
    // Setting nullopt is different from setting no override: the text counts as missing although
    // the file exists, and loading it logs an error.
    resources.SetText("Levels/level_2", std::nullopt);
    EXPECT_FALSE(resources.LoadText("Levels/level_2").has_value()) << "an override to missing hides the file";
    EXPECT_EQ(errors.size(), 1u);
    // With no file source left and no override for this name, FindText has nowhere to look and
    // returns nothing.
    resources.SetFiles(nullptr);
    EXPECT_FALSE(resources.FindText("notes.txt").has_value());
}

}  // namespace
}  // namespace enginetest
