#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace enginetest {

// A headless scene with its own services: a log that keeps every line, a journal for components to
// write what happened to, and a frame clock. Use it as a test fixture base.
class TestScene {
public:
    static constexpr double kFrame60 = 1.0 / 60.0;

    TestScene() {
        log.AddSink([this](const engine::LogLine& line) { lines.push_back(line); });
    }

    // Runs `frames` frames of `dt` seconds.
    void Frames(int frames, double dt = kFrame60) {
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

    // Declared before the scene, so they outlive the hooks the scene runs while it is torn down.
    engine::Log log;
    std::vector<engine::LogLine> lines;
    std::vector<std::string> journal;
    engine::Random random;
    engine::Resources resources{log};
    engine::HostCallbackQueue host;
    engine::Scene scene{Services()};

private:
    engine::SceneServices Services() {
        engine::SceneServices s;
        s.log = &log;
        s.random = &random;
        s.resources = &resources;
        s.hostCallbacks = &host;
        return s;
    }
};

}  // namespace enginetest
