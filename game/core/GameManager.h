#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/TweenManager.h"
#include "game/core/BoardModel.h"
#include "game/core/LayoutData.h"
#include "game/core/LevelData.h"
#include "game/core/PlayerProgress.h"

namespace game {

class GamePillars;
class GamePanel;
class ShopItemController;

// The scene-wide controller of the puzzle: the player's progress (its owner, PlayerProgress), the two
// configurations, the board in play and the next board, moves, completion and the tutorial guides.
class GameManager : public engine::Component {
public:
    static engine::Ref<GameManager> instance;

    // Entries of `audioClips`: 0 a ring lands, 2 the victory; then the feedback sounds.
    static constexpr int kLiftSound = 3;     // rings lifted
    static constexpr int kRefusedSound = 4;  // a move refused: the lifted rings wobble
    static constexpr int kButtonSound = 5;   // a button pressed
    static constexpr double kPopupSeconds = 2.0;  // how long a popup message stays

    // --- fields, in declared order ---
    std::vector<engine::Ref<GamePillars>> tempList;     // the next board, under the standby holder
    std::vector<engine::Ref<GamePillars>> pillarsList;  // the board in play, under the board holder
    engine::ObjectRef currentObj;   // the selected (lifted) pillar; during a move the source
    engine::ObjectRef targetObj;    // the destination of the move in progress
    engine::TemplatePtr effects;    // celebration effect
    std::vector<engine::TemplatePtr> pillarsGames;  // pillar templates: entry h-1 has height h
    engine::ObjectRef victoryPanel;
    engine::Ref<GamePanel> gamePanel;
    int boost = 0;
    engine::ObjectRef outsidePos;   // standby holder, rests at (30, 0, 0)
    engine::ObjectRef mainPos;      // board holder, rests at (0, 0, 0)
    engine::ObjectRef Popupwindow;
    int selectedIndex = 0;
    engine::Ref<ShopItemController> shopItemController;
    std::vector<engine::AudioClipPtr> audioClips;
    int defultChange = 0;
    engine::ObjectRef handImg;
    std::vector<engine::ObjectRef> levelGuide;
    LevelData levelData;
    Root posData;
    int currentGold = 0;
    int currentLevel = 0;
    int goldValue = 0;
    std::vector<float> xRotates;
    float offset = 0.1f;
    engine::Ref<engine::MeshRenderer> bgMesh;
    std::vector<engine::MaterialPtr> bgMaterials;

    // The level and layout records as the session checked them, handed over before the first frame;
    // without them Start logs an error and builds nothing.
    void UseCheckedConfigs(LevelData levels, Root layout);

    // --- lifecycle ---
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;

    // The player's progress: level, gold, variant, skin progress and prize pick, in the store and
    // in memory. `currentLevel`, `goldValue` and `defultChange` follow it. Made at creation.
    PlayerProgress& progress() const { return *progress_; }

    // --- board building ---
    std::vector<glm::vec3> GetPostion(int p);
    void InstantiatePillars();
    void CreateTemp(int level);
    void SaveItem();
    void ChangeBg();

    // --- popup ---
    // Shows the popup with `content`; each message's own 2 s later the popup is hidden, whatever was
    // shown since. However many messages come, one timed routine does the hiding.
    void ShowWindow(const std::string& content);
    engine::Routine CloseShowWindow();

    // --- the board's rules ---
    // The board in play as the rules see it (counts, capacities, targets, the lift, the pours made
    // since it came into play); the pillars and rings animate what it decides. It follows the board
    // in play: another board coming in gets a fresh model, built from its pillars.
    const BoardModel& Board() const;
    // The place of a pillar on the board in play, or -1 when it is not on it.
    int PillarIndex(const engine::GameObject& pillar) const;

    // --- moves ---
    bool ShowObject(engine::GameObject& obj);
    engine::Routine MoveTween();
    // Unlocks the board once `wait` seconds have passed (the rings left behind have settled).
    engine::Routine ShowList(double wait = 0.1);
    void GameListState(bool isStaet);
    void InitObj();
    void PillarsTween(engine::GameObject& obj);
    void PillarsChildTween(engine::GameObject& item);
    void PlayAudio(int index);

    // --- undo ---
    // Whether the last pour of the board in play can be taken back now: there is one, every ring
    // is at rest (no move, no lift or drop-back running, no board sliding in) and the level is not
    // won.
    bool CanUndo() const;
    // Takes back the last pour: the model puts its rings back and they travel back onto the pillar
    // they came from, as a move does. With a stack lifted, that stack drops back first and the pour
    // is taken back once it rests. False, and nothing done, when CanUndo is false.
    bool Undo();

    // --- taps kept ---
    // A tap on the board in play while it is locked (rings still moving) is remembered, up to one
    // lift and one pour ahead, and carried out in order the moment the board unlocks; a kept tap
    // that lifts nothing by then (an empty pillar) plays the refused sound instead. Taps made
    // during a win, or on a board that has since been replaced, are dropped.
    static constexpr size_t kKeptTaps = 2;
    void KeepTap(GamePillars& pillar);
    size_t KeptTaps() const { return keptTaps_.size(); }

    // --- completion and advance ---
    engine::Routine LoadEffects();
    void VictoryContinueAction();
    void ReStartactive();
    void Skip();
    // False from a win (or a skip) until the next board comes in, and while a move runs: a retry
    // or a skip then would count the level twice or swap in a board that the win does not see.
    bool CanRestartLevel() const;
    // Whether the next board (tempList) is sliding in to replace the one in play.
    bool BoardSliding() const { return swap_.slideIn.IsActive(); }

    // --- victory values ---
    struct ProcessValues {
        float process;
        int boost;
        int award;
    };
    void ShowDate();
    ProcessValues GetProcess();

    // --- tutorial ---
    void ShowAction();
    void LevelGuideActive();
    engine::Routine LoadGuide();

    // The skin suffix of the current skin: the skin index, or "0" + variant for the default skin.
    std::string SkinSuffix() const;

private:
    // Scene times at which the popup is hidden, earliest first; CloseShowWindow runs while any wait.
    std::deque<double> popupCloses_;
    std::unique_ptr<PlayerProgress> progress_;
    bool configsChecked_ = false;  // levelData and posData were given by UseCheckedConfigs
    BoardModel& Model() const;
    mutable BoardModel board_;
    mutable std::vector<engine::Ref<GamePillars>> modelPillars_;  // the board board_ was built from
    BoardModel::Pour pour_;  // the pour that MoveTween carries out
    engine::Routine PlayKeptTaps();
    bool UndoWaiting() const;  // an undo waits for a lifted stack to drop back
    std::vector<engine::Ref<GamePillars>> undoAfterDrop_;  // the board it waits on
    bool BoardUnlocked() const;
    std::vector<engine::Ref<GamePillars>> keptTaps_;
    std::vector<engine::Ref<GamePillars>> keptOn_;  // the board the kept taps were made on
    void BuildBoard(const Leves& record, engine::GameObject& holder, std::vector<engine::Ref<GamePillars>>& into);
    // Rings of one pour reach their slots one after another, this far apart, each with its own
    // landing sound and vibration.
    static constexpr float kLandingGap = 0.05f;
    void LandRing(engine::GameObject& ring, std::shared_ptr<int> pillarsPos, int firstSlot);
    // Drops the rings left on the source back into place; returns the seconds until the last rests.
    double SettleRings(GamePillars& source);
    // How far the celebration's bursts move from their places: as far as the camera stands from its
    // resting pose.
    glm::vec3 CelebrationShift() const;
    // Ends a board swap that is still sliding, at once, as its slides would have ended it.
    void FinishBoardSwap();
    std::vector<engine::ObjectRef> efObjets;
    bool levelEnding_ = false;  // a win or skip is being celebrated; cleared when the next board comes in
    struct BoardSwap {
        engine::Tween slideOut, slideIn;
        std::function<void()> endOut, endIn;
    };
    BoardSwap swap_;
};

}  // namespace game
