#pragma once

// Keys of the persistent store. A key never written reads 0, 0.0 or the empty text.
namespace game::keys {

inline constexpr const char* kLevel = "Level";                       // int: level to play, from 1; 0 = first run
inline constexpr const char* kGold = "Gold";                         // int: the player's gold
inline constexpr const char* kDefultChange = "defultChange";         // int: default skin variant 0..5
inline constexpr const char* kProcess = "process";                   // float: skin progress 0..1
inline constexpr const char* kItemRoot = "ItemRoot";                 // text: shop skin states (JSON)
inline constexpr const char* kCurrentSkinIndex = "currentSkinIndex"; // text: prize skin index
inline constexpr const char* kSkinRandomIndex = "skinRandomIndex";   // text: prize position among candidates
inline constexpr const char* kTutorialDone = "TutorialDone";         // int: 1 once the last lesson level is won

}  // namespace game::keys
