/*
 * Turns two JSON texts into typed records, or into one error line for the first rule that breaks.
 * CheckRules parses each text, walks its tree with the helpers in the unnamed namespace, converts
 * both trees to records and then compares the two. A Where travels down with each value and grows
 * its path, and its Fail throws std::invalid_argument, which CheckRules catches. Inner checks
 * therefore need no return codes, and later ones may rely on what earlier ones passed. Solving the
 * levels is a separate last step that adds warnings without touching ok.
 */
#include "game/core/ConfigValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "game/core/LevelSolver.h"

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

    // From "levels[2]", Field("rows") and then Item(0) give "levels[2].rows[0]"; an empty path
    // takes the key with no leading dot. Each step returns a new Where, so one parent can serve
    // many fields.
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

// An error line quotes at most this many bytes of a text from the file, so that a huge value
// cannot make a huge line.
constexpr size_t kQuoteBytes = 24;
constexpr size_t kCauseBytes = 120;

// The first `limit` bytes of `text`, cut back to a whole UTF-8 character, with "..." when cut.
std::string Prefix(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    // text[cut] is the first byte left out. With a limit of 24 and a two-byte character at bytes
    // 23 and 24, byte 24 is a continuation byte, so cut steps back to 23 and the whole character
    // goes.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

std::string Describe(const json& value) {
    if (value.is_number()) return value.dump();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Dumping through json adds the quotes and escapes line breaks, which keeps the error on
        // one line. The replace handler matters because a strict dump throws json::type_error on
        // malformed UTF-8, which CheckRules does not catch.
        const std::string quoted = json(Prefix(text, kQuoteBytes)).dump(-1, ' ', false, json::error_handler_t::replace);
        return "the text " + quoted + (text.size() > kQuoteBytes ? " (" + std::to_string(text.size()) + " bytes)" : "");
    }
    if (value.is_boolean()) return "the boolean " + value.dump();
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

// "1 marker", "5 markers", "3 entries".
std::string Count(long long n, const std::string& one, const std::string& many = "") {
    return std::to_string(n) + " " + (n == 1 ? one : many.empty() ? one + "s" : many);
}

// The library's message without its "[json.exception.parse_error.101] " tag, cut short.
std::string Cause(const std::exception& e) {
    const std::string what = e.what();
    const size_t tagEnd = what.find("] ");
    return Prefix(tagEnd == std::string::npos ? what : what.substr(tagEnd + 2), kCauseBytes);
}

json Parse(const char* resource, const std::string& text) {
    // The size is tested before parsing, so an oversized text costs no parse; one of exactly
    // kMaxConfigBytes still passes.
    if (text.size() > limits::kMaxConfigBytes)
        throw std::invalid_argument(std::string(resource) + ": " + std::to_string(text.size()) +
                                    " bytes, more than the " + std::to_string(limits::kMaxConfigBytes) +
                                    " a configuration may have");
    // out_of_range derives from json::exception, so its handler has to stand first or the general
    // one would take it. Both rethrow as invalid_argument, the type CheckRules catches.
    try {
        return json::parse(text);
    } catch (const json::out_of_range& e) {
        // A number such as 1e400 that no double holds.
        throw std::invalid_argument(std::string(resource) + ": a number does not fit a double: " + Cause(e));
    } catch (const json::exception& e) {
        throw std::invalid_argument(std::string(resource) + ": not valid JSON: " + Cause(e));
    }
}

// Runs before any Member call on the same value: json's find returns end() on a non-object, so a
// list or null would otherwise be reported as a missing field.
void RequireObject(const json& value, const Where& at, const std::string& what) {
    if (!value.is_object()) at.Fail(what + " must be an object, but is " + Describe(value));
}

const json& Member(const json& object, const char* key, const Where& at) {
    const auto found = object.find(key);
    if (found == object.end()) at.Fail(std::string("missing field \"") + key + "\"");
    return *found;
}

// An unsigned value is compared as uint64_t, because 18446744073709551615 would turn into -1 as
// int64_t and seem to fit. The caller must already have made sure that the value is an integer.
bool FitsInt32(const json& value) {
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(kMax);
    const int64_t v = value.get<int64_t>();
    return v >= kMin && v <= kMax;
}

// The stored kind decides, not the value: 5.0 and 1e3 parse as floating point and are refused. The
// range is checked before get<int>, which would narrow 3000000000 without an error.
int IntMember(const json& object, const char* key, const Where& at) {
    const json& value = Member(object, key, at);
    const Where here = at.Field(key);
    if (!value.is_number_integer()) here.Fail(std::string(key) + " must be an integer, but is " + Describe(value));
    if (!FitsInt32(value)) here.Fail(std::string(key) + " " + value.dump() + " does not fit a 32-bit integer");
    return value.get<int>();
}

double NumberMember(const json& object, const char* key, const Where& at) {
    const json& value = Member(object, key, at);
    if (!value.is_number()) at.Field(key).Fail(std::string(key) + " must be a number, but is " + Describe(value));
    return value.get<double>();
}

std::string Decimal(double v) { return json(v).dump(); }

// A number within [low, high]; `why` says what the range stands for (may be empty).
double NumberInRange(const json& object, const char* key, const Where& at, double low, double high,
                     const std::string& why) {
    const double v = NumberMember(object, key, at);
    if (!(std::isfinite(v) && v >= low && v <= high))
        at.Field(key).Fail(std::string(key) + " " + Decimal(v) + " is outside " + Decimal(low) + " to " +
                           Decimal(high) + why);
    return v;
}

int IntInRange(const json& object, const char* key, const Where& at, int low, int high, const std::string& why) {
    const int v = IntMember(object, key, at);
    if (v < low || v > high)
        at.Field(key).Fail(std::string(key) + " " + std::to_string(v) + " is outside " + std::to_string(low) + " to " +
                           std::to_string(high) + why);
    return v;
}

const json& ListMember(const json& object, const char* key, const Where& at) {
    const json& value = Member(object, key, at);
    if (!value.is_array()) at.Field(key).Fail(std::string(key) + " must be a list, but is " + Describe(value));
    return value;
}

void CheckPlace(const json& place, const Where& at) {
    RequireObject(place, at, "a pillar place");
    const std::string reach = ", the board's reach";
    NumberInRange(place, "posx", at, -limits::kBoardReach, limits::kBoardReach, reach);
    NumberInRange(place, "posy", at, -limits::kBoardReach, limits::kBoardReach, reach);
    NumberInRange(place, "posz", at, -limits::kBoardReach, limits::kBoardReach, reach);
    // rotx goes through the integer check, unlike the three coordinates, so a tilt of 7.5 is
    // refused while a posx of 7.5 passes.
    IntInRange(place, "rotx", at, -limits::kMaxTilt, limits::kMaxTilt, "");
}

// Entry `index` serves boards of index + 2 pillars: more repeats or places than that are never read.
void CheckLayoutEntry(const json& entry, size_t index, const Where& at) {
    RequireObject(entry, at, "a layout entry");
    const long long serves = static_cast<long long>(index) + 2;
    // The clamp keeps the cast to int in range for a huge index; ordinary entries take serves
    // itself, so entry 3 allows a columnCount of 0 to 5.
    const int most = static_cast<int>(std::min<long long>(serves, std::numeric_limits<int>::max()));
    const std::string why = ", the " + Count(serves, "pillar") + " this entry serves";
    IntInRange(entry, "columnCount", at, 0, most, why);
    const json& places = ListMember(entry, "transform", at);
    // The two factors are capped separately, so entry 0 may give up to 2 x 2 places. Too few is
    // not an error here: a columnCount of 0 passes and matters only in CheckPlaces, when a level
    // uses the entry.
    if (places.size() > static_cast<size_t>(serves))
        at.Field("transform").Fail("transform has " + Count(static_cast<long long>(places.size()), "place") +
                                   ", more than the " + Count(serves, "pillar") + " this entry serves");
    for (size_t i = 0; i < places.size(); ++i) CheckPlace(places[i], at.Field("transform").Item(i));
}

}  // namespace

ConfigValidator::ConfigValidator(std::vector<int> markersPerHeight)
    : markersPerHeight_(std::move(markersPerHeight)) {}

ConfigCheck ConfigValidator::Check(const std::string& levelText, const std::string& layoutText) const {
    ConfigCheck result = CheckRules(levelText, layoutText);
    if (result.ok) result.warnings = JudgePuzzles(result.levels);
    return result;
}

ConfigCheck ConfigValidator::CheckRules(const std::string& levelText, const std::string& layoutText) const {
    ConfigCheck result;
    try {
        const json levelJson = Parse(kLevelResource, levelText);
        CheckLevelList(levelJson);
        const json layoutJson = Parse(kLayoutResource, layoutText);
        CheckLayoutList(layoutJson);
        // Conversion waits until both walks have passed, so the checked fields are known to be
        // present, of the right type and in range. CheckPlaces follows because it needs both
        // records at once.
        result.levels = levelJson.get<LevelData>();
        result.layout = layoutJson.get<Root>();
        CheckPlaces(result.levels, result.layout);
        result.ok = true;
    } catch (const std::invalid_argument& broken) {
        // CheckPlaces can fail after the records are filled, so the whole result is reset and a
        // failure never hands out half-checked levels.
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
    // Only presence and a 32-bit integer are required; the number is not compared with the level's
    // position in the list.
    IntMember(level, "level", at);
    // This cap and the next bound the product of award and boost at 1000000 x 100 = 100000000,
    // well inside the 2147483647 of a 32-bit int.
    IntInRange(level, "award", at, 0, limits::kMaxAward, "");
    IntInRange(level, "boost", at, 0, limits::kMaxBoost, "");
    NumberInRange(level, "process", at, 0, limits::kMaxProcess, "");
    const json& pillars = ListMember(level, "rows", at);
    // CheckPlaces computes pillars - 2 in size_t, so a count of 0 or 1 getting past here would
    // wrap to a huge index.
    if (pillars.size() < 2)
        at.Field("rows").Fail("a level needs at least 2 pillars, this one has " + std::to_string(pillars.size()));
    if (pillars.size() > static_cast<size_t>(limits::kMaxPillars))
        at.Field("rows").Fail("a level has at most " + std::to_string(limits::kMaxPillars) +
                              " pillars, this one has " + std::to_string(pillars.size()));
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
    // Has to precede the lookup of markersPerHeight_[tall - 1] below. With no templates at all,
    // the range 1 to 0 is empty and every pillar is refused.
    if (tall < 1 || tall > templates)
        at.Fail("tall " + std::to_string(tall) + " has no pillar template (there are " +
                Count(templates, "template") + ", heights 1 to " + std::to_string(templates) + ")");
    if (target < 0) at.Fail("target " + std::to_string(target) + " is negative");
    if (circle < 0) at.Fail("circle " + std::to_string(circle) + " is negative");
    // A pillar may start above its own height (it then takes no rings until poured below it), but
    // never with more rings than the tallest pillar holds.
    if (circle > templates)
        at.Fail("circle " + std::to_string(circle) + " is above " + std::to_string(templates) +
                ", the height of the tallest pillar");
    // The marker count, not the height, bounds the target: with 3 markers on the height-4
    // template, a target of 3 passes and 4 is refused.
    const int markers = markersPerHeight_[static_cast<size_t>(tall - 1)];
    if (target > markers)
        at.Fail("target " + std::to_string(target) + " is above the " + Count(markers, "marker") +
                " of the height-" + std::to_string(tall) + " pillar");
}

void ConfigValidator::CheckLayoutList(const json& root) const {
    const Where top{kLayoutResource, ""};
    RequireObject(root, top, "the layout configuration");
    // An empty list is accepted here; it fails in CheckPlaces, where every level needs an entry.
    const json& entries = ListMember(root, "columnCounts", top);
    for (size_t i = 0; i < entries.size(); ++i) CheckLayoutEntry(entries[i], i, top.Field("columnCounts").Item(i));
}

void ConfigValidator::CheckPlaces(const LevelData& levels, const Root& layout) const {
    for (size_t i = 0; i < levels.levels.size(); ++i) {
        // The error names the layout resource but the level's path, since the layout is what falls
        // short for that level.
        const Where at{kLayoutResource, "levels[" + std::to_string(i) + "]", static_cast<int>(i)};
        const size_t pillars = levels.levels[i].rows.size();
        const size_t entry = pillars - 2;
        const std::string need = Count(static_cast<long long>(pillars), "pillar") + " need ";
        const std::string entryPath = "columnCounts[" + std::to_string(entry) + "]";
        if (entry >= layout.columnCounts.size())
            at.Fail(need + "the layout entry " + entryPath + ", but the layout list has " +
                    Count(static_cast<long long>(layout.columnCounts.size()), "entry", "entries"));
        const ColumnCountsItem& item = layout.columnCounts[entry];
        // GameManager::GetPostion reads the place list columnCount times, hence the product. Five
        // pillars use columnCounts[3]: 1 x 4 places gives 4 and fails, 2 x 3 gives 6 and passes.
        const long long places =
            static_cast<long long>(item.columnCount) * static_cast<long long>(item.transform.size());
        if (places < static_cast<long long>(pillars))
            at.Fail(need + Count(static_cast<long long>(pillars), "place") + ", but " + entryPath + " gives " +
                    std::to_string(places) + " (columnCount " + std::to_string(item.columnCount) + " x " +
                    Count(static_cast<long long>(item.transform.size()), "place") + ")");
    }
}

std::vector<std::string> ConfigValidator::JudgePuzzles(const LevelData& levels) {
    std::vector<std::string> warnings;
    LevelSolver solver;
    for (size_t i = 0; i < levels.levels.size(); ++i) {
        const SolveReport report = solver.Solve(PourPuzzle::FromLevel(levels.levels[i]), limits::kSolverStateLimit);
        // An unfinished search proves nothing, so this skip comes before solvable is read.
        if (report.stateLimitHit) continue;
        const std::string at = std::string(kLevelResource) + ": level " + std::to_string(i + 1) + " (levels[" +
                               std::to_string(i) + "]): warning: ";
        if (!report.solvable) warnings.push_back(at + "this level cannot be won");
        else if (report.wonAtStart()) warnings.push_back(at + "this level is won at the start");
    }
    return warnings;
}

ConfigCheck CheckConfigs(const std::string& levelText, const std::string& layoutText,
                         const std::vector<int>& markersPerHeight) {
    return ConfigValidator(markersPerHeight).Check(levelText, layoutText);
}

}  // namespace game
