#pragma once
#include "engine/scene/Component.h"

namespace game {

// Marks a celebration effect copy. Carries no data and no behaviour of its own.
class EffectsModel : public engine::Component {};

}  // namespace game
