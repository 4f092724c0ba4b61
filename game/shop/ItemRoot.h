#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// The stored state of one shop entry.
struct Items {
    bool isSelected = false;
    std::string state;
    int videoState = 0;
    friend bool operator==(const Items&, const Items&) = default;
};

// The stored skin states of the whole catalogue, in catalogue order. Its text form is one JSON
// object {"itemList":[{"isSelected":..,"state":"..","videoState":..},...]} with the members in that
// order and no spaces or line breaks.
struct ItemRoot {
    std::vector<Items> itemList;

    std::string ToJson() const;
    // Reads the text form. A text that is not such a record (not JSON, or no "itemList" array)
    // gives none and says why. So does an element that is not an entry record (a member missing or
    // of the wrong kind, a state other than "Lock", "Unlock" and "Selected", a videoState beyond
    // 32 bits), unless `unreadable` is given: then such an element is kept as a default Items in
    // its place and its position is appended to `unreadable`, so one bad element costs only itself.
    static std::optional<ItemRoot> FromJson(const std::string& text, std::string* why = nullptr,
                                            std::vector<size_t>* unreadable = nullptr);
};

}  // namespace game
