/*
 * Builds boards of pillars from checked level and layout records and applies the chosen skin to
 * rings, pillars and background. UseCheckedConfigs must come before Start, which loads the
 * progress, holds the level within the list and then builds the current board; CreateTemp builds
 * another one under outsidePos. Both boards go through BuildBoard, which takes positions from
 * GetPostion and tilts from xRotates, the field that GetPostion refills. The watcher set in Awake
 * copies level, gold and variant into plain fields, and the other methods read those.
 */
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GamePillars.h"
#include "game/core/PlayerProgress.h"
#include "game/screens/GamePanel.h"
#include "game/screens/VictoryPanel.h"
#include "game/shop/ShopItemController.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;

void GameManager::UseCheckedConfigs(LevelData levels, Root layout) {
    levelData = std::move(levels);
    posData = std::move(layout);
    configsChecked_ = true;
}

void GameManager::Awake() {
    instance = this;
    PemraUtility::isAd = true;
    progress_ = std::make_unique<PlayerProgress>(scene().store(), scene().log());
    // The manager's own fields (currentLevel, goldValue, defultChange) stay readable; the owner keeps them in step.
    progress_->Watch([self = engine::Ref<GameManager>(this)](const PlayerProgress& now) {
        // The callback holds a Ref rather than a bare this, so a notice that arrives once the
        // manager is gone finds null and does nothing.
        GameManager* gm = self.Get();
        if (!gm) return;
        gm->currentLevel = now.level();
        gm->goldValue = now.gold();
        gm->defultChange = now.variant();
    });
}

void GameManager::OnDestroy() {
    // Cleared only while it still points here, so a manager that was replaced does not wipe out
    // its successor's entry.
    if (instance.Get() == this) instance.Reset();
}

void GameManager::Start() {
    // The scene's builder hands over the records the session checked; without them there is no
    // board to build, and nothing is read or written.
    if (!configsChecked_) {
        scene().log().Error("Cannot start the game: no checked level and layout records were handed over");
        return;
    }
    // The first run's clear and its first values are one commit.
    const engine::StoreTransaction transaction(scene().store());
    PemraUtility::SendMessageToAnroid(host::kOpenGame, "");
    progress_->Load();

    if (ShopItemController* shop = shopItemController.Get()) shop->GetJsonValue();

    // A stored level past the end of the list (a shorter level list than when it was saved) would
    // read past the records: start over at level 1 instead.
    progress_->KeepLevelWithin(static_cast<int>(levelData.levels.size()));

    scene().log().Info("当前关卡等级：" + std::to_string(currentLevel) + "，目前已有金币数量为:" + std::to_string(goldValue));

    if (GamePanel* hud = gamePanel.Get()) hud->ShowLevel(currentLevel);
    // Needs the level already held within the list, since it reads levels.at(currentLevel - 1),
    // and at throws when out of range.
    InstantiatePillars();
    ChangeBg();
    if (GamePanel* hud = GamePanel::instance.Get()) hud->ShowGold();
}

// A selectedIndex of 3 gives "3"; 0 falls back to the variant behind a zero, so variant 1 gives
// "01" and stays distinct from selectedIndex 1.
std::string GameManager::SkinSuffix() const {
    return selectedIndex != 0 ? std::to_string(selectedIndex) : "0" + std::to_string(defultChange);
}

std::vector<glm::vec3> GameManager::GetPostion(int p) {
    std::vector<glm::vec3> result;
    // Refilled alongside result, so xRotates[i] belongs to result[i] until the next call; a count
    // with no entry leaves both empty. Five pillars read entry 3, and there a columnCount of 2
    // with 3 places yields 6 positions.
    xRotates = {};
    const int entry = p - 2;
    if (entry < 0 || entry >= static_cast<int>(posData.columnCounts.size())) return result;
    const ColumnCountsItem& item = posData.columnCounts[static_cast<size_t>(entry)];
    for (int i = 0; i < item.columnCount; ++i)
        for (const TransformItem& place : item.transform) {
            result.emplace_back(place.posx, place.posy, place.posz);
            xRotates.push_back(static_cast<float>(place.rotx));
        }
    return result;
}

void GameManager::BuildBoard(const Leves& record, engine::GameObject& holder,
                             std::vector<engine::Ref<GamePillars>>& into) {
    // These two follow whichever record was built last, whether for pillarsList or tempList.
    boost = record.boost;
    currentGold = record.award;
    const int p = static_cast<int>(record.rows.size());
    const std::vector<glm::vec3> places = GetPostion(p);
    // With no places nothing is built, which also keeps the modulo below from dividing by zero.
    for (int i = 0; i < p && !places.empty(); ++i) {
        const rows& row = record.rows[static_cast<size_t>(i)];
        const engine::TemplatePtr& tmpl = pillarsGames.at(static_cast<size_t>(row.tall - 1));
        engine::GameObject* pillar = scene().Instantiate(*tmpl, &holder);
        GamePillars* component = pillar->GetComponent<GamePillars>();
        const size_t place = static_cast<size_t>(i) % places.size();
        pillar->localPosition = places[place];
        pillar->SetLocalEulerAngles(glm::vec3(xRotates[place], 0, 0));
        component->SetValue(row.target, row.circle, row.tall);
        into.push_back(component);
    }
}

void GameManager::InstantiatePillars() {
    PemraUtility::SendMessageToAnroid(host::kLevelStart, std::to_string(currentLevel));
    if (PemraUtility::isAd) PemraUtility::SendMessageToAnroid(host::kInitInterstitial, gameObject().name());
    // Old pillars are destroyed before the list is emptied, as the loop reaches them through it;
    // BuildBoard only appends, so the list must then start empty.
    for (const auto& pillar : pillarsList)
        if (GamePillars* p = pillar.Get()) scene().Destroy(&p->gameObject());
    pillarsList = {};
    const Leves& record = levelData.levels.at(static_cast<size_t>(currentLevel - 1));
    BuildBoard(record, *mainPos, pillarsList);
}

void GameManager::CreateTemp(int level) {
    // The start over after the last level is one commit.
    const engine::StoreTransaction transaction(scene().store());
    // The index currentLevel + level counts from 0 while currentLevel counts from 1, so a level
    // argument of 0 means the one after the current: at level 3 it reads levels[3]. With 10 levels
    // and currentLevel 10, 10 >= 10 starts over.
    const int count = static_cast<int>(levelData.levels.size());
    if (currentLevel + level >= count) {
        progress_->StartOver();
        if (engine::GameObject* panel = victoryPanel.Get())
            if (auto* victory = panel->GetComponent<VictoryPanel>())
                if (engine::Image* bar = victory->ScheduleImg.Get()) bar->SetFillAmount(0);
    }
    if (PemraUtility::isAd) PemraUtility::SendMessageToAnroid(host::kInitInterstitial, gameObject().name());
    tempList = {};
    const Leves& record = levelData.levels.at(static_cast<size_t>(currentLevel + level));
    BuildBoard(record, *outsidePos, tempList);
}

void GameManager::SaveItem() {
    engine::Resources& res = scene().resources();
    engine::TemplatePtr ringTemplate = res.LoadTemplate("Model/ShopItem_" + SkinSuffix());
    if (!ringTemplate) return;
    engine::GameObject* sample = scene().Instantiate(*ringTemplate, glm::vec3(999), glm::quat(1, 0, 0, 0));
    auto* sampleRenderer = sample->GetComponent<engine::MeshRenderer>();
    // A fresh ring wears the neutral material until a target colours it; the sample has to carry
    // the skin colour that the markers and the coloured rings take.
    if (sampleRenderer) sampleRenderer->SetSharedMaterial(res.LoadMaterial("Model/Materials/ShopItem_" + SkinSuffix()));
    scene().log().Info("pillarsList.Count" + std::to_string(pillarsList.size()));
    // Taken before the sample is destroyed at the end; both boards then share this one mesh and
    // material.
    const engine::MaterialPtr material = sampleRenderer ? sampleRenderer->sharedMaterial() : nullptr;
    const engine::MeshPtr mesh = sampleRenderer ? sampleRenderer->mesh : nullptr;
    auto reskin = [&](const std::vector<engine::Ref<GamePillars>>& board) {
        for (const auto& pillarRef : board) {
            GamePillars* pillar = pillarRef.Get();
            if (!pillar) continue;
            pillar->ChangePillarsMat(material);
            for (const engine::ObjectRef& ringRef : pillar->childList) {
                engine::GameObject* ring = ringRef.Get();
                auto* r = ring ? ring->GetComponent<engine::MeshRenderer>() : nullptr;
                if (!r) continue;
                scene().log().Info(r->sharedMaterial() ? r->sharedMaterial()->name : "");
                r->mesh = mesh;
                // A ring that owns a material instance of this name keeps it and gets only the new
                // mesh.
                if (!(r->ownsInstance() && r->sharedMaterial() && r->sharedMaterial()->name == "Tolerant (Instance)"))
                    r->SetSharedMaterial(material);
            }
        }
    };
    reskin(pillarsList);
    reskin(tempList);
    scene().Destroy(sample);
    ChangeBg();
}

void GameManager::ChangeBg() {
    engine::MeshRenderer* bg = bgMesh.Get();
    if (!bg || bgMaterials.size() < 2) return;
    // A variant of 2 picks the second material whatever selectedIndex is, while a variant of 1
    // counts only when selectedIndex is 0: selectedIndex 3 with variant 1 keeps the first.
    const bool second = (selectedIndex == 0 && defultChange == 1) || defultChange == 2 || selectedIndex == 2 ||
                        selectedIndex == 6;
    bg->SetSharedMaterial(bgMaterials[second ? 1 : 0]);
}

}  // namespace game
