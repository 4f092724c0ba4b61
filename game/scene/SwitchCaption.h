#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

namespace game {

// Spells out a switch's state on its track: "ON" or "OFF", on the side the knob leaves free, in a
// colour that reads on that track; and shows it on the row's icon: its "on" picture in the accent
// colour, or its "off" picture (the muted speaker) greyed. It follows the track's picture, which
// the switch itself changes when a slide completes.
class SwitchCaption : public engine::Component {
public:
    engine::Ref<engine::Image> track;
    std::string onSprite;
    float onX = 0, offX = 0;  // where the caption stands in each state
    engine::Ref<engine::Image> icon;  // the row's icon; none: left alone
    std::string iconOn, iconOff;      // its picture in each state

    void Update() override;
};

}  // namespace game
