#include "game/scene/CountBadges.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/scene/UiFactory.h"

namespace game {

namespace {
constexpr glm::vec4 kUnder{0.16f, 0.14f, 0.3f, 0.88f};
constexpr glm::vec4 kMet{0.16f, 0.62f, 0.3f, 1};
constexpr glm::vec4 kOver{0.86f, 0.2f, 0.2f, 1};
constexpr glm::vec4 kFree{1, 1, 1, 0.9f};
constexpr float kMarkSide = 40;
constexpr float kCharWidth = 27;  // a digit or the slash at the badge's font size, bold
constexpr float kPadding = 24;

void SetText(engine::Text& label, const std::string& text) {
    if (label.text != text) label.text = text;
}

float TextWidth(const std::string& text) { return kCharWidth * static_cast<float>(text.size()); }
}  // namespace

CountBadges::Look CountBadges::LookFor(int rings, int target) {
    Look look;
    look.text = std::to_string(rings) + "/" + std::to_string(target);
    look.state = rings < target ? State::Under : rings == target ? State::Met : State::Over;
    look.textColor = ui::colors::kWhite;
    switch (look.state) {
        case State::Under:
        case State::Free:
            look.color = kUnder;
            look.cornerRadius = kHeight / 2;
            break;
        case State::Met:
            look.icon = "Icon/check";
            look.color = kMet;
            look.cornerRadius = kHeight / 2;
            break;
        case State::Over:
            look.icon = "Icon/close";
            look.color = kOver;
            look.cornerRadius = 6;
            break;
    }
    look.size = {TextWidth(look.text) + 2 * kPadding + (look.icon.empty() ? 0 : kMarkSide + 6), kHeight};
    return look;
}

CountBadges::Look CountBadges::FreeLookFor(int rings, int capacity) {
    Look look;
    look.state = State::Free;
    look.text = std::to_string(rings) + "/" + std::to_string(capacity);
    look.color = kFree;
    look.textColor = ui::colors::kInk;
    look.cornerRadius = kHeight / 2;
    look.size = {TextWidth(look.text) + 2 * kPadding, kHeight};
    return look;
}

CountBadges::Look CountBadges::LookOf(int rings, int capacity, int target) {
    return target > 0 ? LookFor(rings, target) : FreeLookFor(rings, capacity);
}

glm::vec2 CountBadges::WidestSize(int capacity, int target) {
    // The most digits come with a full pillar; with a target that is also when a mark shows.
    return LookOf(capacity, capacity, target).size;
}

engine::GameObject* CountBadges::AnchorOf(GamePillars& pillar) {
    for (const auto& [ref, anchor] : anchors_)
        if (ref.Get() == &pillar) return anchor.Get();
    // Pillars of boards gone are forgotten before a new one is remembered.
    anchors_.erase(std::remove_if(anchors_.begin(), anchors_.end(), [](const auto& entry) { return !entry.first; }),
                   anchors_.end());
    engine::GameObject* anchor = pillar.gameObject().Find("BadgeAnchor");
    // The entry is stored even when Find returned nothing, so a pillar without an anchor is not
    // searched again each frame.
    anchors_.emplace_back(engine::Ref<GamePillars>(pillar), engine::ObjectRef(anchor));
    return anchor;
}

// Creates badges up to `index` and keeps them for reuse. Growing the vector can move its elements,
// so use the returned reference before asking for another badge.
CountBadges::Badge& CountBadges::BadgeAt(size_t index) {
    while (badges_.size() <= index) {
        engine::Image& back = ui::MakeImage(gameObject(), "CountBadge_" + std::to_string(badges_.size()), {0, 0},
                                            {120, kHeight}, "", kUnder, kHeight / 2);
        back.raycastTarget = false;
        engine::Image& mark = ui::MakeImage(back.gameObject(), "Mark", {0, 0}, {kMarkSide, kMarkSide}, "");
        mark.raycastTarget = false;
        engine::Text& label = ui::MakeLabel(back.gameObject(), "Count", {0, 0}, {200, kHeight}, "", kFontSize);
        label.outline = 0;
        badges_.push_back({back.gameObject(), back, mark, label});
    }
    return badges_[index];
}

void CountBadges::Show(Badge& badge, const Look& look, glm::vec2 centre, float scale) {
    engine::GameObject* object = badge.object.Get();
    engine::Image* back = badge.back.Get();
    engine::Image* mark = badge.mark.Get();
    engine::Text* label = badge.label.Get();
    if (!object || !back || !mark || !label) return;
    if (!object->activeSelf()) object->SetActive(true);
    if (glm::vec3(centre, 0) != object->localPosition) object->localPosition = glm::vec3(centre, 0);
    if (const glm::vec3 scaled(scale, scale, 1); object->localScale != scaled) object->localScale = scaled;
    if (auto* rect = object->GetComponent<engine::RectTransform>(); rect && rect->size != look.size) rect->size = look.size;
    back->color = look.color;
    back->cornerRadius = look.cornerRadius;
    const bool marked = !look.icon.empty();
    if (mark->gameObject().activeSelf() != marked) mark->gameObject().SetActive(marked);
    if (mark->sprite != look.icon) mark->sprite = look.icon;
    const float left = -look.size.x / 2 + kPadding;
    const glm::vec3 markAt(left + kMarkSide / 2, 0, 0);
    if (mark->gameObject().localPosition != markAt) mark->gameObject().localPosition = markAt;
    const glm::vec3 labelAt(marked ? (kMarkSide + 6) / 2 : 0, 0, 0);
    if (label->gameObject().localPosition != labelAt) label->gameObject().localPosition = labelAt;
    if (label->color != look.textColor) label->color = look.textColor;
    SetText(*label, look.text);
}

size_t CountBadges::ShowBoard(const std::vector<engine::Ref<GamePillars>>& board, const engine::Camera& camera,
                              size_t used) {
    const engine::EventSystem& events = scene().events();
    std::vector<Look> looks;
    // Canvas units with y pointing down, like the framing's screen boxes: each badge at its widest,
    // hanging from its anchor, so that the board's scale and rows do not change as counts do.
    std::vector<ScreenBox> boxes;
    for (const auto& ref : board) {
        GamePillars* pillar = ref.Get();
        engine::GameObject* anchor = pillar ? AnchorOf(*pillar) : nullptr;
        const std::optional<glm::vec2> screen = anchor ? camera.WorldToScreenPoint(anchor->position()) : std::nullopt;
        if (!screen) continue;
        const glm::vec2 at = events.ScreenToCanvas(*screen);
        const glm::vec2 widest = WidestSize(pillar->maxPillars, pillar->resultPillars);
        boxes.push_back({{at.x - widest.x / 2, -at.y + kGap}, {at.x + widest.x / 2, -at.y + kGap + widest.y}});
        looks.push_back(LookOf(pillar->RingCount(), pillar->maxPillars, pillar->resultPillars));
    }
    const float scale = BoardFrame::PlaceBadges(boxes);
    for (size_t i = 0; i < boxes.size(); ++i)
        Show(BadgeAt(used++), looks[i], {(boxes[i].min.x + boxes[i].max.x) / 2, -(boxes[i].min.y + boxes[i].max.y) / 2}, scale);
    return used;
}

// Each frame that runs asks for one layout at its end. The routine ends with the frame, so a still
// board leaves nothing running and the loop may sleep until the next input.
void CountBadges::Update() { StartCoroutine(LayoutAtEndOfFrame()); }

engine::Routine CountBadges::LayoutAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    Layout();
}

void CountBadges::Layout() {
    const GameManager* gm = GameManager::instance.Get();
    // Looked up once a frame: without a camera set on the event system, finding it walks the scene.
    const engine::Camera* camera = scene().events().mainCamera();
    if (!gm || !camera) return;
    size_t used = ShowBoard(gm->pillarsList, *camera, 0);
    // The next board too, while it waits off screen or slides in.
    if (gm->tempList != gm->pillarsList) used = ShowBoard(gm->tempList, *camera, used);
    for (size_t i = used; i < badges_.size(); ++i)
        if (engine::GameObject* o = badges_[i].object.Get(); o && o->activeSelf()) o->SetActive(false);
}

}  // namespace game
