#include "game/core/ConfigValidator.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

namespace game {
namespace {

using nlohmann::json;

constexpr const char* kLevelResource = "levelConfig1030";
constexpr const char* kLayoutResource = "PosConfig";

// Where a value sits: its resource, its JSON path and, inside the level list, the level it
// belongs to (from 0), so that an error line names both the level and the path.
struct Where {
    const char* resource;
    std::string path;
    int level = -1;

    Where Field(const std::string& key) const { return {resource, path.empty() ? key : path + "." + key, level}; }
    Where Item(size_t index) const { return {resource, path + "[" + std::to_string(index) + "]", level}; }

    std::string Label() const {
        const std::string at = path.empty() ? "top level" : path;
        return level < 0 ? at : "level " + std::to_string(level + 1) + " (" + at + ")";
    }

    // A broken rule ends the check; Check turns it into the error line.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument(std::string(resource) + ": " + Label() + ": " + what);
    }
};

std::string Describe(const json& value) {
    if (value.is_number()) return value.dump();
    if (value.is_string()) return "the text " + value.dump();
    if (value.is_boolean()) return "the boolean " + value.dump();
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

// "1 marker", "5 markers", "3 entries".
std::string Count(long long n, const std::string& one, const std::string& many = "") {
    return std::to_string(n) + " " + (n == 1 ? one : many.empty() ? one + "s" : many);
}

json Parse(const char* resource, const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag, keep line, column and cause.
        const std::string what = e.what();
        const size_t tagEnd = what.find("] ");
        const std::string cause = tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
        throw std::invalid_argument(std::string(resource) + ": not valid JSON: " + cause);
    }
}

void RequireObject(const json& value, const Where& at, const std::string& what) {
    if (!value.is_object()) at.Fail(what + " must be an object, but is " + Describe(value));
}

const json& Member(const json& object, const char* key, const Where& at) {
    const auto found = object.find(key);
    if (found == object.end()) at.Fail(std::string("missing field \"") + key + "\"");
    return *found;
}

bool FitsInt32(const json& value) {
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(kMax);
    const int64_t v = value.get<int64_t>();
    return v >= kMin && v <= kMax;
}

int IntMember(const json& object, const char* key, const Where& at) {
    const json& value = Member(object, key, at);
    const Where here = at.Field(key);
    if (!value.is_number_integer()) here.Fail(std::string(key) + " must be an integer, but is " + Describe(value));
    if (!FitsInt32(value)) here.Fail(std::string(key) + " " + value.dump() + " does not fit a 32-bit integer");
    return value.get<int>();
}

void NumberMember(const json& object, const char* key, const Where& at) {
    const json& value = Member(object, key, at);
    if (!value.is_number()) at.Field(key).Fail(std::string(key) + " must be a number, but is " + Describe(value));
}

const json& ListMember(const json& object, const char* key, const Where& at) {
    const json& value = Member(object, key, at);
    if (!value.is_array()) at.Field(key).Fail(std::string(key) + " must be a list, but is " + Describe(value));
    return value;
}

void CheckPlace(const json& place, const Where& at) {
    RequireObject(place, at, "a pillar place");
    NumberMember(place, "posx", at);
    NumberMember(place, "posy", at);
    NumberMember(place, "posz", at);
    IntMember(place, "rotx", at);
}

void CheckLayoutEntry(const json& entry, const Where& at) {
    RequireObject(entry, at, "a layout entry");
    IntMember(entry, "columnCount", at);
    const json& places = ListMember(entry, "transform", at);
    for (size_t i = 0; i < places.size(); ++i) CheckPlace(places[i], at.Field("transform").Item(i));
}

}  // namespace

ConfigValidator::ConfigValidator(std::vector<int> markersPerHeight)
    : markersPerHeight_(std::move(markersPerHeight)) {}

ConfigCheck ConfigValidator::Check(const std::string& levelText, const std::string& layoutText) const {
    ConfigCheck result;
    try {
        const json levelJson = Parse(kLevelResource, levelText);
        CheckLevelList(levelJson);
        const json layoutJson = Parse(kLayoutResource, layoutText);
        CheckLayoutList(layoutJson);
        result.levels = levelJson.get<LevelData>();
        result.layout = layoutJson.get<Root>();
        CheckPlaces(result.levels, result.layout);
        result.ok = true;
    } catch (const std::invalid_argument& broken) {
        result = ConfigCheck{};
        result.error = broken.what();
    }
    return result;
}

void ConfigValidator::CheckLevelList(const json& root) const {
    const Where top{kLevelResource, ""};
    RequireObject(root, top, "the level configuration");
    const json& levels = ListMember(root, "levels", top);
    if (levels.empty()) top.Field("levels").Fail("the level list is empty");
    for (size_t i = 0; i < levels.size(); ++i) CheckLevel(levels[i], i);
}

void ConfigValidator::CheckLevel(const json& level, size_t index) const {
    const Where at{kLevelResource, "levels[" + std::to_string(index) + "]", static_cast<int>(index)};
    RequireObject(level, at, "a level");
    IntMember(level, "level", at);
    IntMember(level, "award", at);
    IntMember(level, "boost", at);
    NumberMember(level, "process", at);
    const json& pillars = ListMember(level, "rows", at);
    if (pillars.size() < 2)
        at.Field("rows").Fail("a level needs at least 2 pillars, this one has " + std::to_string(pillars.size()));
    for (size_t i = 0; i < pillars.size(); ++i) CheckPillar(pillars[i], index, i);
}

void ConfigValidator::CheckPillar(const json& pillar, size_t level, size_t index) const {
    const Where at = Where{kLevelResource, "levels[" + std::to_string(level) + "]", static_cast<int>(level)}
                         .Field("rows")
                         .Item(index);
    RequireObject(pillar, at, "a pillar row");
    const int tall = IntMember(pillar, "tall", at);
    const int target = IntMember(pillar, "target", at);
    const int circle = IntMember(pillar, "circle", at);
    const int templates = static_cast<int>(markersPerHeight_.size());
    if (tall < 1 || tall > templates)
        at.Fail("tall " + std::to_string(tall) + " has no pillar template (there are " +
                Count(templates, "template") + ", heights 1 to " + std::to_string(templates) + ")");
    if (target < 0) at.Fail("target " + std::to_string(target) + " is negative");
    if (circle < 0) at.Fail("circle " + std::to_string(circle) + " is negative");
    const int markers = markersPerHeight_[static_cast<size_t>(tall - 1)];
    if (target > markers)
        at.Fail("target " + std::to_string(target) + " is above the " + Count(markers, "marker") +
                " of the height-" + std::to_string(tall) + " pillar");
}

void ConfigValidator::CheckLayoutList(const json& root) const {
    const Where top{kLayoutResource, ""};
    RequireObject(root, top, "the layout configuration");
    const json& entries = ListMember(root, "columnCounts", top);
    for (size_t i = 0; i < entries.size(); ++i) CheckLayoutEntry(entries[i], top.Field("columnCounts").Item(i));
}

void ConfigValidator::CheckPlaces(const LevelData& levels, const Root& layout) const {
    for (size_t i = 0; i < levels.levels.size(); ++i) {
        const Where at{kLayoutResource, "levels[" + std::to_string(i) + "]", static_cast<int>(i)};
        const size_t pillars = levels.levels[i].rows.size();
        const size_t entry = pillars - 2;
        const std::string need = Count(static_cast<long long>(pillars), "pillar") + " need ";
        const std::string entryPath = "columnCounts[" + std::to_string(entry) + "]";
        if (entry >= layout.columnCounts.size())
            at.Fail(need + "the layout entry " + entryPath + ", but the layout list has " +
                    Count(static_cast<long long>(layout.columnCounts.size()), "entry", "entries"));
        const ColumnCountsItem& item = layout.columnCounts[entry];
        const long long places =
            static_cast<long long>(item.columnCount) * static_cast<long long>(item.transform.size());
        if (places < static_cast<long long>(pillars))
            at.Fail(need + Count(static_cast<long long>(pillars), "place") + ", but " + entryPath + " gives " +
                    std::to_string(places) + " (columnCount " + std::to_string(item.columnCount) + " x " +
                    Count(static_cast<long long>(item.transform.size()), "place") + ")");
    }
}

ConfigCheck CheckConfigs(const std::string& levelText, const std::string& layoutText,
                         const std::vector<int>& markersPerHeight) {
    return ConfigValidator(markersPerHeight).Check(levelText, layoutText);
}

}  // namespace game
