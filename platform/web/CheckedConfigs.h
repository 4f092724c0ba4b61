#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/core/LayoutData.h"
#include "game/core/LevelData.h"

namespace platform::web {

// The level and layout records of configurations that passed the game's check when the page was
// built (app/configbake), in a compact binary form: the page starts from them without parsing and
// checking JSON on its own thread, where both cost the first frame about 7 ms.
//
// Layout: the tag "RPCC1", then little-endian 32-bit words: the level count, and per level its
// `level`, `award`, `boost`, `process` (the float's bits) and pillar count, then per pillar `tall`,
// `target`, `circle`; then the layout count, and per layout its `columnCount` and place count, then
// per place `posx`, `posy`, `posz` (the floats' bits) and `rotx`.
std::vector<uint8_t> EncodeCheckedConfigs(const game::LevelData& levels, const game::Root& layout);

// Reads what EncodeCheckedConfigs wrote; false (the outputs left empty) when the bytes are not
// exactly one such record set.
bool DecodeCheckedConfigs(std::string_view bytes, game::LevelData& levels, game::Root& layout);

// The records' name among the page's compiled-in files.
inline constexpr const char* kCheckedConfigsPath = "checked/configs.bin";

}  // namespace platform::web
