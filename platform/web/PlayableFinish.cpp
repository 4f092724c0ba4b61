#include "platform/web/PlayableFinish.h"

#include "game/core/StoreKeys.h"

namespace platform::web {

bool PlayableFinish::Observe(const engine::StoreChange& change) {
    if (finished_ || change.op != engine::StoreChange::Op::Set || change.key != game::keys::kLevel) return false;
    const int* next = std::get_if<int>(&change.value);
    if (!next || *next <= levels_) return false;
    finished_ = true;
    return true;
}

}  // namespace platform::web
