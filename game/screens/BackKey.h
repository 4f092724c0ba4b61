#pragma once

namespace game {

// The phone's back key (Escape on the desktop) in the game scene: it closes the panel on top (the
// settings panel, which opens above the start screen, then the shop), otherwise pauses to the start
// screen, and on the start screen leaves the decision to the host by calling its static
// "onBackPressed" with no argument (the host may close the app or ask first). Each step presses the
// panel's own button, so the key does exactly what the button does. While a level is being won the
// key does nothing during the celebration and, on the victory screen, what its Continue does once
// Continue has grown in.
class BackKey {
public:
    static void Press();
};

}  // namespace game
