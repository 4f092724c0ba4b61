/*
 * Runs CheckConfigs on level and layout texts and compares its verdict, error line, warnings and
 * parsed records with what is expected. The builders below make a small valid pair as JSON values;
 * a test changes a value or two, dumps both to text and passes them in with the marker counts of
 * the pillar templates. Error lines are compared whole where the wording is the validator's own,
 * and by their start where the JSON library supplies the rest. Since the levels are judged before
 * the layout, a layout error shows only when the levels pass.
 */
#include "game/core/ConfigValidator.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

using nlohmann::json;

// Entry i is the number of markers on the template of height i + 1, and the length of the list is
// the number of templates. Here height and marker count agree, so height 5 allows targets up to 5.
std::vector<int> ShippedMarkers() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }

// The circle argument is the number of rings the pillar starts with, which may differ from its
// height.
json Pillar(int tall, int target, int circle) { return {{"tall", tall}, {"target", target}, {"circle", circle}}; }

// The award depends on the level number (21 for level 1, 25 for level 5), so a text search for one
// award finds exactly one level. The vector of pillars becomes a JSON list.
json Level(int number, std::vector<json> pillars) {
    return {{"level", number}, {"award", 20 + number}, {"boost", 3}, {"process", 0.25}, {"rows", pillars}};
}

// The coordinates are doubles, so a whole number such as 0 is dumped as 0.0, while posy and rotx
// are written as integers.
json Place(double x, double z) { return {{"posx", x}, {"posy", 0}, {"posz", z}, {"rotx", 0}}; }

// Five valid levels of 2 and 3 pillars and layouts for 2 and 3 pillars.
json ValidLevels() {
    // Levels 1 and 3 have two pillars and the others three, so both layout entries are in use. The
    // levels must be winnable and not won at the start, because one test below expects no warnings
    // from them.
    return {{"levels",
             {Level(1, {Pillar(3, 0, 3), Pillar(3, 3, 0)}),
              Level(2, {Pillar(4, 2, 4), Pillar(2, 0, 0), Pillar(3, 0, 0)}),
              Level(3, {Pillar(5, 0, 5), Pillar(2, 2, 0)}),
              Level(4, {Pillar(6, 3, 6), Pillar(3, 0, 0), Pillar(2, 0, 0)}),
              Level(5, {Pillar(8, 4, 8), Pillar(3, 0, 0), Pillar(5, 4, 0)})}}};
}

// The entry for a level is found by its pillar count less 2: two pillars use columnCounts[0],
// three use columnCounts[1]. An entry offers columnCount times its number of places, here 1 x 2
// and 1 x 3, which is just enough for its board.
json ValidLayout() {
    return {{"columnCounts",
             {{{"columnCount", 1}, {"transform", {Place(-0.7, 0), Place(0.7, 0)}}},
              {{"columnCount", 1}, {"transform", {Place(-1.4, 0), Place(0, 0), Place(1.4, 0)}}}}}};
}

// One way to spoil the valid pair, with the error line it must cause.
struct BrokenCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Receives both documents by reference and edits them in place. A lambda that breaks one of
    // them leaves the other parameter unnamed.
    std::function<void(json& levels, json& layout)> breakIt;
    // The complete line, not a fragment: file, level number, path to the value and reason are all
    // compared.
    std::string error;
};

// GoogleTest finds this by its name and signature and uses it to print the parameter; otherwise it
// would dump the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// Adds no state of its own; it only ties TEST_P to the list of cases instantiated below.
class BrokenConfigTest : public ::testing::TestWithParam<BrokenCase> {};

// Runs once per BrokenCase. Each run builds its own documents, so an edit made by one case cannot
// reach another.
TEST_P(BrokenConfigTest, ReportsTheBrokenRuleByName) {
    json levels = ValidLevels();
    json layout = ValidLayout();
    GetParam().breakIt(levels, layout);
    // Dumping to text sends the broken document through the parser as well, the way a
    // configuration file's content would go.
    const ConfigCheck check = CheckConfigs(levels.dump(), layout.dump(), ShippedMarkers());
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.error, GetParam().error);
    EXPECT_TRUE(check.levels.levels.empty());  // nothing half-parsed is handed out
}

// A text of up to limits::kMaxConfigBytes is judged like any other; one byte more is refused by
// its size alone, naming it.
TEST(ConfigValidatorTest, TextsBeyondTheSizeLimitAreRefusedByTheirSize) {
    const std::string levels = ValidLevels().dump();
    const std::string layout = ValidLayout().dump();
    // Trailing spaces are legal after a JSON value, so the padding brings the text to exactly the
    // limit without changing its meaning. The subtraction is unsigned and relies on the valid text
    // being shorter than the limit.
    const std::string fullLevels = levels + std::string(limits::kMaxConfigBytes - levels.size(), ' ');
    EXPECT_TRUE(CheckConfigs(fullLevels, layout, ShippedMarkers()).ok);
    // A single further space crosses the limit, which pins the boundary: 1048576 bytes pass and
    // 1048577 do not.
    const ConfigCheck over = CheckConfigs(fullLevels + " ", layout, ShippedMarkers());
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.error, "levelConfig1030: 1048577 bytes, more than the 1048576 a configuration may have");
    const ConfigCheck layoutOver =
        CheckConfigs(levels, layout + std::string(limits::kMaxConfigBytes, ' '), ShippedMarkers());
    // The count is computed because the length of the dumped layout is not fixed here; it is the
    // whole text, padding included.
    EXPECT_EQ(layoutOver.error, "PosConfig: " + std::to_string(layout.size() + limits::kMaxConfigBytes) +
                                    " bytes, more than the 1048576 a configuration may have");
}

// Levels are named by number and by zero-based index, so levels[1] is level 2. TooFewPlaces erases
// one of three places: 1 x 2 gives 2 where 3 are needed. Some values are chosen for their type:
// 5000000000 exceeds a 32-bit integer, and 1e39 fits a double but not a float. In
// LongTextCutAtAWholeCharacter, 23 letters and three two-byte characters make 29 bytes, and the
// quote ends before the first two-byte character instead of splitting it. The closing lambda names
// each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenConfigTest,
    ::testing::Values(
        BrokenCase{"MissingLevelField", [](json& l, json&) { l["levels"][1].erase("award"); },
                   "levelConfig1030: level 2 (levels[1]): missing field \"award\""},
        BrokenCase{"MissingPillarField", [](json& l, json&) { l["levels"][3]["rows"][1].erase("target"); },
                   "levelConfig1030: level 4 (levels[3].rows[1]): missing field \"target\""},
        BrokenCase{"MissingLevelList", [](json& l, json&) { l = json::object(); },
                   "levelConfig1030: top level: missing field \"levels\""},
        BrokenCase{"TopLevelNotAnObject", [](json& l, json&) { l = json::array(); },
                   "levelConfig1030: top level: the level configuration must be an object, but is a list"},
        BrokenCase{"TextForANumber", [](json& l, json&) { l["levels"][0]["award"] = "50"; },
                   "levelConfig1030: level 1 (levels[0].award): award must be an integer, but is the text \"50\""},
        BrokenCase{"FractionForAHeight", [](json& l, json&) { l["levels"][2]["rows"][0]["tall"] = 2.5; },
                   "levelConfig1030: level 3 (levels[2].rows[0].tall): tall must be an integer, but is 2.5"},
        BrokenCase{"NumberTooLarge", [](json& l, json&) { l["levels"][0]["boost"] = 5000000000LL; },
                   "levelConfig1030: level 1 (levels[0].boost): boost 5000000000 does not fit a 32-bit integer"},
        BrokenCase{"ProgressShareNotANumber", [](json& l, json&) { l["levels"][4]["process"] = nullptr; },
                   "levelConfig1030: level 5 (levels[4].process): process must be a number, but is null"},
        BrokenCase{"RowsNotAList", [](json& l, json&) { l["levels"][1]["rows"] = json::object(); },
                   "levelConfig1030: level 2 (levels[1].rows): rows must be a list, but is an object"},
        BrokenCase{"EmptyLevelList", [](json& l, json&) { l["levels"] = json::array(); },
                   "levelConfig1030: levels: the level list is empty"},
        BrokenCase{"FewerThanTwoPillars",
                   [](json& l, json&) { l["levels"][1]["rows"] = json::array({Pillar(4, 2, 4)}); },
                   "levelConfig1030: level 2 (levels[1].rows): a level needs at least 2 pillars, this one has 1"},
        BrokenCase{"HeightWithNoTemplate", [](json& l, json&) { l["levels"][2]["rows"][1]["tall"] = 11; },
                   "levelConfig1030: level 3 (levels[2].rows[1]): tall 11 has no pillar template (there are 10 "
                   "templates, heights 1 to 10)"},
        BrokenCase{"HeightZero", [](json& l, json&) { l["levels"][0]["rows"][0]["tall"] = 0; },
                   "levelConfig1030: level 1 (levels[0].rows[0]): tall 0 has no pillar template (there are 10 "
                   "templates, heights 1 to 10)"},
        BrokenCase{"TargetAboveMarkers", [](json& l, json&) { l["levels"][4]["rows"][2]["target"] = 6; },
                   "levelConfig1030: level 5 (levels[4].rows[2]): target 6 is above the 5 markers of the "
                   "height-5 pillar"},
        BrokenCase{"NegativeTarget", [](json& l, json&) { l["levels"][0]["rows"][1]["target"] = -1; },
                   "levelConfig1030: level 1 (levels[0].rows[1]): target -1 is negative"},
        BrokenCase{"NegativeRings", [](json& l, json&) { l["levels"][0]["rows"][0]["circle"] = -3; },
                   "levelConfig1030: level 1 (levels[0].rows[0]): circle -3 is negative"},
        BrokenCase{"NoLayoutEntry",
                   [](json& l, json&) { l["levels"][3]["rows"].push_back(Pillar(2, 0, 0)); },
                   "PosConfig: level 4 (levels[3]): 4 pillars need the layout entry columnCounts[2], but the "
                   "layout list has 2 entries"},
        BrokenCase{"TooFewPlaces", [](json&, json& p) { p["columnCounts"][1]["transform"].erase(2); },
                   "PosConfig: level 2 (levels[1]): 3 pillars need 3 places, but columnCounts[1] gives 2 "
                   "(columnCount 1 x 2 places)"},
        BrokenCase{"ColumnCountZero", [](json&, json& p) { p["columnCounts"][0]["columnCount"] = 0; },
                   "PosConfig: level 1 (levels[0]): 2 pillars need 2 places, but columnCounts[0] gives 0 "
                   "(columnCount 0 x 2 places)"},
        BrokenCase{"MissingPlaceField", [](json&, json& p) { p["columnCounts"][1]["transform"][0].erase("posz"); },
                   "PosConfig: columnCounts[1].transform[0]: missing field \"posz\""},
        BrokenCase{"FractionalTilt", [](json&, json& p) { p["columnCounts"][0]["transform"][1]["rotx"] = 7.5; },
                   "PosConfig: columnCounts[0].transform[1].rotx: rotx must be an integer, but is 7.5"},
        BrokenCase{"MissingLayoutList", [](json&, json& p) { p = {{"columns", json::array()}}; },
                   "PosConfig: top level: missing field \"columnCounts\""},
        BrokenCase{"RingsAboveTheTallestPillar", [](json& l, json&) { l["levels"][0]["rows"][0]["circle"] = 2147483647; },
                   "levelConfig1030: level 1 (levels[0].rows[0]): circle 2147483647 is above 10, the height of the "
                   "tallest pillar"},
        BrokenCase{"NegativeAward", [](json& l, json&) { l["levels"][2]["award"] = -20; },
                   "levelConfig1030: level 3 (levels[2].award): award -20 is outside 0 to 1000000"},
        BrokenCase{"AwardThatOverflowsWhenMultiplied", [](json& l, json&) { l["levels"][0]["award"] = 1 << 30; },
                   "levelConfig1030: level 1 (levels[0].award): award 1073741824 is outside 0 to 1000000"},
        BrokenCase{"BoostTooLarge", [](json& l, json&) { l["levels"][1]["boost"] = 2147483647; },
                   "levelConfig1030: level 2 (levels[1].boost): boost 2147483647 is outside 0 to 100"},
        BrokenCase{"NegativeBoost", [](json& l, json&) { l["levels"][1]["boost"] = -1; },
                   "levelConfig1030: level 2 (levels[1].boost): boost -1 is outside 0 to 100"},
        BrokenCase{"ProgressShareAboveAFullBar", [](json& l, json&) { l["levels"][3]["process"] = 1e39; },
                   "levelConfig1030: level 4 (levels[3].process): process 1e+39 is outside 0.0 to 1.0"},
        BrokenCase{"NegativeProgressShare", [](json& l, json&) { l["levels"][3]["process"] = -0.5; },
                   "levelConfig1030: level 4 (levels[3].process): process -0.5 is outside 0.0 to 1.0"},
        BrokenCase{"MorePillarsThanABoardHolds",
                   [](json& l, json&) { l["levels"][0]["rows"] = json::array(); for (int i = 0; i < 9; ++i) l["levels"][0]["rows"].push_back(Pillar(2, 0, 1)); },
                   "levelConfig1030: level 1 (levels[0].rows): a level has at most 8 pillars, this one has 9"},
        BrokenCase{"ColumnCountBeyondItsBoard", [](json&, json& p) { p["columnCounts"][1]["columnCount"] = 100000000; },
                   "PosConfig: columnCounts[1].columnCount: columnCount 100000000 is outside 0 to 3, the 3 pillars "
                   "this entry serves"},
        BrokenCase{"NegativeColumnCount", [](json&, json& p) { p["columnCounts"][0]["columnCount"] = -1; },
                   "PosConfig: columnCounts[0].columnCount: columnCount -1 is outside 0 to 2, the 2 pillars this "
                   "entry serves"},
        BrokenCase{"MorePlacesThanItsBoard", [](json&, json& p) { p["columnCounts"][0]["transform"].push_back(Place(0, 1)); },
                   "PosConfig: columnCounts[0].transform: transform has 3 places, more than the 2 pillars this "
                   "entry serves"},
        BrokenCase{"PlaceFarOffTheBoard", [](json&, json& p) { p["columnCounts"][1]["transform"][2]["posx"] = 1e39; },
                   "PosConfig: columnCounts[1].transform[2].posx: posx 1e+39 is outside -10.0 to 10.0, the board's "
                   "reach"},
        BrokenCase{"PlaceBelowTheBoard", [](json&, json& p) { p["columnCounts"][0]["transform"][0]["posy"] = -10.5; },
                   "PosConfig: columnCounts[0].transform[0].posy: posy -10.5 is outside -10.0 to 10.0, the board's "
                   "reach"},
        BrokenCase{"TiltPastUpright", [](json&, json& p) { p["columnCounts"][0]["transform"][1]["rotx"] = 400; },
                   "PosConfig: columnCounts[0].transform[1].rotx: rotx 400 is outside -90 to 90"},
        // Half a megabyte of text: long, yet within the size a configuration may have.
        BrokenCase{"LongTextQuotedShort", [](json& l, json&) { l["levels"][0]["level"] = std::string(512 << 10, 'x'); },
                   "levelConfig1030: level 1 (levels[0].level): level must be an integer, but is the text "
                   "\"xxxxxxxxxxxxxxxxxxxxxxxx...\" (524288 bytes)"},
        BrokenCase{"LongTextCutAtAWholeCharacter",
                   [](json& l, json&) { l["levels"][0]["award"] = "aaaaaaaaaaaaaaaaaaaaaaa\u00e9\u00e9\u00e9"; },
                   "levelConfig1030: level 1 (levels[0].award): award must be an integer, but is the text "
                   "\"aaaaaaaaaaaaaaaaaaaaaaa...\" (29 bytes)"},
        // Both files broken: the level list is checked first.
        BrokenCase{"LevelsReportedBeforeLayout",
                   [](json& l, json& p) { l["levels"][0]["rows"][1]["target"] = 4; p = json::object(); },
                   "levelConfig1030: level 1 (levels[0].rows[1]): target 4 is above the 3 markers of the "
                   "height-3 pillar"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(ConfigValidatorTest, ReportsTextThatIsNotJson) {
    const std::string layout = ValidLayout().dump();
    // The text stops inside the list, so the parser meets the end of input where it still expects
    // a value.
    const ConfigCheck levels = CheckConfigs("{\"levels\": [", layout, ShippedMarkers());
    EXPECT_FALSE(levels.ok);
    // rfind with position 0 can match only at the start, so this tests the prefix. What follows is
    // the JSON library's wording and is left open.
    EXPECT_EQ(levels.error.rfind("levelConfig1030: not valid JSON: ", 0), 0u) << levels.error;
    EXPECT_NE(levels.error.find("line 1"), std::string::npos) << levels.error;  // where the text breaks off

    // The levels are valid here, since an error in them would be reported in place of the
    // layout's.
    const ConfigCheck positions = CheckConfigs(ValidLevels().dump(), "{\"columnCounts\": [}", ShippedMarkers());
    EXPECT_FALSE(positions.ok);
    EXPECT_EQ(positions.error.rfind("PosConfig: not valid JSON: ", 0), 0u) << positions.error;
}

// Texts the JSON library itself refuses: each gives one short line, never an exception.
TEST(ConfigValidatorTest, ReportsNumbersNoDoubleHolds) {
    struct Case {
        // The edit is made in the dumped text, not in the JSON value: 1e400 is infinite as a
        // double, and the library would dump that as null.
        std::string from, to;
        // Selects the text to edit: the layout when true, the levels otherwise.
        bool inLayout;
        std::string start;
    };
    // The first four give numbers beyond the largest double, one of them with a 5000-digit
    // exponent. The last opens a text and never closes it, so the text runs on to the opening
    // quote of the next key, and the bare word after that makes the document invalid.
    const Case cases[] = {
        {"\"award\":21", "\"award\":1e400", false, "levelConfig1030: a number does not fit a double: "},
        {"\"process\":0.25", "\"process\":-1e400", false, "levelConfig1030: a number does not fit a double: "},
        {"\"posx\":-0.7", "\"posx\":1e400", true, "PosConfig: a number does not fit a double: "},
        {"\"award\":21", "\"award\":1e" + std::string(5000, '9'), false,
         "levelConfig1030: a number does not fit a double: "},
        {"\"award\":21", "\"award\":\"" + std::string(100000, 'y'), false, "levelConfig1030: not valid JSON: "},
    };
    for (const Case& c : cases) {
        std::string levels = ValidLevels().dump();
        std::string layout = ValidLayout().dump();
        // A reference, so the replacement below changes the very string that is passed to
        // CheckConfigs.
        std::string& text = c.inLayout ? layout : levels;
        const size_t at = text.find(c.from);
        // Must stop the test: replace with npos as its position would throw. It also catches a
        // change in how the library spaces its output.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        const ConfigCheck check = CheckConfigs(levels, layout, ShippedMarkers());
        EXPECT_FALSE(check.ok);
        // The message is cut to 300 characters so that a failure does not print a 100000-character
        // value.
        EXPECT_EQ(check.error.rfind(c.start, 0), 0u) << check.error.substr(0, 300);
        EXPECT_LT(check.error.size(), 200u) << "the line quotes the value whole";
    }
}

TEST(ConfigValidatorTest, WarnsOfLevelsThatMakeNoPuzzle) {
    json levels = ValidLevels();
    // Heights 4, 2 and 2 with rings 4, 0 and 0 are all even, so a pour moves an even number and
    // the first pillar can never hold 3.
    levels["levels"][1]["rows"] = {Pillar(4, 3, 4), Pillar(2, 0, 0), Pillar(2, 0, 0)};  // 3 of 4 rings: never
    levels["levels"][3]["rows"] = {Pillar(4, 4, 4), Pillar(2, 0, 0), Pillar(2, 0, 0)};  // already holds its 4
    const ConfigCheck check = CheckConfigs(levels.dump(), ValidLayout().dump(), ShippedMarkers());
    ASSERT_TRUE(check.ok) << check.error;  // they still play
    // Warnings come in level order and carry the same file and level prefix as errors, but they
    // leave ok true.
    EXPECT_EQ(check.warnings, (std::vector<std::string>{
                                  "levelConfig1030: level 2 (levels[1]): warning: this level cannot be won",
                                  "levelConfig1030: level 4 (levels[3]): warning: this level is won at the start"}));
    const auto plain = CheckConfigs(ValidLevels().dump(), ValidLayout().dump(), ShippedMarkers()).warnings;
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(plain.empty()) << plain.front();
}

TEST(ConfigValidatorTest, JudgesTargetsByTheMarkersOfTheTemplate) {
    json levels = ValidLevels();
    // Level 1 now asks for 2 rings on a height-3 pillar. The shipped list gives that height 3
    // markers, so the target is allowed.
    levels["levels"][0]["rows"] = {Pillar(3, 2, 3), Pillar(1, 0, 0)};
    const std::string layout = ValidLayout().dump();
    EXPECT_TRUE(CheckConfigs(levels.dump(), layout, ShippedMarkers()).ok);

    // Parentheses matter: this is ten entries of 1, while braces would make the two entries 10 and
    // 1. Height 3 still has a template but only one marker, so the limit comes from the marker
    // list and not from the height.
    const std::vector<int> oneMarkerEach(10, 1);
    EXPECT_EQ(CheckConfigs(levels.dump(), layout, oneMarkerEach).error,
              "levelConfig1030: level 1 (levels[0].rows[0]): target 2 is above the 1 marker of the height-3 pillar");

    // With three entries the greatest allowed height is 3, whatever the markers say. Later levels
    // also go beyond it, but level 1 comes first and is the one reported.
    const std::vector<int> threeTemplates{1, 2, 3};
    levels["levels"][0]["rows"][0]["tall"] = 4;
    EXPECT_EQ(CheckConfigs(levels.dump(), layout, threeTemplates).error,
              "levelConfig1030: level 1 (levels[0].rows[0]): tall 4 has no pillar template (there are 3 templates, "
              "heights 1 to 3)");
}

TEST(ConfigValidatorTest, AcceptsRepeatedPlacesAndAnOverfullStart) {
    json levels = ValidLevels();
    json layout = ValidLayout();
    // 2 x 2 places serve 3 pillars; a pillar may start above its height.
    layout["columnCounts"][1] = {{"columnCount", 2}, {"transform", {Place(-1, 0), Place(1, 0)}}};
    // Seven rings on a pillar of height 2 are accepted, because the ring count is limited by the
    // tallest template, here 10, and not by the pillar's own height.
    levels["levels"][1]["rows"][1]["circle"] = 7;
    const ConfigCheck check = CheckConfigs(levels.dump(), layout.dump(), ShippedMarkers());
    EXPECT_TRUE(check.ok) << check.error;
}

TEST(ConfigValidatorTest, HandsOutTheParsedRecords) {
    const ConfigCheck check = CheckConfigs(ValidLevels().dump(), ValidLayout().dump(), ShippedMarkers());
    ASSERT_TRUE(check.ok) << check.error;
    EXPECT_TRUE(check.error.empty());
    // The size checks are assertions because the lines after them index into the lists, and a
    // short list must end the test first.
    ASSERT_EQ(check.levels.levels.size(), 5u);
    // Level 5 differs from the others in number, award and heights, so a record taken from the
    // wrong place would show.
    const Leves& fifth = check.levels.levels[4];
    EXPECT_EQ(fifth.level, 5);
    EXPECT_EQ(fifth.award, 25);
    EXPECT_EQ(fifth.boost, 3);
    EXPECT_FLOAT_EQ(fifth.process, 0.25f);
    ASSERT_EQ(fifth.rows.size(), 3u);
    EXPECT_EQ(fifth.rows[2].tall, 5);
    EXPECT_EQ(fifth.rows[2].target, 4);
    EXPECT_EQ(fifth.rows[0].circle, 8);
    ASSERT_EQ(check.layout.columnCounts.size(), 2u);
    EXPECT_EQ(check.layout.columnCounts[1].columnCount, 1);
    ASSERT_EQ(check.layout.columnCounts[1].transform.size(), 3u);
    // The record holds a float and -1.4 has no exact binary form, hence the comparison with a
    // tolerance.
    EXPECT_FLOAT_EQ(check.layout.columnCounts[1].transform[0].posx, -1.4f);
}

TEST(ConfigValidatorTest, RecordsWriteTheKeysTheGameReads) {
    // Filled by position: level, award, boost, process, then rows of tall, target and circle. The
    // row {4, 2, 3} uses three different numbers, so swapped keys would be noticed.
    const Leves level{7, 60, 5, 0.34f, {{4, 2, 3}, {2, 0, 0}}};
    const json written = level;
    // Key order does not matter in this comparison, but values do. Widened directly to a double,
    // 0.34f is slightly off 0.34 and would compare unequal, so the writer has to produce the short
    // decimal.
    EXPECT_EQ(written, json::parse(R"({"level":7,"award":60,"boost":5,"process":0.34,
                                      "rows":[{"tall":4,"target":2,"circle":3},{"tall":2,"target":0,"circle":0}]})"));
    // Reads the written form back, so writing and reading must agree on the keys.
    EXPECT_EQ(written.get<Leves>().rows[0].circle, 3);

    // Negative and fractional coordinates go through the same float-to-decimal step as process,
    // while rotx stays an integer.
    const Root layout{{{1, {{-0.728f, 0, 1.4f, 10}}}}};
    const json placed = layout;
    EXPECT_EQ(placed, json::parse(R"({"columnCounts":[{"columnCount":1,
                                     "transform":[{"posx":-0.728,"posy":0.0,"posz":1.4,"rotx":10}]}]})"));
    EXPECT_EQ(placed.get<Root>().columnCounts[0].transform[0].rotx, 10);
}

}  // namespace
}  // namespace game
