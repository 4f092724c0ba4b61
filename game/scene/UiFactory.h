#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Button;
class Text;
class Image;
}  // namespace engine

// Building blocks for the screens: every UI element is an object with a rectangle (canvas units,
// origin at the parent's centre, y up) and one drawable or clickable component.
namespace game::ui {

// Colours of the game's look.
namespace colors {
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kInk{0.22f, 0.2f, 0.35f, 1};         // dark text
inline constexpr glm::vec4 kPanel{0.98f, 0.98f, 1, 1};           // cards: opaque, so the board never shows through
inline constexpr glm::vec4 kShade{0.12f, 0.1f, 0.25f, 0.55f};    // overlays behind popups
inline constexpr glm::vec4 kBackdrop{0.27f, 0.24f, 0.47f, 1};      // full screens: nothing shows through
inline constexpr glm::vec4 kPrimary{0.36f, 0.78f, 0.36f, 1};     // green buttons
inline constexpr glm::vec4 kAccent{1.0f, 0.62f, 0.2f, 1};        // orange buttons
inline constexpr glm::vec4 kBlue{0.3f, 0.6f, 1.0f, 1};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1};
inline constexpr glm::vec4 kGrey{0.7f, 0.72f, 0.78f, 1};
}  // namespace colors

// An empty group with a rectangle (no drawing, no clicks).
engine::GameObject& Group(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size);
// A drawn rectangle or sprite that catches clicks.
engine::Image& MakeImage(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                         const std::string& sprite, glm::vec4 color = colors::kWhite, float cornerRadius = 0);
// A label; does not catch clicks.
engine::Text& MakeLabel(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                        const std::string& text, float fontSize, glm::vec4 color = colors::kWhite);
// Makes a button answer every press with the click sound.
void WithClickSound(engine::Button& button);
// A rounded button: a background image with an optional icon sprite and caption as children
// (named "Icon" and "Text").
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                           glm::vec4 color, const std::string& icon = "", const std::string& caption = "",
                           float fontSize = 56);

}  // namespace game::ui
