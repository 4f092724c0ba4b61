#pragma once

// Names the host understands: the host class, its messages and the callbacks it sends back.
namespace game::host {

inline constexpr const char* kHostClass = "com.kavrex.fun.pelomarin.api.ZentraRequest";

inline constexpr const char* kOpenGame = "openGame";
inline constexpr const char* kLevelStart = "levelStart";
inline constexpr const char* kLevelComplete = "levelComplete";
inline constexpr const char* kInitInterstitial = "initInterstitial";
inline constexpr const char* kShowInterstitial = "showInterstitial";
inline constexpr const char* kInitVideo = "initVideo";
inline constexpr const char* kShowVideo = "showVideo";
inline constexpr const char* kGAReport = "GAReport";
inline constexpr const char* kShowRating = "showRating";
inline constexpr const char* kVibrate = "Vibrate";
inline constexpr const char* kGetSP = "getSP";
inline constexpr const char* kSetSP = "setSP";
inline constexpr const char* kOnBackPressed = "onBackPressed";

// Callbacks the host invokes on scene objects.
inline constexpr const char* kVideoCallback = "VideoCallback";
inline constexpr const char* kInterstitialCallback = "InterstitialCallback";

// Video statuses.
inline constexpr const char* kVideoSuccess = "suss";
inline constexpr const char* kVideoLoading = "loading";
inline constexpr const char* kVideoFailed = "false";

// Popup texts of the rewarded-video buttons.
inline constexpr const char* kAdNotReady = "AD is not ready";
inline constexpr const char* kRewardFailed = "Failed to get reward";
inline constexpr const char* kAdError = "AD error";

// How long a vibration request asks for.
inline constexpr const char* kVibrateLength = "30";

// Analytics events of the skin shop.
inline constexpr const char* kReportSkinByVideo = "skinv";
inline constexpr const char* kReportSkinByGold = "skinc";
inline constexpr const char* kReportCoinsByVideo = "coins";

// Analytics events of the HUD and the victory screen.
inline constexpr const char* kReportRestart = "restart";
inline constexpr const char* kReportSuspend = "suspend";
inline constexpr const char* kReportShop = "shop";
inline constexpr const char* kReportSkip = "skip";
inline constexpr const char* kReportSkinByProgress = "skins";
inline constexpr const char* kReportHint = "hint";  // a hint asked for by rewarded video
inline constexpr const char* kReportUndo = "undo";

// The host's stored switches ("getSP"/"setSP" take the key, a comma and "true" or "false").
inline constexpr const char* kSwitchAudio = "IsAudio";
inline constexpr const char* kSwitchShake = "IsShanke";

}  // namespace game::host
