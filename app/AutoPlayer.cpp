#include "app/AutoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "board/AttackSpawnerUnitBase.hpp"
#include "board/BagDraggableItem.hpp"
#include "board/BlockerUnit.hpp"
#include "board/CoinGeneratorUnit.hpp"
#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/GridRVHolder.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventoryView.hpp"
#include "board/RayController.hpp"
#include "board/ReflectorUnit.hpp"
#include "board/Shape.hpp"
#include "board/ShapeSquare.hpp"
#include "board/ShieldGeneratorUnit.hpp"
#include "board/UnitBase.hpp"
#include "board/UnitSpawnerUnitBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "content/MenuCollection.hpp"
#include "engine/camera/CameraDirector.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ComponentTypes.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "flow/EndView.hpp"
#include "flow/ReviveOfferView.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillCardVisual.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelectStatChangeForAllItems.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/ResourceGainView.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/CelebrationView.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "framework/views/ToolTipsView.hpp"
#include "framework/views/TooltipBuyButton.hpp"
#include "framework/views/UIView.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/InventoryDataLoader.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/collection/ActiveItemsListView.hpp"
#include "meta/collection/AllItemsListView.hpp"
#include "meta/collection/BagItemFullView.hpp"
#include "meta/collection/EditActiveItemsView.hpp"
#include "meta/play/PlayView.hpp"
#include "meta/play/RewardChest.hpp"
#include "meta/progress/PlayerXp.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "meta/tabs/TabButton.hpp"
#include "meta/tabs/TabsManager.hpp"
#include "meta/talents/TalentAdvanced.hpp"
#include "meta/talents/TalentBase.hpp"
#include "meta/talents/TalentButton.hpp"
#include "meta/talents/TalentData.hpp"
#include "meta/talents/TalentTree.hpp"

namespace {

// Frames a drag is held still before it moves: the item turns a press into a drag only after
// DraggableItem::TapThreshold of unscaled time.
int HoldFrames(float frameStep) {
    return static_cast<int>(std::ceil(DraggableItem::TapThreshold / frameStep)) + 3;
}

constexpr int kMoveFrames = 12;

enum class Role { None, UnitSpawner, OtherUnit, Source };

Role RoleOf(const DraggableItem& item) {
    const UnitBase* unit = item.GetComponentInChildren<UnitBase>(true);
    if (!unit) return Role::None;
    if (unit->UnitType() == UnitType::source) return Role::Source;
    if (unit->UnitType() != UnitType::unit) return Role::None;
    const bool spawner = dynamic_cast<const UnitSpawnerUnitBase*>(unit) != nullptr &&
                         dynamic_cast<const AttackSpawnerUnitBase*>(unit) == nullptr;
    return spawner ? Role::UnitSpawner : Role::OtherUnit;
}

bool IsPowered(const DraggableItem& item) {
    const UnitBase* unit = item.GetComponentInChildren<UnitBase>(true);
    return unit && !unit->incomingRays.empty();
}

// The plane of the board: the ray and cell heights above it do not matter.
engine::Vector2 Flat(engine::Vector3 v, GridDimension dimension) {
    return dimension == GridDimension::XZ ? engine::Vector2{v.x, v.z} : engine::Vector2{v.x, v.y};
}

float DistanceToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 ab = b - a;
    const float lengthSq = ab.x * ab.x + ab.y * ab.y;
    float t = 0.0f;
    if (lengthSq > 0.0f)
        t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSq, 0.0f, 1.0f);
    const engine::Vector2 d = p - (a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// The weapon (item type) a dealt card belongs to; null for a common card.
const BagItemTypeData* WeaponOf(const SkillCardVisual& card) {
    const SkillCard* skillCard = card.GetComponent<SkillCard>();
    const SkillData* skill = skillCard ? skillCard->SkillData() : nullptr;
    return skill ? skill->bagItemTypeData : nullptr;
}

// A weapon of that type stands armed in the battle.
bool FightsHere(const BagItemTypeData* weapon, engine::Scene& scene) {
    if (!weapon) return false;
    static thread_local std::vector<ItemAttackerDataHolder*> holders;
    holders.clear();
    scene.FindComponents(holders, false);
    return std::any_of(holders.begin(), holders.end(), [weapon](const ItemAttackerDataHolder* h) {
        return h->BagItemData() && h->BagItemData()->itemType == weapon;
    });
}

// What a dealt card does for this board: a card that changes the stats of item types counts
// the pieces of those types on the board; one for the base or the enemies counts a little.
float CardWorth(const SkillCardVisual& card, engine::Scene& scene) {
    const auto* change = card.GetComponent<SkillSelectStatChangeForAllItems>();
    if (!change) return 1.2f;
    static thread_local std::vector<DraggableItem*> items;
    items.clear();
    scene.FindComponents(items, false);
    float worth = 0.0f;
    for (const DraggableItem* item : items) {
        if (!item->IsPlaced()) continue;
        const auto* bag = item->GetComponent<BagDraggableItem>();
        const BagItemData* data = bag ? bag->ItemData() : nullptr;
        if (!data || !data->itemType) continue;
        const std::string& type = data->itemType->name;
        const bool helped =
            std::any_of(change->manuallySelectedStat.begin(), change->manuallySelectedStat.end(),
                        [&type](const Stat* stat) {
                            return stat && stat->name.size() > type.size() &&
                                   stat->name.compare(0, type.size(), type) == 0 &&
                                   stat->name[type.size()] == ' ';
                        });
        if (helped) worth += IsPowered(*item) ? 1.0f : 0.3f;
    }
    return worth;
}

template <class T>
T* FindActive(engine::Application& app) {
    return app.scenes().FindComponent<T>(false);
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Application& app, PlayStyle style) : _app(app), _style(style) {}

template <class T>
T* AutoPlayer::Look() {
    const std::uint32_t slot = engine::ComponentTypes::LookupIdOf<T>();
    if (slot >= _seen.size()) _seen.resize(slot + 1);
    engine::Ref<engine::Component>& seen = _seen[slot];
    // Destroyed but not yet freed, a component no longer counts for the scene's lookups either.
    if (engine::Component* kept = seen.Get();
        kept && !kept->LifeBlockOf()->destroyed && kept->sceneObject().activeInHierarchy())
        return static_cast<T*>(kept);
    T* found = FindActive<T>(_app);
    seen = found;
    return found;
}

void AutoPlayer::BeforeFrame() {
    if (_touch.Busy()) {
        _touch.BeforeFrame();
        return;
    }
    if (_touch.Holding()) {
        ++_heldFrames;
        const int limit = static_cast<int>(std::ceil(kMaxDragHoldSeconds / _app.frameStep()));
        if (DragArrived() || _heldFrames > limit || !_dragItem) {
            _touch.Release();
            _touch.BeforeFrame();
            _dragItem = nullptr;
            _dragOnto = nullptr;
            _cooldown = kThinkGap;
        }
        return;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    _cooldown = kThinkGap;
    if (TryTakeFreeRevive() || TryTapEndScreen() || TryTapSkillCard() || TryAnswerResume() ||
        TryMenuLesson() || TryMenu() || TryTapPlay() ||
        // While a lesson runs, the lesson says what to touch.
        (_follower.LessonRunning() ? _follower.Step() : TryBoard()))
        _touch.BeforeFrame();
}

bool AutoPlayer::Tap(engine::Vector2 point) {
    if (!_touch.Tap(point)) return false;
    ++_taps;
    _cooldown = static_cast<int>(std::ceil(kAfterTapSeconds / _app.frameStep()));
    return true;
}

bool AutoPlayer::StartDrag(DraggableItem& item, const Move& move,
                           const std::vector<GridCell*>* cells, DraggableItem* onto) {
    if (!_touch.DragAndHold(move.from, move.to, HoldFrames(_app.frameStep()), kMoveFrames))
        return false;
    _dragItem = &item;
    _dragOnto = onto;
    _dragCells.clear();
    if (cells) _dragCells = *cells;
    _heldFrames = 0;
    ++_drags;
    ++_boardGestures;
    return true;
}

bool AutoPlayer::DragArrived() const {
    const DraggableItem* item = _dragItem.Get();
    if (!item || !item->InDrag()) return true;  // nothing left to wait for
    if (const DraggableItem* onto = _dragOnto.Get()) {
        const ::Shape* a = item->Shape();
        const ::Shape* b = onto->Shape();
        if (!a || !b || a->ActiveShapeSquares().empty() || b->ActiveShapeSquares().empty())
            return true;
        const GridDimension dimension = _grid ? _grid->GridDimension() : GridDimension::XY;
        const engine::Vector2 d =
            Flat(a->ActiveShapeSquares().front()->transform().position(), dimension) -
            Flat(b->ActiveShapeSquares().front()->transform().position(), dimension);
        return std::sqrt(d.x * d.x + d.y * d.y) < _cellPitch * 0.3f;
    }
    const GridCellList* under = item->ItemPlacementCells();
    if (!under || under->size() != _dragCells.size()) return false;
    for (const auto& cell : *under)
        if (std::find(_dragCells.begin(), _dragCells.end(), cell.Get()) == _dragCells.end())
            return false;
    return true;
}

bool AutoPlayer::TryTapEndScreen() {
    engine::Scene* scene = _app.scenes().activeScene();
    if (!scene) return false;
    static thread_local std::vector<EndView*> views;
    views.clear();
    scene->FindComponents(views, false);
    for (EndView* view : views) {
        if (!view->enabledInHierarchy() || !view->completeButton) continue;
        if (auto point = screen_targets::TapPointOf(*view->completeButton)) return Tap(*point);
    }
    return false;
}

bool AutoPlayer::TryTakeFreeRevive() {
    ReviveOfferView* offer = Look<ReviveOfferView>();
    if (!offer || !offer->IsOffered() || !offer->freeReviveButton) return false;
    if (auto point = screen_targets::TapPointOf(*offer->freeReviveButton)) return Tap(*point);
    return false;
}

bool AutoPlayer::TryTapSkillCard() {
    engine::Scene* scene = _app.scenes().activeScene();
    if (!scene) return false;
    static thread_local std::vector<SkillCardVisual*> cards;
    cards.clear();
    scene->FindComponents(cards, false);
    // A card of a weapon that fights here goes first; then, for a player who plans, the card
    // that helps most of what stands on the board; otherwise the first card shown.
    std::optional<engine::Vector2> best;
    float bestWorth = -1.0f;
    for (SkillCardVisual* card : cards) {
        if (!card->selectButton) continue;
        auto point = screen_targets::TapPointOf(*card->selectButton);
        if (!point) continue;
        if (FightsHere(WeaponOf(*card), *scene)) return Tap(*point);
        const float worth = _style.plans ? CardWorth(*card, *scene) : 0.0f;
        if (worth > bestWorth) {
            bestWorth = worth;
            best = point;
        }
    }
    return best && Tap(*best);
}

bool AutoPlayer::TryAnswerResume() {
    ConfirmationView* dialog = FindActive<ConfirmationView>(_app);
    if (!dialog || !dialog->enabledInHierarchy() || !dialog->positiveButton) return false;
    if (!dialog->titleText || dialog->titleText->text != InventoryDataLoader::kQuestionTitle)
        return false;
    GameLoader* loader = _app.scenes().FindComponent<GameLoader>();
    const int progression = loader ? loader->CurrentProgression() : 0;
    // Asked again for the level it resumed: the resumed battle was lost too, so it starts that
    // level over instead of going back to the same snapshot.
    const bool resume = progression != _resumedProgression;
    engine::Button* answer = resume ? dialog->positiveButton.Get() : dialog->negativeButton.Get();
    if (!answer) return false;
    auto point = screen_targets::TapPointOf(*answer);
    if (!point || !Tap(*point)) return false;
    _resumedProgression = resume ? progression : 0;
    return true;
}

namespace {

constexpr int kCollectionTab = 0;
constexpr int kPlayTab = 1;
constexpr int kTalentTab = 2;

bool DotShows(const TabButton& tab) {
    return !tab.IsLocked() && tab.notificationPanel && tab.notificationPanel->activeInHierarchy();
}

// The talent's button when it is the next of its chain and the wallet covers it.
template <class Talent>
engine::Button* AffordableNext(const TalentTree& tree,
                               const std::vector<engine::Ref<Talent>>& talents) {
    for (const engine::Ref<Talent>& talent : talents) {
        const TalentData* data = talent ? talent->GetTalentData() : nullptr;
        if (!data || !data->isNext || !tree.HasResourceToBuy(*data)) continue;
        const TalentButton* look = talent->GetTalentButton();
        return look ? look->clickTalentButton.Get() : nullptr;
    }
    return nullptr;
}

}  // namespace

int AutoPlayer::CollectionLevels() const {
    const BagItemsManager* items = _app.scenes().FindComponent<BagItemsManager>(false);
    const ItemDatabase* database = items ? items->itemDatabase : nullptr;
    int levels = 0;
    if (database)
        for (const BagItemData* item : database->allItems)
            if (item && item->itemType) levels += item->itemType->currentLevel;
    return levels;
}

bool AutoPlayer::TryMenuLesson() {
    if (!Look<TabsManager>() || !_follower.LessonRunning()) return false;
    // Busy while the lesson waits (a focus on its way, a step's pause): nothing else is touched.
    _follower.Step();
    return true;
}

bool AutoPlayer::TryMenu() {
    TabsManager* tabs = Look<TabsManager>();
    if (!tabs) {
        _menuTabs = nullptr;
        return false;
    }
    if (_menuTabs.Get() != tabs) {
        _menuTabs = tabs;
        _menuSince = engine::Time::unscaledTime();
        _menuTaps = 0;
        _collectionLooked = false;
        _levelsAtVisit = CollectionLevels();
    }
    // Announcements first: a tab tapped under one would be tapped through its panel.
    if (engine::Time::unscaledTime() - _menuSince < kMenuSettleSeconds) return true;
    const FeatureUnlockedView* unlocked = FindActive<FeatureUnlockedView>(_app);
    if (unlocked && (unlocked->IsAnimating() || !unlocked->Queue().empty())) return true;
    if (_menuTaps >= kMenuTapLimit) return false;
    if (TryCloseMenuDialogs() || (tabs->ActiveTabIndex() == kPlayTab && TryClaimChest()))
        return true;
    if (TryLevelUp(*tabs)) return true;
    const auto& buttons = tabs->tabButtons;
    if (static_cast<int>(buttons.size()) <= kTalentTab) return false;
    const auto tapTab = [&](int index) {
        TabButton* tab = buttons[static_cast<std::size_t>(index)].Get();
        auto point = tab && tab->button ? screen_targets::TapPointOf(*tab->button) : std::nullopt;
        if (!point || !Tap(*point)) return false;
        ++_menuTaps;
        return true;
    };
    const TalentTree* tree = _style.buysTalents ? FindActive<TalentTree>(_app) : nullptr;
    const TabButton* talentTab = buttons[kTalentTab].Get();
    // The collection's upgrades and deck first (the chests' gold would all go on talents),
    // then the base talents, then the advanced ones with the gold left.
    if (TryCollection(*tabs)) return true;
    engine::Button* next = tree ? AffordableNext(*tree, tree->TalentsBase()) : nullptr;
    if (!next && tree) next = AffordableNext(*tree, tree->TalentsAdvanced());
    if (next && tabs->ActiveTabIndex() != kTalentTab && talentTab && DotShows(*talentTab))
        return tapTab(kTalentTab);
    if (next && tabs->ActiveTabIndex() == kTalentTab) {
        // The talent's tooltip carries the priced "Upgrade"; the talent itself opens it.
        if (const ToolTipsView* tooltips = tree->ToolTipsView())
            for (const engine::Ref<TooltipBuyButton>& tooltip : tooltips->ActiveTooltips()) {
                const ButtonFeedback* action = tooltip ? tooltip->actionButton.Get() : nullptr;
                if (!action || !action->button) continue;
                if (auto point = screen_targets::TapPointOf(*action->button)) {
                    if (!Tap(*point)) return false;
                    ++_menuTaps;
                    return true;
                }
            }
        auto point = screen_targets::TapPointOf(*next);
        if (!point || !Tap(*point)) return false;
        ++_menuTaps;
        return true;
    }
    return tabs->ActiveTabIndex() != kPlayTab && tapTab(kPlayTab);
}

namespace {

// The item for a free deck slot: one of the first deck that a lesson took out goes back first,
// then the item just unlocked that is out of the deck (the one unlocked last first).
const BagItemData* UnlockedOutOfDeck(const ItemDatabase& database) {
    const BagItemData* best = nullptr;
    const auto& deck = database.activeItems;
    for (const BagItemData* item : database.allItems) {
        const BagItemTypeData* type = item ? item->itemType : nullptr;
        if (!type || type->isLocked || std::find(deck.begin(), deck.end(), item) != deck.end())
            continue;
        if (type->activeByDefault) return item;
        if (!type->lockedByDefault) continue;
        if (!best || type->unlockAtLevel > best->itemType->unlockAtLevel) best = item;
    }
    return best;
}

bool HasEmptySlot(const ItemDatabase& database) {
    const auto& deck = database.activeItems;
    return std::find(deck.begin(), deck.end(), nullptr) != deck.end();
}

bool Shown(const UIView* view) {
    return view && view->enabledInHierarchy() && !view->IsHidden();
}

}  // namespace

bool AutoPlayer::TapMenuButton(engine::Button* button) {
    auto point = button ? screen_targets::TapPointOf(*button) : std::nullopt;
    if (!point || !Tap(*point)) return false;
    ++_menuTaps;
    return true;
}

bool AutoPlayer::TapMenuTab(const TabsManager& tabs, int index) {
    const auto& buttons = tabs.tabButtons;
    if (index < 0 || static_cast<int>(buttons.size()) <= index) return false;
    TabButton* tab = buttons[static_cast<std::size_t>(index)].Get();
    return tab && TapMenuButton(tab->button.Get());
}

bool AutoPlayer::TryLevelUp(TabsManager& tabs) {
    const auto tapButton = [&](engine::Button* button) { return TapMenuButton(button); };
    const auto tapTab = [&](int index) { return TapMenuTab(tabs, index); };
    // The level-up's celebration: its button takes the level.
    if (CelebrationView* celebration = FindActive<CelebrationView>(_app))
        if (Shown(celebration->view.Get())) {
            // What the new level unlocks is announced within the settle time: wait for it.
            _menuSince = engine::Time::unscaledTime();
            return tapButton(celebration->positiveButton.Get());
        }
    PlayerXp* xp = FindActive<PlayerXp>(_app);
    if (xp && xp->CanLevelUp()) {
        if (tabs.ActiveTabIndex() != kPlayTab) return tapTab(kPlayTab);
        ButtonFeedback* levelUp = xp->levelUpButton.Get();
        return levelUp && tapButton(levelUp->Button());
    }
    return false;
}

bool AutoPlayer::TryCollection(TabsManager& tabs) {
    const auto tapButton = [&](engine::Button* button) { return TapMenuButton(button); };
    const auto tapTab = [&](int index) { return TapMenuTab(tabs, index); };
    BagItemsManager* items = FindActive<BagItemsManager>(_app);
    const ItemDatabase* database = items ? items->itemDatabase : nullptr;
    if (!database) return false;
    BagItemFullView* detail = FindActive<BagItemFullView>(_app);
    EditActiveItemsView* deckEdit = FindActive<EditActiveItemsView>(_app);
    // An open detail screen: upgrade while it can be paid, then close it.
    if (detail && Shown(detail->view.Get())) {
        const BagItemData* shown = detail->BagItemData();
        ButtonFeedback* upgrade = detail->upgradeButton.Get();
        if (WantsUpgrade() && shown && shown->itemType && items->CanUpgradeItem(*shown->itemType) &&
            upgrade && tapButton(upgrade->Button()))
            return true;
        return tapButton(detail->hideButton.Get());
    }
    const BagItemData* newcomer = UnlockedOutOfDeck(*database);
    const bool fillDeck = newcomer && HasEmptySlot(*database);
    if (deckEdit && Shown(deckEdit->view.Get())) {
        AllItemsListView* grid = deckEdit->activeItemsListView.Get();
        if (fillDeck && grid)
            for (const engine::Ref<BagItemCardView>& card : grid->AllItemCards())
                if (card && card->BagItemData() == newcomer && card->buttonFeedback)
                    if (tapButton(card->buttonFeedback->Button())) return true;
        UIView* panel = deckEdit->view.Get();
        return panel && tapButton(panel->hideButton.Get());
    }
    // A card with the badge, on the collection page's grid.
    BagItemCardView* badged = nullptr;
    if (WantsUpgrade()) {
        static thread_local std::vector<AllItemsListView*> grids;
        grids.clear();
        if (engine::Scene* scene = _app.scenes().activeScene()) scene->FindComponents(grids, true);
        for (AllItemsListView* grid : grids) {
            if (grid->sceneObject().name() != collection_names::CollectionGrid) continue;
            for (const engine::Ref<BagItemCardView>& card : grid->AllItemCards()) {
                BagItemCardView* live = card.Get();
                const engine::SceneObject* badge = live ? live->upgradeNotification.Get() : nullptr;
                // Its own flags: the page is out of the hierarchy until its tab is open.
                if (badge && badge->active() && live->sceneObject().active() &&
                    live->buttonFeedback) {
                    badged = live;
                    break;
                }
            }
        }
    }
    // A hidden page's cards learn of the wallet only when it opens: the tab's dot tells first.
    const auto& buttons = tabs.tabButtons;
    const TabButton* collectionTab =
        static_cast<int>(buttons.size()) > kCollectionTab ? buttons[kCollectionTab].Get() : nullptr;
    const bool dot =
        WantsUpgrade() && !_collectionLooked && collectionTab && DotShows(*collectionTab);
    if (!badged && !fillDeck && !dot) return false;
    if (tabs.ActiveTabIndex() != kCollectionTab) {
        _collectionOpenedAt = engine::Time::unscaledTime();
        return tapTab(kCollectionTab);
    }
    // A free slot is filled before any upgrade.
    if (badged && !fillDeck) return tapButton(badged->buttonFeedback->Button());
    // The cards show their badges a second after the page opens.
    if (engine::Time::unscaledTime() - _collectionOpenedAt < kBadgeSettleSeconds) return true;
    if (!fillDeck) {
        // Looked, and nothing to upgrade: no going back for the dot on this visit.
        _collectionLooked = true;
        return false;
    }
    ActiveItemsListView* strip = FindActive<ActiveItemsListView>(_app);
    return strip && tapButton(strip->editButton.Get());
}

bool AutoPlayer::TryCloseMenuDialogs() {
    // The rewards a chest granted: closing the popup sends them to the wallet's counters.
    if (const ResourceGainView* gain = FindActive<ResourceGainView>(_app))
        if (const UIView* view = gain->view.Get(); view && !view->IsHidden() && view->hideButton)
            if (auto point = screen_targets::TapPointOf(*view->hideButton)) {
                if (!Tap(*point)) return false;
                ++_menuTaps;
                return true;
            }
    // The bag has an empty slot that no unlocked item can fill (the collection step fills it
    // when one can): the warning goes.
    ConfirmationView* dialog = FindActive<ConfirmationView>(_app);
    if (!dialog || !dialog->enabledInHierarchy() || !dialog->negativeButton) return false;
    if (!dialog->titleText || dialog->titleText->text != PlayView::kEmptySlotsTitle) return false;
    auto point = screen_targets::TapPointOf(*dialog->negativeButton);
    if (!point || !Tap(*point)) return false;
    ++_menuTaps;
    return true;
}

bool AutoPlayer::TryClaimChest() {
    const PlayView* play = Look<PlayView>();
    if (!play) return false;
    // The row lists other levels' claimable chests first, then the current level's.
    for (const engine::Ref<RewardChest>& chest : play->RewardChests()) {
        if (!chest || chest->State() != ClaimState::Claimable || !chest->claimableButton) continue;
        auto point = screen_targets::TapPointOf(*chest->claimableButton);
        if (!point || !Tap(*point)) continue;
        ++_menuTaps;
        return true;
    }
    return false;
}

bool AutoPlayer::TryTapPlay() {
    const PlayView* play = Look<PlayView>();
    if (!play || !play->playButton) return false;
    if (auto point = screen_targets::TapPointOf(*play->playButton)) return Tap(*point);
    return false;
}

bool AutoPlayer::TryBoard() {
    InventoryManager* inventory = Look<InventoryManager>();
    InventoryView* view = Look<InventoryView>();
    const engine::Camera* camera = engine::Camera::main();
    const bool open = inventory && view && camera && inventory->CanModifyGrid() &&
                      view->fightButton && screen_targets::TapPointOf(*view->fightButton);
    if (!open) {
        _boardOpen = false;
        return false;
    }
    if (!_boardOpen) {
        _boardOpen = true;
        _boardGestures = 0;
        _relocations = 0;
        _refreshes = 0;
        _samePlans = 0;
        _lastPlan = {};
        _boardOpenedAt = engine::Time::unscaledTime();
        _spawnerTargets.clear();
    }
    // A player looks before touching: the fixed pieces land and the rays settle first.
    const float openFor = engine::Time::unscaledTime() - _boardOpenedAt;
    if (openFor < kBoardSettleSeconds) return false;
    // Nor while the view swings over to the board: what it aims at would move under the finger.
    if (const auto* director = Look<engine::CameraDirector>(); director && director->isBlending())
        return false;
    // Still here long after: the fight was refused (no unit in the light), so look again.
    if (openFor > kBoardRethinkSeconds) {
        _boardOpenedAt = engine::Time::unscaledTime() - kBoardSettleSeconds;
        _boardGestures = 0;
        _relocations = 0;
    }
    _grid = Look<GridManager>();
    if (!_grid || !_grid->HasGrid()) return false;
    // Offers still flying in or an item sliding back: wait for the board to come to rest.
    for (const auto& item : inventory->DockItems())
        if (item && (item->IsReturning() || item->IsDragging())) return false;

    if (_boardGestures < kBoardGestureLimit) {
        FindLitCells();
        if (_style.merges && TryMerge(*inventory, *camera)) return true;
        if (_style.plans) {
            if (TryUnlock(*inventory, *camera)) return true;
            if (TryPlan(*inventory, *view, *camera)) return true;
            // Only for a fight that could not start otherwise.
            if (!inventory->HasActiveItems() && TryBuy(*inventory, *camera)) return true;
            return TapFight(*view);
        }
        if (_style.relocatesUnpowered && TryRelocate(*inventory, *camera)) return true;
        if (TryBuy(*inventory, *camera)) return true;
    }
    return TapFight(*view);
}

bool AutoPlayer::TapFight(InventoryView& view) {
    if (auto point = screen_targets::TapPointOf(*view.fightButton)) return Tap(*point);
    return false;
}

void AutoPlayer::FindLitCells() {
    _litCells.clear();
    _spawnersOnBoard.clear();
    GridManager& grid = *_grid;
    const GridCellList& cells = grid.AllCells();
    // The pitch: the distance from the first cell to its nearest neighbour.
    _cellPitch = 1.0f;
    if (cells.size() > 1 && cells.front()) {
        float best = 1e30f;
        const engine::Vector3 first = cells.front()->transform().position();
        for (std::size_t i = 1; i < cells.size(); ++i) {
            if (!cells[i]) continue;
            const float d = (cells[i]->transform().position() - first).Magnitude();
            if (d > 1e-4f) best = std::min(best, d);
        }
        if (best < 1e29f) _cellPitch = best;
    }
    engine::Scene* scene = _app.scenes().activeScene();
    if (!scene) return;
    static thread_local std::vector<RayController*> rays;
    rays.clear();
    scene->FindComponents(rays, false);
    const GridDimension dimension = grid.GridDimension();
    // Each cast ray once: its segment on the board, and whether it is free to take. A ray that
    // already feeds a unit (or ends on one) would be taken from it; a ray stops at the edge of
    // the piece it hits, so the piece is looked for half a cell on.
    _rays.clear();
    for (const RayController* ray : rays) {
        const engine::Vector3 along = ray->rayEnd - ray->rayStart;
        // A pooled ray that was never cast has no length.
        if (!ray->enabledInHierarchy() || Flat(along, dimension) == engine::Vector2{}) continue;
        const float length = along.Magnitude();
        const GridCell* end =
            length > 0.0f ? CellNear(ray->rayEnd + along * (_cellPitch * 0.5f / length)) : nullptr;
        _rays.push_back({Flat(ray->rayStart, dimension), Flat(ray->rayEnd, dimension),
                         ray->IsUnused() && !(end && !end->IsEmpty())});
    }
    _crossedCells.clear();
    for (const auto& cell : cells) {
        if (!cell || !cell->IsEmpty() || !cell->AcceptsItem(false)) continue;
        const engine::Vector2 p = Flat(cell->transform().position(), dimension);
        bool crossed = false;
        bool idle = false;
        for (const CastRay& ray : _rays) {
            if (DistanceToSegment(p, ray.start, ray.end) >= _cellPitch * 0.4f) continue;
            crossed = true;
            idle = idle || ray.idle;
        }
        if (idle) _litCells.push_back(cell.Get());
        if (crossed) _crossedCells.push_back(cell.Get());
    }
    // What stands on the board, the level's fixed pieces included; offers in the dock do not.
    static thread_local std::vector<DraggableItem*> placed;
    placed.clear();
    scene->FindComponents(placed, false);
    for (const DraggableItem* item : placed)
        if (item->IsPlaced() && RoleOf(*item) == Role::UnitSpawner)
            _spawnersOnBoard.push_back(item->transform().position());
    // Units enter the lane nearest their item, so the lit cells under the lanes the next wave
    // is shown coming down go first, and a warned lane that no unit spawner feeds yet goes
    // before one that has its defender.
    PvELaneManager* lanes = scene->FindComponent<PvELaneManager>(false);
    if (!lanes) return;
    static thread_local std::vector<const PvELane*> defended;
    defended.clear();
    for (const engine::Vector3& spawner : _spawnersOnBoard)
        defended.push_back(lanes->GetClosestLane(spawner));
    // Spawners on their way count for the lanes they were sent to.
    for (const engine::Vector3& target : _spawnerTargets)
        defended.push_back(lanes->GetClosestLane(target));
    const auto score = [lanes](GridCell* cell) {
        const PvELane* lane = lanes->GetClosestLane(cell->transform().position());
        const engine::SceneObject* warning = lane ? lane->EnemyWarningView.Get() : nullptr;
        if (!warning || !warning->activeInHierarchy()) return 0;
        return std::find(defended.begin(), defended.end(), lane) == defended.end() ? 2 : 1;
    };
    std::stable_sort(_litCells.begin(), _litCells.end(),
                     [&score](GridCell* a, GridCell* b) { return score(a) > score(b); });
}

GridCell* AutoPlayer::CellNear(engine::Vector3 world) const {
    const GridDimension dimension = _grid->GridDimension();
    const engine::Vector2 p = Flat(world, dimension);
    for (const auto& cell : _grid->AllCells()) {
        if (!cell) continue;
        const engine::Vector2 d = Flat(cell->transform().position(), dimension) - p;
        if (std::sqrt(d.x * d.x + d.y * d.y) < _cellPitch * 0.4f) return cell.Get();
    }
    return nullptr;
}

std::optional<engine::Vector2> AutoPlayer::GrabPoint(DraggableItem& item,
                                                     const engine::Camera& camera) {
    const ::Shape* shape = item.Shape();
    engine::Vector3 world = item.transform().position();
    if (shape && !shape->ActiveShapeSquares().empty() && shape->ActiveShapeSquares().front())
        world = shape->ActiveShapeSquares().front()->transform().position();
    auto point = screen_targets::WorldToScreen(camera, world);
    if (!point || !screen_targets::OnScreen(*point)) return std::nullopt;
    return point;
}

std::optional<AutoPlayer::Move> AutoPlayer::PlanDrop(DraggableItem& item, const GridCell& cell,
                                                     std::size_t anchor,
                                                     const engine::Camera& camera) {
    const ::Shape* shape = item.Shape();
    if (!shape || shape->ActiveShapeSquares().empty()) return std::nullopt;
    const auto& squares = shape->ActiveShapeSquares();
    if (anchor >= squares.size() || !squares[anchor] || !squares.front()) return std::nullopt;
    // Every square moves by the same step as the finger.
    const engine::Vector3 step =
        cell.transform().position() - squares[anchor]->transform().position();
    _usedCells.clear();
    for (const auto& square : squares) {
        if (!square) return std::nullopt;
        GridCell* under = CellNear(square->transform().position() + step);
        // A hidden cell (pre-filled, or none) takes nothing.
        if (!under || !under->IsEmpty() || !under->AcceptsItem(item.IsGridCellItem()) ||
            !under->sceneObject().activeInHierarchy())
            return std::nullopt;
        if (std::find(_usedCells.begin(), _usedCells.end(), under) != _usedCells.end())
            return std::nullopt;
        _usedCells.push_back(under);
    }
    auto from = GrabPoint(item, camera);
    auto to = screen_targets::WorldToScreen(camera, squares.front()->transform().position() + step);
    if (!from || !to || !screen_targets::OnScreen(*to)) return std::nullopt;
    return Move{*from, *to};
}

bool AutoPlayer::TryMerge(InventoryManager& inventory, const engine::Camera& camera) {
    const auto& placed = inventory.ActiveBagItems();
    // Two equal items on the grid: the second goes onto the first.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i] || !placed[i]->CanMergeUp()) continue;
        DraggableItem* target = placed[i]->BagDraggable();
        if (!target || target->isFrozen) continue;
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            if (!placed[j] || placed[j]->ItemData() != placed[i]->ItemData()) continue;
            DraggableItem* source = placed[j]->BagDraggable();
            if (!source || source->isFrozen || !source->CanMergeWith(target)) continue;
            auto from = GrabPoint(*source, camera);
            auto to = GrabPoint(*target, camera);
            if (from && to) return StartDrag(*source, {*from, *to}, nullptr, target);
        }
    }
    // An affordable offer equal to an item on the grid.
    for (const auto& offer : inventory.DockItems()) {
        if (!offer || !offer->BagDraggableItem()) continue;
        if (!inventory.CanBuyItem(offer->BagDraggableItem())) continue;
        for (const auto& onGrid : placed) {
            if (!onGrid || onGrid->ItemData() != offer->ItemData() || !onGrid->CanMergeUp())
                continue;
            DraggableItem* target = onGrid->BagDraggable();
            if (!target || target->isFrozen || !offer->CanMergeWith(target)) continue;
            auto from = GrabPoint(*offer, camera);
            auto to = GrabPoint(*target, camera);
            if (from && to) return StartDrag(*offer, {*from, *to}, nullptr, target);
        }
    }
    return false;
}

bool AutoPlayer::TryRelocate(InventoryManager& inventory, const engine::Camera& camera) {
    if (_litCells.empty() || _relocations >= kRelocationLimit) return false;
    for (const auto& placed : inventory.ActiveBagItems()) {
        if (!placed) continue;
        DraggableItem* item = placed->BagDraggable();
        if (!item || item->isFrozen) continue;
        const Role role = RoleOf(*item);
        if ((role != Role::UnitSpawner && role != Role::OtherUnit) || IsPowered(*item)) continue;
        const std::size_t squares = item->Shape() ? item->Shape()->ActiveShapeSquares().size() : 0;
        for (GridCell* cell : _litCells)
            for (std::size_t k = 0; k < squares; ++k)
                if (auto move = PlanDrop(*item, *cell, k, camera)) {
                    ++_relocations;
                    return StartDrag(*item, *move, &_usedCells, nullptr);
                }
    }
    return false;
}

bool AutoPlayer::TryBuy(InventoryManager& inventory, const engine::Camera& camera) {
    // Counted by FindLitCells this frame, the level's fixed pieces included.
    const int spawners = static_cast<int>(_spawnersOnBoard.size());
    const bool spawnerRoom = _style.maxUnitSpawners < 0 || spawners < _style.maxUnitSpawners;
    // The fight starts only with a lit unit spawner among the player's items, and the level's
    // fixed pieces are not among them until the board changes: with no free ray, a spawner
    // goes on the board all the same, whatever the limit, so the fight can start.
    const bool fightNeedsOne = _litCells.empty() && !inventory.HasActiveItems();

    for (const auto& offer : inventory.DockItems()) {
        if (!offer || !offer->BagDraggableItem() || offer->IsGridCellItem()) continue;
        if (!inventory.CanBuyItem(offer->BagDraggableItem())) continue;
        const Role role = RoleOf(*offer);
        const bool wanted =
            (role == Role::UnitSpawner && (spawnerRoom || fightNeedsOne)) ||
            (_style.buysOtherUnits && (role == Role::OtherUnit || role == Role::Source));
        if (!wanted) continue;
        const std::size_t squares =
            offer->Shape() ? offer->Shape()->ActiveShapeSquares().size() : 0;
        if (role == Role::Source) {
            // A source lights others wherever it stands; the first free place will do.
            for (const auto& cell : _grid->AllCells()) {
                if (!cell) continue;
                if (auto move = PlanDrop(*offer, *cell, 0, camera))
                    return StartDrag(*offer, *move, &_usedCells, nullptr);
            }
            continue;
        }
        for (GridCell* cell : _litCells)
            for (std::size_t k = 0; k < squares; ++k)
                if (auto move = PlanDrop(*offer, *cell, k, camera)) {
                    if (role == Role::UnitSpawner)
                        _spawnerTargets.push_back(cell->transform().position());
                    return StartDrag(*offer, *move, &_usedCells, nullptr);
                }
        // No idle ray: the spawner still goes on the board, anywhere, so the fight has one
        // or a merge takes it up; it moves into a ray once one is free. Never into a busy
        // ray: that would take it from the unit it feeds.
        if (_litCells.empty() && role == Role::UnitSpawner) {
            for (const auto& cell : _grid->AllCells())
                if (cell && std::find(_crossedCells.begin(), _crossedCells.end(), cell.Get()) ==
                                _crossedCells.end())
                    if (auto move = PlanDrop(*offer, *cell, 0, camera))
                        return StartDrag(*offer, *move, &_usedCells, nullptr);
        }
    }
    return false;
}

namespace {

// The grid direction nearest a vector on the board.
board_plan::Dir DirOf(engine::Vector3 v, engine::Vector3 axisX, engine::Vector3 axisY) {
    const float a = engine::Vector3::Dot(v, axisX);
    const float b = engine::Vector3::Dot(v, axisY);
    if (std::fabs(a) >= std::fabs(b))
        return a >= 0.0f ? board_plan::Dir::PosX : board_plan::Dir::NegX;
    return b >= 0.0f ? board_plan::Dir::PosY : board_plan::Dir::NegY;
}

std::uint8_t PortsOf(const LightSourceUnit& unit, engine::Vector3 axisX, engine::Vector3 axisY) {
    std::uint8_t ports = 0;
    for (const auto& port : unit.SourceOutputs)
        if (port) ports |= board_plan::Bit(DirOf(port->forward(), axisX, axisY));
    return ports;
}

}  // namespace

void AutoPlayer::ReadBoard(InventoryManager& inventory) {
    GridManager& grid = *_grid;
    const int width = grid.gridWidth();
    const int height = grid.gridHeight();
    _plan.Reset(width, height);
    _planPieceItems.clear();
    _planOfferItems.clear();
    _planOffers.clear();
    GridCell* origin = grid.GetCellAtGridPosition(0, 0);
    // Indexed by column, then row.
    GridCell* nextX = width > 1 ? grid.GetCellAtGridPosition(1, 0) : nullptr;
    GridCell* nextY = height > 1 ? grid.GetCellAtGridPosition(0, 1) : nullptr;
    if (!origin || !nextX || !nextY) return;
    _gridOrigin = origin->transform().position();
    _gridAxisX = nextX->transform().position() - _gridOrigin;
    _gridAxisY = nextY->transform().position() - _gridOrigin;
    const float xx = _gridAxisX.SqrMagnitude();
    const float yy = _gridAxisY.SqrMagnitude();
    if (xx < 1e-8f || yy < 1e-8f) return;
    const auto toCell = [&](engine::Vector3 world) {
        const engine::Vector3 d = world - _gridOrigin;
        return board_plan::Cell{
            static_cast<int>(std::lround(engine::Vector3::Dot(d, _gridAxisX) / xx)),
            static_cast<int>(std::lround(engine::Vector3::Dot(d, _gridAxisY) / yy))};
    };
    // After the pieces: what is left and takes no item (locked, hidden, prefilled) is closed.
    const auto closeCells = [&] {
        for (const auto& cell : grid.AllCells()) {
            if (!cell) continue;
            const Vector2Int at = cell->CellPosition();
            if (!cell->IsEmpty() || !cell->AcceptsItem(false) ||
                cell->CellType() != CellType::EmptyCell || !cell->sceneObject().activeInHierarchy())
                _plan.Block({at.x, at.y});
        }
    };
    const bool multiply = inventory.reflectorUnitPowerMultiply;
    const auto pieceOf = [&](DraggableItem& item, board_plan::Piece& piece) {
        const UnitBase* unit = item.GetComponentInChildren<UnitBase>(true);
        const ::Shape* shape = item.Shape();
        if (!shape || shape->ActiveShapeSquares().empty()) return false;
        const auto& squares = shape->ActiveShapeSquares();
        if (!squares.front()) return false;
        piece = {};
        if (!unit) {
            // No power unit: a currency item pays by itself, anything else just takes room.
            const auto* bag = item.GetComponent<BagDraggableItem>();
            const BagItemData* data = bag ? bag->ItemData() : nullptr;
            const auto* type = data ? data->itemType : nullptr;
            const bool currency = type && inventory.currencyType &&
                                  std::find(type->elements.begin(), type->elements.end(),
                                            inventory.currencyType) != type->elements.end();
            piece.kind = currency ? board_plan::Kind::Purse : board_plan::Kind::Inert;
        } else if (const auto* mirror = dynamic_cast<const ReflectorUnit*>(unit)) {
            piece.kind = board_plan::Kind::Mirror;
            piece.ports = PortsOf(*mirror, _gridAxisX, _gridAxisY);
            piece.power = mirror->SourcePower;
            piece.multiplies = multiply;
        } else if (const auto* source = dynamic_cast<const LightSourceUnit*>(unit)) {
            piece.kind = board_plan::Kind::Source;
            piece.ports = PortsOf(*source, _gridAxisX, _gridAxisY);
            piece.power = source->SourcePower;
            piece.shortRange = source->IsPipeUnit;
        } else if (dynamic_cast<const AttackSpawnerUnitBase*>(unit)) {
            piece.kind = board_plan::Kind::Tower;
        } else if (dynamic_cast<const UnitSpawnerUnitBase*>(unit)) {
            piece.kind = board_plan::Kind::Spawner;
        } else if (dynamic_cast<const CoinGeneratorUnit*>(unit)) {
            piece.kind = board_plan::Kind::Mint;
        } else if (dynamic_cast<const ShieldGeneratorUnit*>(unit)) {
            piece.kind = board_plan::Kind::Ward;
        } else if (dynamic_cast<const BlockerUnit*>(unit)) {
            piece.kind = board_plan::Kind::Wall;
        }
        // Squares relative to the first: a step of one cell along an axis, whatever the scale
        // the dock shows the item at.
        const engine::Vector3 first = squares.front()->transform().position();
        piece.squares = static_cast<int>(std::min<std::size_t>(squares.size(), 2));
        for (int k = 1; k < piece.squares; ++k) {
            if (!squares[static_cast<std::size_t>(k)]) return false;
            const engine::Vector3 d =
                squares[static_cast<std::size_t>(k)]->transform().position() - first;
            const board_plan::Dir dir = DirOf(d, _gridAxisX, _gridAxisY);
            piece.shape[static_cast<std::size_t>(k)] = {dir == board_plan::Dir::PosX   ? 1
                                                        : dir == board_plan::Dir::NegX ? -1
                                                                                       : 0,
                                                        dir == board_plan::Dir::PosY   ? 1
                                                        : dir == board_plan::Dir::NegY ? -1
                                                                                       : 0};
        }
        piece.at = toCell(first);
        piece.movable = !item.isFrozen && item.GetComponent<BagDraggableItem>() != nullptr;
        return true;
    };
    engine::Scene* scene = _app.scenes().activeScene();
    if (!scene) return;
    static thread_local std::vector<DraggableItem*> items;
    items.clear();
    scene->FindComponents(items, false);
    for (DraggableItem* item : items) {
        if (!item->IsPlaced()) continue;
        board_plan::Piece piece;
        if (!pieceOf(*item, piece)) continue;
        // Only the player's own items may be picked up again.
        bool own = false;
        for (const auto& bag : inventory.ActiveBagItems())
            own = own || (bag && bag->BagDraggable() == item);
        piece.movable = piece.movable && own;
        if (_plan.Add(piece) >= 0) _planPieceItems.push_back(item);
    }
    closeCells();
    for (const auto& offer : inventory.DockItems()) {
        if (!offer || !offer->BagDraggableItem() || offer->IsGridCellItem()) continue;
        if (!inventory.CanBuyItem(offer->BagDraggableItem())) continue;
        board_plan::Offer planned;
        if (!pieceOf(*offer, planned.piece)) continue;
        _planOffers.push_back(planned);
        _planOfferItems.push_back(offer.Get());
    }
    // Lanes by column: a lane the next wave is shown coming down is worth more.
    static thread_local std::vector<int> laneOfColumn;
    static thread_local std::vector<float> laneWeight;
    laneOfColumn.assign(static_cast<std::size_t>(width), 0);
    laneWeight.assign(1, 1.0f);
    if (PvELaneManager* lanes = scene->FindComponent<PvELaneManager>(false)) {
        const auto& all = lanes->Lanes();
        laneWeight.assign(std::max<std::size_t>(all.size(), 1), 1.0f);
        for (std::size_t l = 0; l < all.size(); ++l) {
            const engine::SceneObject* warning = all[l] ? all[l]->EnemyWarningView.Get() : nullptr;
            if (warning && warning->activeInHierarchy()) laneWeight[l] = 2.5f;
        }
        for (int x = 0; x < width; ++x) {
            GridCell* cell = grid.GetCellAtGridPosition(x, 0);
            const PvELane* lane =
                cell ? lanes->GetClosestLane(cell->transform().position()) : nullptr;
            for (std::size_t l = 0; l < all.size(); ++l)
                if (all[l].Get() == lane)
                    laneOfColumn[static_cast<std::size_t>(x)] = static_cast<int>(l);
        }
    }
    _plan.SetLanes(laneOfColumn, laneWeight);
}

bool AutoPlayer::TryPlan(InventoryManager& inventory, InventoryView& view,
                         const engine::Camera& camera) {
    ReadBoard(inventory);
    const board_plan::Move move = _plan.Best(_planOffers, inventory.AvailableSilverCoins());
    if (move.type != board_plan::Move::Type::None) {
        DraggableItem* item = move.type == board_plan::Move::Type::Buy
                                  ? _planOfferItems[static_cast<std::size_t>(move.index)]
                                  : _planPieceItems[static_cast<std::size_t>(move.index)];
        GridCell* cell = nullptr;
        for (const auto& c : _grid->AllCells())
            if (c && c->CellPosition() == Vector2Int{move.to.x, move.to.y}) cell = c.Get();
        // The same move again and again: the board does not take it, so stop asking.
        const bool same =
            move.type == _lastPlan.type && move.index == _lastPlan.index && move.to == _lastPlan.to;
        _samePlans = same ? _samePlans + 1 : 0;
        _lastPlan = move;
        if (_samePlans >= kSamePlanLimit) return false;
        if (item && cell) {
            if (auto drop = PlanDrop(*item, *cell, 0, camera)) {
                if (move.type == board_plan::Move::Type::Relocate) {
                    if (_relocations >= kRelocationLimit * 2) return false;
                    ++_relocations;
                }
                return StartDrag(*item, *drop, &_usedCells, nullptr);
            }
        }
        return false;
    }
    // The fight needs a piece of the player's own first (TryBoard buys one).
    if (!inventory.HasActiveItems()) return false;
    // Nothing on offer helps: a free refresh, or a paid one while coins are left over.
    if (_refreshes >= kRefreshLimit || !view.refreshButton || view.ShowingRvRefresh()) return false;
    if (!inventory.FreeRefreshAvailable() &&
        inventory.AvailableSilverCoins() < inventory.silverCoinsPerBuy + 10)
        return false;
    auto point = screen_targets::TapPointOf(*view.refreshButton);
    if (!point || !Tap(*point)) return false;
    ++_refreshes;
    return true;
}

bool AutoPlayer::TryUnlock(InventoryManager& inventory, const engine::Camera& camera) {
    const GridDimension dimension = _grid->GridDimension();
    for (const auto& offer : inventory.DockItems()) {
        if (!offer || !offer->IsGridCellItem()) continue;
        // A key under the video's panel cannot be taken: no video ever plays.
        const GridRVHolder* holder = offer->GetComponentInChildren<GridRVHolder>(true);
        if (holder && holder->blockerPanel && holder->blockerPanel->activeInHierarchy()) continue;
        const std::size_t squares =
            offer->Shape() ? offer->Shape()->ActiveShapeSquares().size() : 0;
        for (const bool inRay : {true, false})
            for (const auto& cell : _grid->AllCells()) {
                if (!cell || cell->CellType() != CellType::Locked || !cell->IsEmpty()) continue;
                const engine::Vector2 p = Flat(cell->transform().position(), dimension);
                const bool crossed = std::any_of(_rays.begin(), _rays.end(), [&](const CastRay& r) {
                    return DistanceToSegment(p, r.start, r.end) < _cellPitch * 0.4f;
                });
                if (crossed != inRay) continue;
                for (std::size_t k = 0; k < squares; ++k)
                    if (auto move = PlanDrop(*offer, *cell, k, camera))
                        return StartDrag(*offer, *move, &_usedCells, nullptr);
            }
    }
    return false;
}
