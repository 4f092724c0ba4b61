// The game manager builds its boards only from the level and layout records the session checked and
// handed over; a manager started without them says so and leaves the store as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameManager.h"

namespace {

TEST(GameManagerStart, WithoutTheCheckedRecordsItLogsAnErrorAndTouchesNothing) {
    engine::Log log;
    std::vector<std::string> errors;
    log.AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    });
    engine::Random random;
    engine::Resources resources{log};
    engine::MemoryStore store;
    store.SetInt("Gold", 70);
    engine::SceneServices services;
    services.log = &log;
    services.random = &random;
    services.resources = &resources;
    services.store = &store;
    engine::Scene scene{services};
    scene.CreateObject("GameManager").AddComponent<game::GameManager>();

    scene.Tick(1.0 / 60.0);

    EXPECT_EQ(errors, std::vector<std::string>{"Cannot start the game: no checked level and layout records were handed over"});
    EXPECT_EQ(store.All().size(), 1u) << "the store was written";
    EXPECT_EQ(store.GetInt("Gold"), 70);
}

}  // namespace
