/*
 * Runs a countdown on a label. Each pass waits a second before subtracting, so the first text
 * written is 02:46:39, for 9999 seconds left.
 */
#include "game/screens/aaaaaa.h"

#include "engine/scene/Scene.h"

namespace game {

void aaaaaa::Awake() { scene().SetRunInBackground(true); }

void aaaaaa::Start() { StartCoroutine(T(kStartSeconds)); }

engine::Routine aaaaaa::T(int timer) {
    while (timer > 0) {
        co_await engine::WaitForSeconds(1.0);
        timer -= 1;
        h = timer / 3600;
        // Total minutes less those already counted as hours: 9999 gives 166 - 120 = 46.
        m = timer / 60 - (timer / 3600) * 60;
        s = timer % 60;
        hString = TwoDigits(h);
        mString = TwoDigits(m);
        sString = TwoDigits(s);
        if (engine::Text* label = textRe_2.Get()) label->text = hString + ":" + mString + ":" + sString;
    }
}

std::string aaaaaa::TwoDigits(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

}  // namespace game
