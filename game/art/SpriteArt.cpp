/*
 * Turns a sprite name into a picture drawn in code, or into a button colour. Words splits the name
 * into lower-case words, Kind reduces them to one picture key, and Paint runs the drawing function
 * for that key on a fresh IconCanvas and takes the image out of it. NamedColour searches the same
 * words for a colour instead. The drawing functions share a unit square with y growing downward
 * and paint in order, so a later shape covers or cuts the earlier ones. Install hands pictures and
 * colours to an atlas.
 */
#include "game/art/SpriteArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <glm/gtc/constants.hpp>

#include "engine/ui/SpriteAtlas.h"
#include "game/art/IconCanvas.h"
#include "game/art/RingIcon.h"

namespace game {

namespace {

using V = glm::vec2;
using C = glm::vec4;
constexpr float kPi = glm::pi<float>();
const C kWhite{1, 1, 1, 1};
const C kInk{0.16f, 0.20f, 0.36f, 1};

// Splits 0xRRGGBB into channels from 0 to 1: 0xFFE27A gives 255, 226 and 122, so about (1, 0.89,
// 0.48). Alpha is not part of the number and is passed separately.
C Hex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

void Coin(IconCanvas& c) {
    // The dark disc sits 0.03 lower than the face of the same radius, so only a crescent of it
    // shows below, as the coin's thickness.
    c.Circle({0.5f, 0.53f}, 0.44f, Hex(0xC9771A));
    c.Circle({0.5f, 0.5f}, 0.44f, {Hex(0xFFE27A), Hex(0xF2A31B)});
    c.Circle({0.5f, 0.5f}, 0.33f, {Hex(0xF6B53A), Hex(0xFFD65C)});
    // A raised star in the middle.
    std::vector<V> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, even ones on the outer radius and odd ones on the inner.
        // Starting at -pi/2 puts the first point at the top, because y grows downward.
        const float a = -kPi / 2 + kPi * i / 5, r = i % 2 ? 0.09f : 0.21f;
        star.push_back(V(0.5f, 0.51f) + r * V(std::cos(a), std::sin(a)));
    }
    c.Polygon(star, {Hex(0xFFF3B0), Hex(0xFFD24D)});
    c.Arc({0.5f, 0.5f}, 0.38f, 0.045f, 2.0f, 2.9f, C(1, 1, 1, 0.75f));
}

void Retry(IconCanvas& c) {
    // The turn covers 0.7 to 5.3 radians, about 264 degrees, leaving its gap on the right. Arc
    // angles run counter-clockwise as seen, hence the negated sine when the arrow tip is computed:
    // it lands near (0.73, 0.33).
    c.Arc({0.5f, 0.52f}, 0.3f, 0.13f, 0.7f, 5.3f, kWhite);
    // Arrow head at the arc's upper end, pointing along the turn.
    const V tip = V(0.5f, 0.52f) + 0.3f * V(std::cos(0.7f), -std::sin(0.7f));
    c.Polygon({tip + V(-0.2f, -0.1f), tip + V(0.13f, -0.2f), tip + V(0.06f, 0.17f)}, kWhite);
}

void Pause(IconCanvas& c) {
    c.RoundedRect({0.34f, 0.5f}, {0.085f, 0.29f}, 0.06f, kWhite);
    c.RoundedRect({0.66f, 0.5f}, {0.085f, 0.29f}, 0.06f, kWhite);
}

void Bag(IconCanvas& c) {
    // The handle's ends stop at y 0.36, below the bag's top edge at 0.33, so the two shapes join
    // without a gap.
    c.Arc({0.5f, 0.36f}, 0.15f, 0.07f, 0.0f, kPi, kWhite);
    c.RoundedRect({0.5f, 0.6f}, {0.32f, 0.27f}, 0.08f, kWhite);
    c.EraseCircle({0.37f, 0.47f}, 0.035f);
    c.EraseCircle({0.63f, 0.47f}, 0.035f);
}

void Video(IconCanvas& c) {
    c.RoundedRect({0.5f, 0.52f}, {0.4f, 0.3f}, 0.09f, kWhite);
    // Cut out rather than painted, so the play triangle shows whatever lies behind the icon.
    c.ErasePolygon({{0.42f, 0.37f}, {0.42f, 0.67f}, {0.66f, 0.52f}});
}

void Gear(IconCanvas& c) {
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * i / 4;
        const V d(std::cos(a), std::sin(a));
        // Each tooth starts at 0.2 from the centre, inside the disc of radius 0.3, and sticks out
        // to 0.36. The hub hole has to be erased after the disc, which would otherwise fill it
        // again.
        c.Line(V(0.5f) + d * 0.2f, V(0.5f) + d * 0.36f, 0.15f, kWhite);
    }
    c.Circle({0.5f, 0.5f}, 0.3f, kWhite);
    c.EraseCircle({0.5f, 0.5f}, 0.12f);
}

void Check(IconCanvas& c) {
    c.Line({0.22f, 0.52f}, {0.42f, 0.72f}, 0.15f, kWhite);
    c.Line({0.42f, 0.72f}, {0.8f, 0.3f}, 0.15f, kWhite);
}

void Lock(IconCanvas& c) {
    c.Arc({0.5f, 0.42f}, 0.17f, 0.09f, 0.0f, kPi, kWhite);
    // The shackle's half circle ends at x 0.33 and 0.67 (0.5 minus and plus 0.17). These two legs
    // carry it down to 0.5, past the body's top edge at 0.43.
    c.Line({0.33f, 0.42f}, {0.33f, 0.5f}, 0.09f, kWhite);
    c.Line({0.67f, 0.42f}, {0.67f, 0.5f}, 0.09f, kWhite);
    c.RoundedRect({0.5f, 0.66f}, {0.3f, 0.23f}, 0.07f, kWhite);
    c.EraseCircle({0.5f, 0.62f}, 0.055f);
    c.ErasePolygon({{0.47f, 0.63f}, {0.53f, 0.63f}, {0.55f, 0.77f}, {0.45f, 0.77f}});
}

void Hand(IconCanvas& c, float tipX) {
    // A pointing hand: index finger up, its tip at (tipX, top); white with a dark outline.
    const float x = tipX;
    // Draws the whole hand, widened by `grow`. Line widths take all of it while radii and half
    // extents take half, so every edge moves outward by the same amount: 0.06 gives an even
    // outline of 0.03.
    auto shape = [&](float grow, const IconCanvas::Paint& color) {
        c.Line({x, SpriteArt::kFingertipBelowTop}, {x + 0.02f, 0.5f}, 0.16f + grow, color);  // index finger
        for (int k = 0; k < 3; ++k)                                                     // folded fingers
            c.Circle({x + 0.15f + 0.12f * k, 0.5f + 0.02f * k}, 0.075f + grow / 2, color);
        c.Line({x + 0.02f, 0.62f}, {x - 0.13f, 0.5f}, 0.14f + grow, color);           // thumb
        c.RoundedRect({x + 0.17f, 0.68f}, {0.2f + grow / 2, 0.18f + grow / 2}, 0.12f, color);  // palm
        c.RoundedRect({x + 0.19f, 0.9f}, {0.15f + grow / 2, 0.07f + grow / 2}, 0.03f, color);  // cuff
    };
    // The enlarged dark hand goes first and the white one over it. Outlining each part in turn
    // would leave dark lines where fingers, thumb and palm overlap.
    shape(0.06f, kInk);
    shape(0.0f, IconCanvas::Paint(kWhite, Hex(0xE6ECF7)));
    c.Line({x + 0.06f, 0.86f}, {x + 0.32f, 0.86f}, 0.02f, Hex(0x9AA8C8));
}

std::vector<V> StarPoints(V centre, float outer, float inner) {
    std::vector<V> points;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + kPi * i / 5, r = i % 2 ? inner : outer;
        points.push_back(centre + r * V(std::cos(a), std::sin(a)));
    }
    return points;
}

void Star(IconCanvas& c) {
    // Both stars have their top point at y 0.08 (0.54 - 0.46 and 0.52 - 0.44), so the darker one
    // shows as an edge at the sides and below but not above the tip.
    c.Polygon(StarPoints({0.5f, 0.54f}, 0.46f, 0.2f), Hex(0xD9831A));
    c.Polygon(StarPoints({0.5f, 0.52f}, 0.44f, 0.19f), {Hex(0xFFE066), Hex(0xFFB020)});
}

void Cross(IconCanvas& c) {
    c.Line({0.27f, 0.27f}, {0.73f, 0.73f}, 0.15f, kWhite);
    c.Line({0.73f, 0.27f}, {0.27f, 0.73f}, 0.15f, kWhite);
}

void Speaker(IconCanvas& c) {
    c.Polygon({{0.16f, 0.38f}, {0.32f, 0.38f}, {0.52f, 0.2f}, {0.52f, 0.8f}, {0.32f, 0.62f}, {0.16f, 0.62f}}, kWhite);
    // Two waves around the same centre, each reaching 0.8 radians (about 46 degrees) above and
    // below the direction to the right.
    c.Arc({0.5f, 0.5f}, 0.17f, 0.07f, -0.8f, 0.8f, kWhite);
    c.Arc({0.5f, 0.5f}, 0.31f, 0.07f, -0.8f, 0.8f, kWhite);
}

// The speaker with a cross where its waves were: sound is off.
void Muted(IconCanvas& c) {
    c.Polygon({{0.16f, 0.38f}, {0.32f, 0.38f}, {0.52f, 0.2f}, {0.52f, 0.8f}, {0.32f, 0.62f}, {0.16f, 0.62f}}, kWhite);
    c.Line({0.62f, 0.38f}, {0.86f, 0.62f}, 0.08f, kWhite);
    c.Line({0.86f, 0.38f}, {0.62f, 0.62f}, 0.08f, kWhite);
}

void Vibrate(IconCanvas& c) {
    c.RoundedRect({0.5f, 0.5f}, {0.17f, 0.3f}, 0.06f, kWhite);
    // The screen hole spans 0.39 to 0.61 across and 0.27 to 0.69 down. The box passed with the
    // distance function encloses it; keep that true when moving or enlarging the hole.
    c.Erase([](V p) { return IconCanvas::RoundedRectDistance(p, {0.5f, 0.48f}, {0.11f, 0.21f}, 0.02f); }, {0.3f, 0.2f, 0.7f, 0.8f});
    for (float s : {-1.0f, 1.0f}) {
        c.Line({0.5f + s * 0.26f, 0.36f}, {0.5f + s * 0.26f, 0.64f}, 0.05f, kWhite);
        c.Line({0.5f + s * 0.36f, 0.42f}, {0.5f + s * 0.36f, 0.58f}, 0.05f, kWhite);
    }
}

void Home(IconCanvas& c) {
    c.Polygon({{0.5f, 0.16f}, {0.86f, 0.48f}, {0.14f, 0.48f}}, kWhite);
    c.RoundedRect({0.5f, 0.64f}, {0.26f, 0.2f}, 0.04f, kWhite);
    // The door reaches down to 0.85, just past the wall's lower edge at 0.84, so no thin white
    // sill is left under it.
    c.Erase([](V p) { return IconCanvas::RoundedRectDistance(p, {0.5f, 0.73f}, {0.07f, 0.12f}, 0.03f); }, {0.4f, 0.6f, 0.6f, 0.86f});
}

void Next(IconCanvas& c) {
    c.Line({0.2f, 0.5f}, {0.7f, 0.5f}, 0.13f, kWhite);
    c.Polygon({{0.5f, 0.24f}, {0.84f, 0.5f}, {0.5f, 0.76f}}, kWhite);
}

void Skip(IconCanvas& c) {
    c.Polygon({{0.14f, 0.26f}, {0.5f, 0.5f}, {0.14f, 0.74f}}, kWhite);
    c.Polygon({{0.46f, 0.26f}, {0.82f, 0.5f}, {0.46f, 0.74f}}, kWhite);
    c.RoundedRect({0.86f, 0.5f}, {0.04f, 0.24f}, 0.03f, kWhite);
}

void Gift(IconCanvas& c) {
    c.RoundedRect({0.5f, 0.64f}, {0.34f, 0.26f}, 0.05f, {Hex(0xFF6F91), Hex(0xE0436B)});
    c.RoundedRect({0.5f, 0.4f}, {0.4f, 0.1f}, 0.04f, {Hex(0xFF8FA8), Hex(0xF05A7E)});
    // Ribbon and bow come after box and lid so that they lie on top of both.
    c.RoundedRect({0.5f, 0.62f}, {0.07f, 0.3f}, 0.0f, Hex(0xFFD34D));
    c.Ring({0.4f, 0.24f}, 0.08f, 0.05f, Hex(0xFFD34D));
    c.Ring({0.6f, 0.24f}, 0.08f, 0.05f, Hex(0xFFD34D));
}

void Rays(IconCanvas& c) {
    for (int i = 0; i < 12; ++i) {
        const float a = kPi * i / 6, w = 0.09f;
        const V d(std::cos(a), std::sin(a)), n(-d.y, d.x);
        // A ray is a triangle from the centre to a base 0.36 wide at distance 0.5, about 40
        // degrees across. Rays are 30 degrees apart, so neighbours overlap and no gap opens
        // between them.
        c.Polygon({V(0.5f), V(0.5f) + d * 0.5f + n * w * 2.0f, V(0.5f) + d * 0.5f - n * w * 2.0f}, C(1, 1, 1, 0.5f));
    }
    c.Circle({0.5f, 0.5f}, 0.22f, C(1, 1, 1, 0.35f));
}

void Sparkle(IconCanvas& c) {
    c.Polygon({{0.5f, 0.04f}, {0.58f, 0.42f}, {0.96f, 0.5f}, {0.58f, 0.58f}, {0.5f, 0.96f}, {0.42f, 0.58f},
               {0.04f, 0.5f}, {0.42f, 0.42f}},
              kWhite);
}

void Knob(IconCanvas& c) {
    // A faint shadow, lower and slightly larger than the knob: it ends at y 0.98 against the
    // knob's 0.92, while its top stays hidden.
    c.Circle({0.5f, 0.54f}, 0.44f, C(0.1f, 0.1f, 0.3f, 0.25f));
    c.Circle({0.5f, 0.5f}, 0.42f, {kWhite, Hex(0xE3E8F2)});
}

// A pill filling the image whatever its shape (a non-square image shows the middle of the unit
// square), so the track's round ends are never cut flat.
void Switch(IconCanvas& c, bool on, glm::ivec2 pixels) {
    const C top = on ? Hex(0x6EE07A) : Hex(0xC9CED9), bottom = on ? Hex(0x3DBB58) : Hex(0xA9B0BF);
    const float longer = static_cast<float>(std::max(pixels.x, pixels.y));
    // Half the picture's size in unit-square terms, less a margin of 0.02. For 200 x 100 pixels
    // that is (0.48, 0.23), and the smaller value as corner radius makes both ends full half
    // circles.
    const V half = V(0.5f * pixels.x / longer, 0.5f * pixels.y / longer) - V(0.02f);
    c.RoundedRect({0.5f, 0.5f}, half, std::min(half.x, half.y), {top, bottom});
}

// The frame follows the picture's own shape: the unit square spans the longer side, so on a picture
// wider than tall a square frame would run off its top and bottom.
void Frame(IconCanvas& c) {
    const glm::vec2 size(c.image().size);
    const V half = size / (2.0f * std::max(size.x, size.y)) - V(0.04f);
    // The absolute value turns the distance to the rectangle's edge into a band 0.03 to each side
    // of it. With the edge inset by 0.04, the band stays 0.01 inside the picture. A 200 x 100
    // picture gets half extents (0.46, 0.21).
    c.Fill([half](V p) { return std::abs(IconCanvas::RoundedRectDistance(p, V(0.5f), half, 0.12f)) - 0.03f; },
           {0, 0, 1, 1}, kWhite);
}

void Bar(IconCanvas& c) { c.RoundedRect({0.5f, 0.5f}, {0.5f, 0.5f}, 0.5f, kWhite); }
void Dot(IconCanvas& c) { c.Circle({0.5f, 0.5f}, 0.5f, kWhite); }

// Keys must be lower case, as Words delivers them, and each value needs a branch in Paint: a kind
// without one would return an undrawn canvas instead of the empty image that means "no picture".
// The switch and sound-off kinds are absent because Kind builds them from word pairs.
const std::map<std::string, std::string>& WordToKind() {
    static const std::map<std::string, std::string> table = {
        {"coin", "coin"}, {"coins", "coin"}, {"gold", "coin"}, {"money", "coin"},
        {"retry", "retry"}, {"restart", "retry"}, {"replay", "retry"}, {"refresh", "retry"},
        {"pause", "pause"}, {"stop", "pause"}, {"suspend", "pause"},
        {"shop", "shop"}, {"bag", "shop"}, {"store", "shop"}, {"cart", "shop"},
        {"video", "video"}, {"ad", "video"}, {"ads", "video"}, {"play", "video"}, {"tv", "video"},
        {"setting", "settings"}, {"settings", "settings"}, {"set", "settings"}, {"gear", "settings"}, {"option", "settings"}, {"options", "settings"},
        {"check", "check"}, {"checkmark", "check"}, {"tick", "check"}, {"ok", "check"}, {"done", "check"},
        {"lock", "lock"}, {"locked", "lock"},
        {"hand", "hand"}, {"finger", "hand"}, {"pointer", "hand"},
        {"star", "star"}, {"rate", "star"}, {"rating", "star"},
        {"close", "close"}, {"x", "close"}, {"cancel", "close"}, {"exit", "close"},
        {"sound", "sound"}, {"audio", "sound"}, {"music", "sound"}, {"speaker", "sound"}, {"volume", "sound"},
        {"vibrate", "vibrate"}, {"vibration", "vibrate"}, {"shake", "vibrate"}, {"shanke", "vibrate"},
        {"home", "home"}, {"menu", "home"},
        {"next", "next"}, {"arrow", "next"}, {"continue", "next"}, {"go", "next"},
        {"skip", "skip"},
        {"gift", "gift"}, {"prize", "gift"}, {"reward", "gift"},
        {"rays", "rays"}, {"ray", "rays"}, {"light", "rays"}, {"shine", "rays"}, {"glow", "rays"}, {"burst", "rays"},
        {"sparkle", "sparkle"}, {"confetti", "sparkle"}, {"twinkle", "sparkle"},
        {"knob", "knob"},
        {"circle", "circle"}, {"dot", "circle"}, {"round", "circle"},
        {"frame", "frame"}, {"highlight", "frame"}, {"border", "frame"},
        {"bar", "bar"}, {"progress", "bar"}, {"pill", "bar"},
    };
    return table;
}

}  // namespace

std::vector<std::string> SpriteArt::Words(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        // Skipping empty words lets separators follow each other or open a name without producing
        // blank entries.
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        const unsigned char ch = static_cast<unsigned char>(name[i]);
        // Digits and punctuation end a word and are dropped, so "Icon/3" yields just "icon".
        if (!std::isalpha(ch)) {
            flush();
            continue;
        }
        // A capital after a small letter starts a new word: "RetryBtn" -> retry, btn.
        if (std::isupper(ch) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]))) flush();
        word.push_back(static_cast<char>(std::tolower(ch)));
    }
    // A name usually ends in a letter, and its last word is still waiting here.
    flush();
    return words;
}

// Pairs of words are tested before single ones, since the table alone would answer "sound" for
// "soundOff". A switch or toggle without "on" or "off" falls through to the later tests.
std::string SpriteArt::Kind(const std::string& name) {
    const std::vector<std::string> words = Words(name);
    const bool isSwitch = std::any_of(words.begin(), words.end(), [](const std::string& w) {
        return w == "switch" || w == "toggle";
    });
    if (isSwitch)
        for (const std::string& w : words) {
            if (w == "on") return "switch-on";
            if (w == "off") return "switch-off";
        }
    const auto has = [&words](const char* word) { return std::find(words.begin(), words.end(), word) != words.end(); };
    if ((has("sound") || has("speaker")) && (has("off") || has("mute") || has("muted"))) return "sound-off";
    // Name order decides, not table order: "shop_coin" gives the bag and "coin_shop" the coin.
    for (const std::string& w : words)
        if (auto it = WordToKind().find(w); it != WordToKind().end()) return it->second;
    return "";
}

engine::RgbaImage SpriteArt::Paint(const std::string& name, glm::ivec2 pixelSize, glm::vec2 canvasSize) {
    const std::string kind = Kind(name);
    if (kind.empty()) return {};
    IconCanvas c(pixelSize);
    if (kind == "coin") Coin(c);
    else if (kind == "retry") Retry(c);
    else if (kind == "pause") Pause(c);
    else if (kind == "shop") Bag(c);
    else if (kind == "video") Video(c);
    else if (kind == "settings") Gear(c);
    else if (kind == "check") Check(c);
    else if (kind == "lock") Lock(c);
    else if (kind == "hand") {
        // The unit square spans the image's longer side; the tip's canvas offset is converted to it.
        const float span = std::max(canvasSize.x, canvasSize.y);
        // A hand 200 canvas units wide gets 0.5 - 35 / 200 = 0.325. Without a usable canvas size
        // the same 0.175 offset is assumed, which also avoids dividing by zero.
        const float tip = 0.5f - (span > 0 ? kFingertipLeftOfCentre / span : 0.175f);
        // Below 100 units the offset would push the finger off the left side: 80 units give
        // 0.0625. The outlined finger reaches 0.11 left of its tip, so 0.15 keeps it whole, at the
        // price of the exact 35-unit distance.
        Hand(c, std::clamp(tip, 0.15f, 0.6f));
    } else if (kind == "star") Star(c);
    else if (kind == "close") Cross(c);
    else if (kind == "sound") Speaker(c);
    else if (kind == "sound-off") Muted(c);
    else if (kind == "vibrate") Vibrate(c);
    else if (kind == "home") Home(c);
    else if (kind == "next") Next(c);
    else if (kind == "skip") Skip(c);
    else if (kind == "gift") Gift(c);
    else if (kind == "rays") Rays(c);
    else if (kind == "sparkle") Sparkle(c);
    else if (kind == "knob") Knob(c);
    else if (kind == "switch-on") Switch(c, true, pixelSize);
    else if (kind == "switch-off") Switch(c, false, pixelSize);
    else if (kind == "circle") Dot(c);
    else if (kind == "frame") Frame(c);
    else if (kind == "bar") Bar(c);
    return c.Take();
}

std::optional<glm::vec4> SpriteArt::NamedColour(const std::string& sprite) {
    static const std::map<std::string, glm::vec4> colours = {
        {"green", {0.36f, 0.82f, 0.40f, 1}},  {"blue", {0.30f, 0.62f, 0.98f, 1}},
        {"yellow", {1.0f, 0.80f, 0.22f, 1}},  {"orange", {1.0f, 0.60f, 0.20f, 1}},
        {"red", {0.96f, 0.36f, 0.36f, 1}},    {"purple", {0.62f, 0.44f, 0.95f, 1}},
        {"pink", {1.0f, 0.50f, 0.70f, 1}},    {"white", {1, 1, 1, 1}},
        {"grey", {0.72f, 0.75f, 0.80f, 1}},   {"gray", {0.72f, 0.75f, 0.80f, 1}},
    };
    // The first colour word in the name wins, so "blue_red" is blue.
    for (const std::string& w : Words(sprite))
        if (auto it = colours.find(w); it != colours.end()) return it->second;
    return std::nullopt;
}

void SpriteArt::Install(engine::SpriteAtlas& sprites) {
    sprites.AddPainter(&SpriteArt::Paint);
    // Ring icons are painted from the rings of whatever resources the atlas looks sprites up in.
    engine::SpriteAtlas* atlas = &sprites;
    // Resources are looked up at each call, so the atlas may have none when Install runs; until it
    // does, ring names give an empty image. The captured pointer requires the atlas to stay at the
    // same address while this painter is in use.
    sprites.AddPainter([atlas](const std::string& name, glm::ivec2 pixels, glm::vec2) {
        return atlas->resources() ? RingIcon::Paint(*atlas->resources(), name, pixels) : engine::RgbaImage{};
    });
    sprites.SetColourWords(&SpriteArt::NamedColour);
}

}  // namespace game
