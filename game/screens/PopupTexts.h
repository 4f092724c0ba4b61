#pragma once

namespace game::popup_texts {

// What the popup window says where a tap cannot do what the player asked, beside the rewarded
// videos' own messages ("AD is not ready", "Failed to get reward", "AD error").
inline constexpr const char* kNotEnoughGold = "Not enough gold: a skin costs ";  // then the price
inline constexpr const char* kEveryGoldSkinOwned = "Every gold skin is already yours";
inline constexpr const char* kLevelPrizeLocked = "Win levels to fill the skin bar and unlock it";
inline constexpr const char* kLevelPrizeOffered = "Tap Unlock and watch a video to get it";
inline constexpr const char* kGoldSkinLocked = "Gold skins come at random: tap 300 below";

}  // namespace game::popup_texts
