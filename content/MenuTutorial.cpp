/*
 * Builds the menu's lessons: scripted sequences of dialogues and focused buttons, followed by hand
 * lessons that point at the real controls. AddMenuTutorial takes the buttons and lists the menu
 * has already made, ties the hands to five saved goals, and gives four sequences to the launcher.
 * The fifth, which runs the hands, is started by FtueFollowUp when the upgrade or the unlock
 * sequence completes. The two item orders belong to the same design: they put the lessons' cards
 * where the hands point, so orders and hand positions must change together.
 */
#include "content/MenuTutorial.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/BattleTutorial.hpp"
#include "content/GameContent.hpp"
#include "content/MenuCollection.hpp"
#include "content/UiParts.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/collection/ActiveItemsListView.hpp"
#include "meta/collection/AllItemsListView.hpp"
#include "meta/collection/BagItemFullView.hpp"
#include "meta/progress/PlayerXp.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/CheckpointController.hpp"
#include "tutorial/CheckpointEntitySaver.hpp"
#include "tutorial/CheckpointPresenterLog.hpp"
#include "tutorial/FTUEControllerMenu.hpp"
#include "tutorial/FocusedMaskView.hpp"
#include "tutorial/FtueMenu.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStepDialogue.hpp"
#include "tutorial/FtueStepFocusedButton.hpp"
#include "tutorial/FtueStepFocusedDynamicButton.hpp"
#include "tutorial/FtueStepHandLessons.hpp"

namespace menu_tutorial {
namespace {

namespace names = content_names;
using engine::SceneObject;
using engine::Vector2;

// The upgrade lesson's item, and the deck editor's first card (the one swapped out).
constexpr std::string_view kUpgradedType = names::Barracks;
constexpr std::string_view kSwappedOutType = names::ShieldGenerator;
// Locked until the player's third level, which comes after the third level's menu: the unlock
// lesson buys it there.
constexpr std::string_view kUnlockedType = names::Coil;

// A catalogue order: the named types first, in the given order, then the rest as they stand.
const ItemDatabase& Order(GameContent& content, const char* name,
                          std::initializer_list<std::string_view> first) {
    // The name is the key: once an order is made, later calls return it as it stands and ignore
    // the list passed in. Each name therefore needs one fixed list.
    if (const ItemDatabase* made = content.assets.Find<ItemDatabase>(name)) return *made;
    ItemDatabase& order = content.assets.Add<ItemDatabase>(name);
    const auto& all = content.itemDatabase->allItems;
    // Checks the item and its type before reading the name, so an entry lacking either does not
    // break the ordering.
    const auto typeName = [](const BagItemData* item) -> std::string_view {
        return item && item->itemType ? std::string_view(item->itemType->name) : "";
    };
    // Items of one type stay together in catalogue order, and a type the catalogue lacks adds
    // nothing. With a catalogue of A, B, C and C named first, the result is C, A, B.
    for (std::string_view type : first)
        for (const BagItemData* item : all)
            if (typeName(item) == type) order.allItems.push_back(item);
    // The search keeps out what the first pass placed, and also a second copy of the same pointer
    // in the catalogue.
    for (const BagItemData* item : all)
        if (std::find(order.allItems.begin(), order.allItems.end(), item) == order.allItems.end())
            order.allItems.push_back(item);
    return order;
}

// Finds the goal by name or makes it, so building the menu again with the same content reuses the
// same objects. Two lessons must not share a name, or they would share one goal.
Checkpoint& Lesson(GameContent& content, const char* name) {
    if (Checkpoint* made = content.assets.Find<Checkpoint>(name)) return *made;
    Checkpoint& lesson = content.assets.Add<Checkpoint>(name);
    // The hand lessons present their goals themselves.
    lesson.presentAutomatically = false;
    return lesson;
}

// Small builder over the battle tutorial's helpers: each sequence becomes a child of the root, and
// the calls below read as the script of a lesson. It holds a reference, so the root must outlive
// it.
struct Sequences {
    SceneObject& root;

    FtueSequence& Make(const std::string& name) {
        return root.CreateChild(name).AddComponent<FtueSequence>();
    }
    template <class Step>
    Step& Add(FtueSequence& sequence, const std::string& name) {
        return battle_tutorial::AddStep<Step>(sequence, name);
    }
    void Say(FtueSequence& sequence, const std::string& name, const std::string& text) {
        battle_tutorial::AddDialogue(sequence, name, text);
    }
    void Tap(FtueSequence& sequence, const std::string& name, engine::Button* button,
             Vector2 handDirection) {
        auto& step = Add<FtueStepFocusedButton>(sequence, name);
        step.button = button;
        step.handDirection = handDirection;
        // The step is added even without a button; the warning tells at build time which step has
        // no target.
        if (!button) engine::Log::Warning("Menu tutorial: no button for '" + name + "'.");
    }
};

// Passes null through, so a missing view ends as a missing button instead of a crash.
engine::Button* ButtonOf(ButtonFeedback* feedback) {
    return feedback ? feedback->button.Get() : nullptr;
}

// A place for the hand beside a target: it copies the place's position and rotation.
engine::RectTransform* Place(SceneObject* parent, const std::string& name, Vector2 at) {
    // A failed lookup gives no place, which lets callers pass a parent without checking it first.
    if (!parent) return nullptr;
    return ui_parts::Group(*parent, name, at, {10.0f, 10.0f}).GetComponent<engine::RectTransform>();
}

engine::Transform* ParentOf(BagItemCardView* card) {
    return card ? card->transform().parent() : nullptr;
}

// Takes the parent of the unlocked card template as the place where the list's cards sit. A
// missing list, template or parent gives null, which Place accepts.
SceneObject* CardsParent(AllItemsListView* list) {
    engine::Transform* parent = list ? ParentOf(list->unlockedItemCardTemplate.Get()) : nullptr;
    return parent ? &parent->sceneObject() : nullptr;
}

}  // namespace

// Barracks leads so that the first unlocked card is the one to upgrade. Coil comes next, ahead of
// the remaining types, so while it is locked and Barracks is not, it is the first locked card, the
// one the unlock lesson taps.
const ItemDatabase& CollectionOrder(GameContent& content) {
    return Order(content, "Collection Order", {kUpgradedType, kUnlockedType});
}

// The first type is the card to swap out and the seventh, Coil, the one to swap in; the hands
// point at exactly these two cards. Adding or removing a type before Coil, or having two items of
// one type there, moves it away from its hand.
const ItemDatabase& DeckEditOrder(GameContent& content) {
    std::initializer_list<std::string_view> deck{
        kSwappedOutType, names::Reflector,     names::Barracks, names::Pit,
        names::Range,    names::CoinGenerator, kUnlockedType};
    return Order(content, "Deck Edit Order", deck);
}

void AddMenuTutorial(engine::Scene& scene, GameContent& content, const MenuCollection& collection,
                     const MenuParts& parts) {
    FocusedMaskView& mask = battle_tutorial::AddOverlay(scene);
    // The hands are placed on the canvas that holds the mask, so the overlay must be made before
    // them.
    SceneObject& canvas = mask.transform().parent()->sceneObject();
    SceneObject& root = scene.CreateObject("MenuTutorial");

    // The lessons' goals, kept under their own key; the saver reads them before anything
    // starts, so none is offered from the reset state.
    Checkpoint& weapon = Lesson(content, "open the collection");
    Checkpoint& select = Lesson(content, "pick the first item");
    Checkpoint& upgrade = Lesson(content, "upgrade it");
    Checkpoint& edit = Lesson(content, "open the deck editor");
    Checkpoint& swap = Lesson(content, "swap an item of the deck");
    SceneObject& goals = root.CreateChild("Checkpoints");
    auto& controller = goals.AddComponent<CheckpointController>();
    controller.checkpoints = {&weapon, &select, &upgrade, &edit, &swap};
    auto& saver =
        goals.AddComponentInOrder<CheckpointEntitySaver>(CheckpointEntitySaver::kExecutionOrder);
    saver.key = SaveKey;
    for (Checkpoint* goal : controller.checkpoints)
        goals.CreateChild("Log " + goal->name).AddComponent<CheckpointPresenterLog>().checkpoint =
            goal;

    // The hands and their places.
    auto& hands = root.AddComponent<FTUEControllerMenu>();
    hands.focusedMaskView = mask;
    hands.allItemsListView = collection.grid;
    hands.allItemsListForDatabaseView = collection.deckEditGrid;
    for (auto [field, name] :
         {std::pair{&hands.handImage, "LessonHand"}, std::pair{&hands.handImage2, "LessonHand2"}}) {
        engine::Image& hand = ui_parts::Picture(canvas, name, {}, {120.0f, 120.0f});
        hand.color = {1.0f, 0.9f, 0.7f, 1.0f};
        // The hand lies over the control it points at, so it must let the tap through.
        hand.raycastTarget = false;
        hand.sceneObject().SetActive(false);
        *field = hand;
    }
    hands.tapUp = content.Sprite("Tap Up");
    hands.tapDown = content.Sprite("Tap Down");
    hands.weaponMenuButton = parts.collectionTab;
    if (collection.strip) hands.editMenuButton = collection.strip->editButton;
    BagItemFullView* detail = collection.detail;
    engine::Button* upgradeButton = detail ? ButtonOf(detail->upgradeButton.Get()) : nullptr;
    hands.upgradeButton = upgradeButton;
    // The first card of each list sits at the top left; the deck editor's seventh is the second
    // of its second row (five a row).
    hands.selectItemHandRectTransform =
        Place(CardsParent(collection.grid), "HandAtFirst", {-400.0f, 60.0f});
    hands.existingHandActiveItemForRecTransform =
        Place(CardsParent(collection.deckEditGrid), "HandAtFirst", {-400.0f, 60.0f});
    // Counting from zero, the seventh card has index 6: at five a row that is row 1, column 1. The
    // place is therefore one step from the first card's, 190 to the right and 230 down.
    hands.newActiveItemHandRectRectTransform =
        Place(CardsParent(collection.deckEditGrid), "HandAtSeventh", {-210.0f, -170.0f});
    if (upgradeButton)
        hands.upgradeButtonHandRectTransform =
            Place(&upgradeButton->sceneObject(), "HandAtUpgrade", {0.0f, 100.0f});
    // Reads back the field set from the strip above, so it must come after it; without a strip
    // there is no button and no place is made.
    if (engine::Button* editButton = hands.editMenuButton.Get())
        hands.editButtonHandRectTransform =
            Place(&editButton->sceneObject(), "HandAtEdit", {0.0f, -90.0f});
    hands.weaponMenuButtonCheckPoint = &weapon;
    hands.selectItemForUpgradeCheckPoint = &select;
    hands.editButtonCheckPoint = &edit;
    hands.upgradeItemCheckPoint = &upgrade;
    hands.activeItemChangedCheckPoint = &swap;

    // The launcher's four sequences, and the hand lessons after the upgrade and unlock ones.
    Sequences sequences{root};
    const Vector2 down{0.0f, 1.0f};
    // This sequence only talks. The tapping is led by the hands, which the follow-up starts when
    // it completes.
    FtueSequence& upgradeFtue = sequences.Make(UpgradeLesson);
    sequences.Say(upgradeFtue, "Upgrades",
                  "Gold makes your items stronger for good. Let's upgrade one.");

    FtueSequence& unlockFtue = sequences.Make(UnlockLesson);
    // The item's name is written out here and in the step below, not taken from kUnlockedType, so
    // a change of that type needs new wording too.
    sequences.Say(unlockFtue, "New Items",
                  "Locked items can be bought early. Let's unlock the Zap Coil.");
    sequences.Tap(unlockFtue, "Open Collection", parts.collectionTab, down);
    auto& card = sequences.Add<FtueStepFocusedDynamicButton>(unlockFtue, "Tap Zap Coil");
    // Its card leads the locked ones.
    if (AllItemsListView* grid = collection.grid)
        if (engine::Transform* locked = ParentOf(grid->lockedItemCardTemplate.Get()))
            card.buttonsParent = *locked;
    // Relies on CollectionOrder keeping Coil ahead of the other locked types; a different order
    // would focus another item's card.
    card.indexOfButton = 0;
    card.handDirection = down;
    sequences.Tap(unlockFtue, "Tap Unlock", detail ? ButtonOf(detail->unlockButton.Get()) : nullptr,
                  down);
    sequences.Tap(unlockFtue, "Close", detail ? detail->hideButton.Get() : nullptr, down);

    FtueSequence& enemyIntro = sequences.Make(EnemyIntroLesson);
    sequences.Say(enemyIntro, "Enemies",
                  "New enemies ahead: each has its own way of reaching your base.");

    FtueSequence& playerXp = sequences.Make(PlayerXpLesson);
    sequences.Say(playerXp, "Player Level",
                  "Battles bring experience. Enough of it buys a new player level.");
    sequences.Tap(playerXp, "Open Play", parts.playTab, down);
    sequences.Tap(playerXp, "Level Up",
                  parts.playerXp ? ButtonOf(parts.playerXp->levelUpButton.Get()) : nullptr, down);

    // Not given to the launcher: the follow-up below is what starts it.
    FtueSequence& handLessons = sequences.Make(HandLessons);
    auto& follow = sequences.Add<FtueStepHandLessons>(handLessons, "Follow The Hand");
    follow.controller = hands;
    follow.delayToComplete = 0.0f;
    auto& followUp = root.AddComponent<FtueFollowUp>();
    // Either sequence is enough: each completion starts the hand lessons, without waiting for the
    // other.
    followUp.after = {upgradeFtue, unlockFtue};
    followUp.followUp = handLessons;

    auto& launcher = root.AddComponent<FtueMenu>();
    launcher.upgradeFtue = upgradeFtue;
    launcher.unlockFtue = unlockFtue;
    launcher.enemyIntroFtue = enemyIntro;
    launcher.playerXpFtue = playerXp;
}

}  // namespace menu_tutorial

// Listens to each sequence that still exists and skips those already gone. The connections are
// collected in one holder so that OnDisable can drop them together.
void FtueFollowUp::OnEnable() {
    for (const auto& sequence : after)
        if (FtueSequence* live = sequence.Get())
            _subscriptions += live->OnSequenceCompleted.Connect(this, &FtueFollowUp::OnCompleted);
}

// Without this, enabling the component again would connect twice and start the follow-up twice for
// one completion.
void FtueFollowUp::OnDisable() {
    _subscriptions.Clear();
}

// Which sequence completed does not matter, so the argument is ignored; if the follow-up no longer
// exists, nothing happens.
void FtueFollowUp::OnCompleted(FtueSequence*) {
    if (FtueSequence* next = followUp.Get()) next->StartSequence();
}
