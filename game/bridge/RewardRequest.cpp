/*
 * Settles a "suss" answer: the pending flag is cleared before true is returned, so another Take
 * without a new Ask logs an error and returns false.
 */
#include "game/bridge/RewardRequest.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bridge/HostMessages.h"

namespace game {

bool RewardRequest::Take(engine::Component& receiver) {
    if (pending_) {
        pending_ = false;
        return true;
    }
    receiver.scene().log().Error(std::string("Rewarded video: \"") + host::kVideoSuccess + "\" for " +
                                 receiver.gameObject().name() + " with no video pending; nothing paid");
    return false;
}

}  // namespace game
