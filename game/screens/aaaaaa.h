#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// A countdown label: from 10000 seconds down to 00:00:00, as hours:minutes:seconds.
class aaaaaa : public engine::Component {
public:
    static constexpr int kStartSeconds = 10000;

    // --- fields, in declared order ---
    int h = 0;
    int m = 0;
    int s = 0;
    std::string hString;
    std::string mString;
    std::string sString;
    engine::Ref<engine::Text> textRe_2;

    // Keeps the game running while the application is in the background.
    void Awake() override;
    void Start() override;

    // Counts `timer` seconds down on the label, one step a second; ends at once when timer <= 0.
    engine::Routine T(int timer);

    // A value as the label shows it: at least two digits.
    static std::string TwoDigits(int value);
};

}  // namespace game
