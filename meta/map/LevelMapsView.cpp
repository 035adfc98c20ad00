/*
 * Runs the map screen: it spawns the card of the current world, scrolls to it and keeps the
 * caption in step with the card in view. OnStart builds the card list that the rest depends on,
 * then schedules the centring. Scroll events and MoveTo both go through GetVisibleLevelInfoButton
 * to UpdateSelectButtonVisuals, which reads the lock and world held by the card. The reward
 * pointer is handled apart, by ShowPreviousRewardHint, from the position and scale remembered at
 * the start.
 */
#include "meta/map/LevelMapsView.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/views/SettingView.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/map/LevelInfoButton.hpp"

void LevelMapsView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _gameLoader = resolver.Resolve<GameLoader>();
    // Held for the map's later screens; the map itself does not use them yet.
    _settingView = resolver.TryResolve<SettingView>();
    _bagItemsManager = resolver.TryResolve<BagItemsManager>();
}

// The signal bus is used unchecked here, so Inject must have run; the view, button and scroll may
// each be absent.
void LevelMapsView::OnEnable() {
    Component::OnEnable();
    if (UIView* own = view.Get())
        _subscriptions += own->OnShowed.Connect(this, &LevelMapsView::OnShowed);
    if (engine::Button* button = backButton.Get())
        _subscriptions += button->OnClick.Connect(this, &LevelMapsView::BackToMainMenu);
    if (engine::ScrollRect* scroll = scrollRect.Get())
        _subscriptions += scroll->OnValueChanged.Connect(this, &LevelMapsView::OnScroll);
    _subscriptions += _signalBus->Connect(this, &LevelMapsView::OnChestRewardedSignal);
}

void LevelMapsView::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void LevelMapsView::OnStart() {
    Component::OnStart();
    if (engine::SceneObject* pointer = rewardDirectionVisual.Get()) {
        // Taken before anything moves the pointer, because ShowPreviousRewardHint puts it back
        // here each time its state changes.
        _originalPositionOfRewardDirectionImage = pointer->transform().position();
        _originalScaleOfRewardDirectionImage = pointer->transform().localScale();
        pointer->SetActive(false);
    }
    _pageScroll = GetComponentInChildren<engine::PageScroll>(true);
    GameLoader* loader = _gameLoader.Get();
    if (loader) _currentLevelSetting = loader->CurrentLevelSetting();
    if (loader && levelInfoButtonPrefab) {
        // One card, for the current world: the centring and captions still read the card's
        // own world, so more cards could stand beside it.
        for (WorldSetting* world : loader->WorldSettings()) {
            if (!world || world != loader->CurrentWorldSetting()) continue;
            engine::SceneObject* object =
                engine::Spawn(*levelInfoButtonPrefab, parentOfInfoPanelItemCardView.Get());
            LevelInfoButton* card = object ? object->GetComponent<LevelInfoButton>() : nullptr;
            if (!card) {
                engine::Log::Error("LevelMapsView on '" + sceneObject().name() +
                                   "': the card template made no LevelInfoButton.");
                if (object) engine::Destroy(object);
                // The failed object is destroyed and the loop ends, but the centring below still
                // runs.
                break;
            }
            object->SetName(world->worldName);
            // The card is filled before it joins the list, so whoever finds it there can already
            // read its lock and world.
            card->SetLevelData(world, view.Get());
            _infoPanelItemCardViewList.emplace_back(card);
            if (engine::PageScroll* pages = _pageScroll.Get())
                if (auto* rect = object->GetComponent<engine::RectTransform>())
                    pages->AddPage(*rect);
        }
    } else if (!levelInfoButtonPrefab) {
        engine::Log::Error("LevelMapsView on '" + sceneObject().name() + "' has no card template.");
    }
    // Comes after the loop, since the move looks up a card in the list to caption it.
    CenterToCurrentWorld(kStartCentreDelay);
    ShowPreviousRewardHint(false);
}

bool LevelMapsView::CentringTarget(float& target) const {
    const GameLoader* loader = _gameLoader.Get();
    // A missing loader also gives -1, so the loader is known to exist past the check below. On
    // failure target is left untouched.
    const int index = loader ? loader->GetWorldIndex(loader->CurrentWorldSetting()) : -1;
    if (index == -1) {
        engine::Log::Warning("Current Level not found in LevelSettings.");
        return false;
    }
    const int worlds = static_cast<int>(loader->WorldSettings().size());
    // A single world has no span to divide: it stands at the padding alone.
    const float share =
        worlds > 1 ? static_cast<float>(index) / static_cast<float>(worlds - 1) : 0.0f;
    // With 5 worlds, index 2 gives a share of 2 / 4 = 0.5, and a padding of 0.05 makes it 0.55.
    // The last world would reach 1.05 and is held at 1.
    target = std::clamp(paddingValue + share, 0.0f, 1.0f);
    return true;
}

void LevelMapsView::MoveTo(float position) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    scroll->SetHorizontalNormalizedPosition(position);
    // A scroll with no room to move (one card as wide as the view) reports no change, yet the
    // card it shows still gets its caption.
    if (LevelInfoButton* card = GetVisibleLevelInfoButton()) UpdateSelectButtonVisuals(card);
}

// The target is worked out now, not when the delay ends, so a change of the current world in
// between is not followed. A delay of zero or less moves at once.
void LevelMapsView::CenterToCurrentWorld(float delay) {
    float target = 0.0f;
    if (!CentringTarget(target)) return;
    if (delay <= 0.0f) {
        MoveTo(target);
        return;
    }
    // The callback receives the map as its argument and captures just the number, not this.
    engine::Tween::InvokeLater(
        *this, delay, [target](LevelMapsView& map) { map.MoveTo(target); }, true);
}

// The reported position is ignored, as the lookup reads the scroll itself. Scrolling also takes
// the reward hint away.
void LevelMapsView::OnScroll(engine::Vector2) {
    if (LevelInfoButton* card = GetVisibleLevelInfoButton()) UpdateSelectButtonVisuals(card);
    ShowPreviousRewardHint(false);
}

LevelInfoButton* LevelMapsView::GetVisibleLevelInfoButton() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return nullptr;
    const int k = engine::RoundToInt(scroll->horizontalNormalizedPosition() *
                                     static_cast<float>(_infoPanelItemCardViewList.size()));
    // An empty list gives k = 0 and fails this check, so callers must be ready for null.
    if (k < 0 || k >= static_cast<int>(_infoPanelItemCardViewList.size())) return nullptr;
    return _infoPanelItemCardViewList[static_cast<std::size_t>(k)].Get();
}

void LevelMapsView::UpdateSelectButtonVisuals(LevelInfoButton* card) {
    if (!card) {
        engine::Log::Warning("Centered level button is null.");
        return;
    }
    engine::TextLabel* caption = buttonText.Get();
    if (!caption) return;
    const GameLoader* loader = _gameLoader.Get();
    // The lock is tested first, so a locked card reads as locked even when it is the current
    // world. A card that is neither locked nor current hides the caption.
    if (card->IsLocked()) {
        caption->sceneObject().SetActive(true);
        caption->text = kLockedChapter;
    } else if (loader && card->GetWorldSetting() == loader->CurrentWorldSetting()) {
        caption->sceneObject().SetActive(true);
        caption->text = kCurrentChapter;
    } else {
        caption->sceneObject().SetActive(false);
    }
}

void LevelMapsView::ShowPreviousRewardHint(bool isVisible) {
    engine::SceneObject* pointer = rewardDirectionVisual.Get();
    // OnScroll asks for false again and again; leaving early when the state is unchanged avoids
    // killing and resetting the pointer on each scroll event.
    if (isVisible == _isShowingPreviousRewardHint || !pointer) return;
    _isShowingPreviousRewardHint = isVisible;
    engine::Transform& transform = pointer->transform();
    // The pointer's tweens loop without end, so they must be killed before the position is reset,
    // or they would go on moving it.
    engine::Tween::KillOn(&transform);
    transform.SetPosition(_originalPositionOfRewardDirectionImage);
    if (isVisible) {
        transform.SetLocalScale(_originalScaleOfRewardDirectionImage);
        pointer->SetActive(true);
        engine::Tween::Scale(transform, 1.1f, 0.5f).SetLoops(-1, engine::LoopType::BackAndForth);
        // From a remembered x of 10 the pointer sways between 10 and 13, taking 0.75 s each way.
        engine::Tween::MoveX(transform, _originalPositionOfRewardDirectionImage.x + 3.0f, 0.75f)
            .SetLoops(-1, engine::LoopType::BackAndForth);
    } else {
        pointer->SetActive(false);
        transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void LevelMapsView::BackToMainMenu() {
    if (UIView* own = view.Get()) own->Hide(false);
}

// Expects upright rectangles with corner 0 at the lowest x and y and corner 2 at the highest; z is
// ignored. Touching edges do not count: spans 0 to 2 and 2 to 4 fail on 2 > 2.
bool LevelMapsView::IsRectOverlapping(const engine::Vector3 a[4], const engine::Vector3 b[4]) {
    return a[0].x < b[2].x && a[2].x > b[0].x && a[0].y < b[2].y && a[2].y > b[0].y;
}

void LevelMapsView::SelectVisibleLevel() {
    LevelInfoButton* card = GetVisibleLevelInfoButton();
    // A locked card cannot be chosen this way, matching its own button, which SetLevelData
    // disables.
    if (!card || card->IsLocked()) return;
    // Raises the same event as a tap on the card's button, so listeners need no second path.
    card->OnLevelSelected.Raise(card);
    engine::Tween::PunchScale(card->transform(), engine::Vector3::one(), 0.15f)
        .SetLoops(2, engine::LoopType::BackAndForth);
}
