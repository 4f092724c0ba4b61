// The stored form of the skin states: exact text, round trip, and what counts as unreadable.
#include <gtest/gtest.h>

#include "game/shop/ItemRoot.h"

namespace {

using game::ItemRoot;
using game::Items;

// Compares the raw text, so a change in member order, spacing or number format fails here even if
// the result is still valid JSON. An empty list must still be written as an array.
TEST(ItemRoot, WritesMembersInOrderWithoutSpaces) {
    const ItemRoot root{{{true, "Selected", 0}, {false, "Lock", 1}, {false, "Unlock", 2}}};
    EXPECT_EQ(root.ToJson(),
              R"({"itemList":[{"isSelected":true,"state":"Selected","videoState":0},)"
              R"({"isSelected":false,"state":"Lock","videoState":1},)"
              R"({"isSelected":false,"state":"Unlock","videoState":2}]})");
    EXPECT_EQ(ItemRoot{}.ToJson(), R"({"itemList":[]})");
}

TEST(ItemRoot, ReadsBackWhatItWrote) {
    // Uses all three state names, so each must survive both directions.
    const ItemRoot root{{{false, "Unlock", 2}, {true, "Selected", 3}, {false, "Lock", 0}}};
    const auto read = ItemRoot::FromJson(root.ToJson());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->itemList, root.itemList);
    // Member order and spacing of a hand-edited text do not matter to the reader.
    const auto relaxed = ItemRoot::FromJson(R"( { "itemList" : [ {"videoState":3, "state":"Selected", "isSelected":true} ] } )");
    ASSERT_TRUE(relaxed);
    EXPECT_EQ(relaxed->itemList, (std::vector<Items>{{true, "Selected", 3}}));
}

TEST(ItemRoot, RefusesTextsThatAreNotTheRecord) {
    // The texts fail at different depths: broken syntax, a wrong outer shape, then a single bad
    // member. A missing isSelected is not taken as false, and 1.5 is not cut to 1. The value
    // 4294967296 is 2^32, which would wrap to 0 in 32 bits, so the range has to be checked before
    // narrowing.
    const char* unreadable[] = {
        "not json",
        R"({"itemList":[{"isSelected":true,"state":"Selected","videoState":0})",  // cut short
        "[]",
        R"({"items":[]})",
        R"({"itemList":{}})",
        R"({"itemList":[1]})",
        R"({"itemList":[{"state":"Lock","videoState":0}]})",
        R"({"itemList":[{"isSelected":"yes","state":"Lock","videoState":0}]})",
        R"({"itemList":[{"isSelected":false,"state":"Lock","videoState":1.5}]})",
        R"({"itemList":[{"isSelected":false,"state":"Locked","videoState":0}]})",
        R"({"itemList":[{"isSelected":false,"state":"Lock","videoState":4294967296}]})",
    };
    for (const char* text : unreadable) {
        // Fresh for each text, so a reason left by an earlier one cannot satisfy the check below.
        std::string why;
        EXPECT_FALSE(ItemRoot::FromJson(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

}  // namespace
