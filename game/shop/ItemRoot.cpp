/*
 * Turns the list of shop entry states into JSON text and back. Reading parses without exceptions,
 * checks the outer shape, then passes each element through ReadItem, which hands back either a
 * fully checked entry or a reason. The caller chooses the strictness: without a list for bad
 * positions the first bad element ends the read, with one the read goes on.
 */
#include "game/shop/ItemRoot.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

bool IsKnownState(const std::string& s) { return s == "Lock" || s == "Unlock" || s == "Selected"; }

// One stored element, or none (with the reason) when it is not an entry record.
std::optional<Items> ReadItem(const nlohmann::json& j, std::string& why) {
    if (!j.is_object()) {
        why = "an element of itemList is not an object";
        return std::nullopt;
    }
    const auto sel = j.find("isSelected");
    const auto state = j.find("state");
    const auto video = j.find("videoState");
    // Each end() test stands before the use of its iterator, so a missing member is refused
    // without being dereferenced.
    if (sel == j.end() || !sel->is_boolean() || state == j.end() || !state->is_string() || video == j.end() ||
        !video->is_number_integer()) {
        why = "an element of itemList lacks isSelected, state or videoState of the right kind";
        return std::nullopt;
    }
    Items item{sel->get<bool>(), state->get<std::string>(), 0};
    // Read wide and narrowed only after the range check: 3000000000 is refused here instead of
    // being cut to some other int.
    const auto stage = video->get<long long>();
    if (!IsKnownState(item.state) || stage < INT32_MIN || stage > INT32_MAX) {
        why = "an element of itemList has an unknown state or an out-of-range videoState";
        return std::nullopt;
    }
    item.videoState = static_cast<int>(stage);
    return item;
}

}  // namespace

std::string ItemRoot::ToJson() const {
    // The plain (sorted) object writes the fields in the stored order already, isSelected, state,
    // videoState, and keeps a second JSON writer out of the program.
    nlohmann::json list = nlohmann::json::array();
    // No index is written: an entry is known by its position alone, so the order of itemList must
    // be kept.
    for (const Items& item : itemList) {
        nlohmann::json element = nlohmann::json::object();
        element["isSelected"] = item.isSelected;
        element["state"] = item.state;
        element["videoState"] = item.videoState;
        list.push_back(std::move(element));
    }
    nlohmann::json root = nlohmann::json::object();
    root["itemList"] = std::move(list);
    return root.dump();
}

std::optional<ItemRoot> ItemRoot::FromJson(const std::string& text, std::string* why,
                                           std::vector<size_t>* unreadable) {
    std::string reason;
    std::optional<ItemRoot> result;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // The order of these tests matters: operator[] on a const object needs the key to exist, so
    // contains comes first. Empty text does not parse and ends here as well.
    if (j.is_discarded()) {
        reason = "not JSON";
    } else if (!j.is_object() || !j.contains("itemList") || !j["itemList"].is_array()) {
        reason = "no itemList array";
    } else {
        ItemRoot root;
        bool readable = true;
        for (const nlohmann::json& element : j["itemList"]) {
            std::optional<Items> item = ReadItem(element, reason);
            if (!item && unreadable) {
                // Every earlier element has been pushed, bad ones as defaults, so the list's size
                // is this element's position: for a bad second element it is 1.
                unreadable->push_back(root.itemList.size());
                item = Items{};
            }
            if (!item) {
                readable = false;
                break;
            }
            root.itemList.push_back(std::move(*item));
        }
        // After a strict failure the entries read so far are dropped, so no shortened list gets
        // out.
        if (readable) result = std::move(root);
    }
    if (!result && why) *why = reason;
    return result;
}

}  // namespace game
