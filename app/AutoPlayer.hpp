#pragma once

#include <optional>
#include <vector>

#include "app/BoardPlanner.hpp"
#include "app/TouchDriver.hpp"
#include "app/TutorialFollower.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Application;
class Camera;
class Component;
}  // namespace engine
class DraggableItem;
class GridCell;
class GridManager;
class InventoryManager;
class InventoryView;
class TabsManager;

// How the autoplayer plays the board. The strong default plans: it weighs every offer and
// move on a picture of the rays, merges, opens locked cells and picks the cards that help its
// board; the weak one is there to show that playing badly loses.
struct PlayStyle {
    bool merges = true;
    // Unit spawners (lane units, not towers) it keeps on the grid; -1 for no limit.
    int maxUnitSpawners = -1;
    // Also buys towers, coin and shield generators and light sources.
    bool buysOtherUnits = true;
    // Moves a placed power unit that no ray reaches onto a lit cell.
    bool relocatesUnpowered = true;
    // Weighs every offer and every move on a picture of the board's rays (BoardPlanner) and
    // takes the best; refreshes the offers when none helps.
    bool plans = true;
    // Buys talents between levels.
    bool buysTalents = true;
    // Upgrades the collection's items between levels.
    bool upgradesItems = true;

    static PlayStyle Strong() { return {}; }
    // Places only one powered unit spawner, never merges, never buys a talent nor an upgrade.
    static PlayStyle Weak() { return {false, 1, false, true, false, false, false}; }
};

// Plays the game the way a finger does, through the engine's input only: it looks at what is on
// screen (buttons under the user-interface raycast, board items through the main camera) and
// feeds presses, drags and releases. Call BeforeFrame before every application step.
//
// What needs a rewarded video is never offered to it, so it never taps one (the skill screen's
// offers included).
class AutoPlayer {
public:
    // Frames between decisions, so the board settles (rays recast, offers arrive) in between.
    static constexpr int kThinkGap = 12;
    // Gestures per board phase before it stops trying and starts the fight.
    static constexpr int kBoardGestureLimit = 40;
    // Moves of unpowered units per board phase: a move can take a ray from another unit.
    static constexpr int kRelocationLimit = 3;
    // Game seconds after a tap before the next decision: a tapped button usually starts a
    // screen change, and tapping again would restart it.
    static constexpr float kAfterTapSeconds = 1.0f;
    // Game seconds a finger waits on a dragged item to catch up before letting go anyway.
    static constexpr float kMaxDragHoldSeconds = 45.0f;

    explicit AutoPlayer(engine::Application& app, PlayStyle style = PlayStyle::Strong());

    void BeforeFrame();

    const PlayStyle& style() const { return _style; }
    TouchDriver& touch() { return _touch; }
    int taps() const { return _taps; }
    int drags() const { return _drags; }

private:
    // A planned drag of an item's first square from one screen point to another.
    struct Move {
        engine::Vector2 from;
        engine::Vector2 to;
    };

    bool TryTapEndScreen();
    // A fallen base's offer: it takes the free revive; a video's it lets run out.
    bool TryTakeFreeRevive();
    bool TryTapSkillCard();
    // Between levels, on the menu: lets unlock announcements finish, claims every chest the play
    // tab shows ready and closes what it granted, takes a level-up, takes what the collection
    // offers, buys the base talents it can pay for on the talents tab when that tab's dot shows,
    // then the advanced talents, and goes back to the play tab. True while it is busy there.
    bool TryMenu();
    // While a menu lesson runs, the lesson says what to touch, before any menu play of its own.
    bool TryMenuLesson();
    // The gain popup of a claimed chest, or the play tab's "Empty Slots" warning: closed.
    bool TryCloseMenuDialogs();
    // Claims the first claimable chest the play tab shows.
    bool TryClaimChest();
    // On the menu, before the talents: takes the level-up the play page offers, through its
    // celebration. One tap a call; true while busy there.
    bool TryLevelUp(TabsManager& tabs);
    // A tap on a menu button (or tab) at its visible point, counted against the visit's limit.
    bool TapMenuButton(engine::Button* button);
    bool TapMenuTab(const TabsManager& tabs, int index);
    // Before the talents: upgrades an item whose card shows the badge (its detail screen's
    // Upgrade) and puts an item just unlocked into an empty deck slot on the deck edit screen.
    bool TryCollection(TabsManager& tabs);
    // The play tab's Play.
    bool TryTapPlay();
    // The menu's question after an unfinished battle: a player who wants it back resumes, once
    // per snapshot of a level; asked again for the same level, it starts over.
    bool TryAnswerResume();
    bool TryBoard();

    bool TryMerge(InventoryManager& inventory, const engine::Camera& camera);
    bool TryRelocate(InventoryManager& inventory, const engine::Camera& camera);
    bool TryBuy(InventoryManager& inventory, const engine::Camera& camera);
    // The planner's best buy or move, carried out as a drag; or a refresh of the offers.
    bool TryPlan(InventoryManager& inventory, InventoryView& view, const engine::Camera& camera);
    // A key in the dock opens a locked cell, one in a ray's way first.
    bool TryUnlock(InventoryManager& inventory, const engine::Camera& camera);
    // The board as the planner sees it; the items behind its pieces and the offers.
    void ReadBoard(InventoryManager& inventory);
    bool TapFight(InventoryView& view);

    // Free cells a ray crosses before it ends on whatever it hit; lit ones are on idle rays.
    void FindLitCells();
    // Where the item's squares land when its square `anchor` is dropped on `cell`: every square
    // over a usable free cell. The screen points of the move, or nullopt.
    std::optional<Move> PlanDrop(DraggableItem& item, const GridCell& cell, std::size_t anchor,
                                 const engine::Camera& camera);
    GridCell* CellNear(engine::Vector3 world) const;
    // Presses the item and drags it; the finger rests at the end until the item is over
    // `cells` (a placement) or over `onto` (a merge).
    bool StartDrag(DraggableItem& item, const Move& move, const std::vector<GridCell*>* cells,
                   DraggableItem* onto);
    // The held item has caught up with the finger.
    bool DragArrived() const;
    bool Tap(engine::Vector2 point);
    // The item's first square's screen point: where a finger presses it.
    std::optional<engine::Vector2> GrabPoint(DraggableItem& item, const engine::Camera& camera);

    // The first T shown on screen (active in the hierarchy), as Scene::FindComponent finds it.
    // What it found it keeps while that is still there and shown, the way a player's eyes stay
    // on a screen: every screen holds one of each kind it looks for this way, so the one kept is
    // the one a fresh look would find. Not finding one, it looks again next time.
    template <class T>
    T* Look();

    engine::Application& _app;
    // [ComponentTypes::LookupIdOf<T>()] what Look<T> found last.
    std::vector<engine::Ref<engine::Component>> _seen;
    PlayStyle _style;
    TouchDriver _touch;
    TutorialFollower _follower{_app, _touch};
    int _cooldown = 0;
    int _taps = 0;
    int _drags = 0;
    bool _boardOpen = false;
    int _boardGestures = 0;
    int _relocations = 0;
    int _refreshes = 0;
    static constexpr int kRefreshLimit = 2;
    board_plan::Board _plan;
    board_plan::Move _lastPlan;
    int _samePlans = 0;
    static constexpr int kSamePlanLimit = 2;
    std::vector<board_plan::Offer> _planOffers;
    // Valid within the decision that read them.
    std::vector<DraggableItem*> _planPieceItems;
    std::vector<DraggableItem*> _planOfferItems;
    engine::Vector3 _gridOrigin;
    engine::Vector3 _gridAxisX;
    engine::Vector3 _gridAxisY;
    engine::Ref<GridManager> _grid;
    float _cellPitch = 1.0f;
    // Scratch kept across frames so thinking allocates nothing once warm.
    // Free cells on idle rays (lit) and on any ray (crossed).
    float _boardOpenedAt = 0.0f;
    static constexpr float kBoardSettleSeconds = 1.0f;
    static constexpr float kBoardRethinkSeconds = 15.0f;
    // A cast ray on the board's plane, and whether a new piece may take it.
    struct CastRay {
        engine::Vector2 start;
        engine::Vector2 end;
        bool idle = false;
    };
    std::vector<CastRay> _rays;
    // Where the unit spawners on the board stand.
    std::vector<engine::Vector3> _spawnersOnBoard;
    std::vector<GridCell*> _litCells;
    std::vector<GridCell*> _crossedCells;
    std::vector<GridCell*> _usedCells;
    // Where this board phase's unit spawners were sent.
    std::vector<engine::Vector3> _spawnerTargets;
    // The drag in progress: the item, where it should land, how long the finger has rested.
    engine::Ref<DraggableItem> _dragItem;
    engine::Ref<DraggableItem> _dragOnto;
    std::vector<GridCell*> _dragCells;
    int _heldFrames = 0;
    // The level whose snapshot it last resumed; 0 when it has not resumed since.
    int _resumedProgression = 0;
    // The menu visit under way: when it began (unscaled) and the taps made on its tabs.
    engine::Ref<TabsManager> _menuTabs;
    float _menuSince = 0.0f;
    int _menuTaps = 0;
    // The collection page was opened on this visit and showed nothing to upgrade.
    bool _collectionLooked = false;
    // One upgrade a visit, so the talents get their share of the gold; a lesson's upgrade
    // counts. The collection's levels as the visit began.
    int _levelsAtVisit = 0;
    static constexpr int kUpgradesPerVisit = 1;
    int CollectionLevels() const;
    bool WantsUpgrade() const {
        return _style.upgradesItems && CollectionLevels() - _levelsAtVisit < kUpgradesPerVisit;
    }
    float _collectionOpenedAt = 0.0f;
    static constexpr float kBadgeSettleSeconds = 2.0f;
    // Delayed announcements (a new slot, an unlocked item) are asked for within this long of
    // the menu's start.
    static constexpr float kMenuSettleSeconds = 2.5f;
    // Enough for every talent a visit can pay for; a tap that does nothing must not loop.
    static constexpr int kMenuTapLimit = 60;
};
