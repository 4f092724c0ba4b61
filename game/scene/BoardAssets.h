#pragma once
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace game {

// Heights of the pillar templates the game ships: 1 to kPillarTemplateCount.
inline constexpr int kPillarTemplateCount = 10;

// Registers the board's resources: materials (ring colours, the neutral "Materials/Tolerant", the
// pillar and background materials), meshes, the ring templates "Model/ShopItem_<suffix>", the pillar
// templates "Pillars/Pillar_<h>", the celebration effect and the sound clips, which stay silent
// until MakeBoardSounds.
void RegisterBoardAssets(engine::Resources& resources);
// Synthesises the board's sound clips into the clips RegisterBoardAssets registered (once; later
// calls do nothing). Kept out of the start: nothing sounds before the player's first touch, and in
// a browser the synthesis cost the first frame more than a millisecond.
void MakeBoardSounds(engine::Resources& resources);

// Marker count of each pillar template: entry h-1 for height h.
std::vector<int> PillarMarkerCounts();

// Resource paths.
std::string PillarTemplatePath(int height);
inline constexpr const char* kEffectTemplate = "Effects/Celebration";
inline constexpr const char* kBackgroundMaterial0 = "Materials/Background_0";
inline constexpr const char* kBackgroundMaterial1 = "Materials/Background_1";
inline constexpr const char* kClipLand = "Audio/land";
inline constexpr const char* kClipSoft = "Audio/soft";
inline constexpr const char* kClipVictory = "Audio/victory";
inline constexpr const char* kClipLift = "Audio/lift";
inline constexpr const char* kClipRefused = "Audio/refused";
inline constexpr const char* kClipButton = "Audio/button";

}  // namespace game
