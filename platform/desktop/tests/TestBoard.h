#pragma once
#include <string>

#include "app/runner/ScenarioRunner.h"

namespace platform::desktop {

// The GL tests play a small board of their own (levels and layout in the tests' data folder) on the
// game's assets: a script for it is the two resource lines that load that board, then `commands`.
inline std::string TestBoardScript(const std::string& commands) {
    const std::string data = std::string(RINGPOUR_DESKTOP_TEST_DIR) + "/data/";
    return "resource levelConfig1030 " + data + "levels.json\nresource PosConfig " + data + "layout.json\n" + commands;
}

// A headless run on the game's assets, for a test that draws what it played.
inline runner::ScenarioRunner::Options TestRunOptions() {
    runner::ScenarioRunner::Options options;
    options.assetDir = RINGPOUR_ASSET_DIR;
    return options;
}

}  // namespace platform::desktop
