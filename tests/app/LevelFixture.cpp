/*
 * Writes a level list and a flat layout into a scratch folder, then builds script text that names
 * both files. The folder goes when the fixture is destroyed, so scripts must run while the fixture
 * is alive.
 */
#include "tests/app/LevelFixture.h"

#include <nlohmann/json.hpp>

namespace testing_runner {

std::string LevelFixture::Level(int award, int boost, double process, const std::string& rows) {
    nlohmann::json level{{"level", 1}, {"award", award}, {"boost", boost}, {"process", process}};
    // Parsed first so that rows nests as a JSON array, not a quoted string; malformed text throws.
    level["rows"] = nlohmann::json::parse(rows);
    return level.dump();
}

std::vector<std::string> LevelFixture::Repeat(int count, int award, int boost, double process) {
    return std::vector<std::string>(static_cast<size_t>(count), Level(award, boost, process));
}

LevelFixture::LevelFixture(const std::vector<std::string>& levels) {
    nlohmann::json list = nlohmann::json::array();
    int number = 1;
    for (const std::string& level : levels) {
        nlohmann::json record = nlohmann::json::parse(level);
        // Overwrites the 1 that Level put there: three equal records become levels 1, 2 and 3.
        record["level"] = number++;
        list.push_back(record);
    }
    levels_ = dir_.Write("levels.json", nlohmann::json{{"levels", list}}.dump());
    layout_ = dir_.Write("layout.json", FlatLayout());
}

std::string LevelFixture::Header() const {
    return "resource levelConfig1030 " + levels_ + "\nresource PosConfig " + layout_ + "\n";
}

std::string LevelFixture::Play() const { return Header() + "start\nclick startBtn\nadvance 0.4\n"; }

}  // namespace testing_runner
