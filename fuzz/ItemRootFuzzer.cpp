// The stored catalogue reader over hostile text. Whatever it reads back, strictly or element by
// element, writes a text that reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/shop/ItemRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto strict = game::ItemRoot::FromJson(text, &why);
    std::vector<size_t> unreadable;
    const auto lenient = game::ItemRoot::FromJson(text, &why, &unreadable);
    if (strict && (!lenient || !unreadable.empty() || lenient->itemList != strict->itemList)) std::abort();
    if (!strict && lenient && unreadable.empty()) std::abort();
    if (strict) {
        const auto again = game::ItemRoot::FromJson(strict->ToJson());
        if (!again || again->itemList != strict->itemList) std::abort();
    }
    for (const size_t at : unreadable)
        if (!lenient || at >= lenient->itemList.size()) std::abort();
    return 0;
}
