/*
 * Compares the stored next level with the limit: with 3 levels, a stored 4 finishes it once.
 */
#include "platform/web/PlayableFinish.h"

#include "engine/store/KeyValueStore.h"
#include "game/core/StoreKeys.h"

namespace platform::web {

bool PlayableFinish::Check(const engine::KeyValueStore& store) {
    if (finished_ || store.GetInt(game::keys::kLevel) <= levels_) return false;
    finished_ = true;
    return true;
}

}  // namespace platform::web
