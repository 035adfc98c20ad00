/*
 * Builds a complete battle scene in code, so board tests run the real grid, inventory and signals
 * without asset files. Assets makes and owns the records and the templates that build items, and
 * InventoryFixture wires them into a scene. A test first fills `assets` and, if it needs to, calls
 * Layout(); Load() then registers the scene, installs the services, runs Build() and steps the
 * first frames. Only after that are the fixture's scene pointers, Bus() and the dock helpers
 * usable. Image popups are replaced by RecordingImage, which writes into the fixture's `images`
 * through a static pointer.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/lanes/WaveSpawner.hpp"
#include "board/BagDraggableItem.hpp"
#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/GridRVHolder.hpp"
#include "board/InventoryItemView.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventorySignals.hpp"
#include "board/InventoryView.hpp"
#include "board/LevelLayout.hpp"
#include "board/Shape.hpp"
#include "board/ShapeData.hpp"
#include "board/ShapeSquare.hpp"
#include "board/UnitSpawnerUnitBase.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/haptics/Haptics.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "flow/ElementData.hpp"
#include "flow/SkillSelection.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/composition/SackwenInventoryInstaller.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/BagItemUseData.hpp"
#include "framework/records/InventoryData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/GameManager.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "framework/services/AdsManager.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/views/RvButton.hpp"
#include "framework/views/RvConfirmationView.hpp"
#include "framework/views/UIView.hpp"
#include "tests/framework/ViewTestSupport.hpp"
#include "tests/support/LambdaInstaller.hpp"
#include "tests/support/SceneServices.hpp"

namespace inventory_test {

// Exact in binary, so delays of 0.1, 0.3 and 0.8 s land on known frames.
inline constexpr float kStep = 0.05f;
// Each fixture seeds the generator with this value, so rolls do not depend on which tests ran
// before. Another value changes the outcome of each random roll.
inline constexpr std::uint32_t kSeed = 90210u;
// Item squares collide on this layer, cells on the default one.
inline constexpr int kItemLayer = 8;

// A floating image that only notes what it was asked to show.
class RecordingImage : public FloatingImage {
public:
    // One request to show an image, with the unscaled time at which it came in, so tests can check
    // delays as well as content.
    struct Shown {
        engine::Vector3 position;
        const engine::Sprite* sprite;
        float size;
        float duration;
        float time;
    };
    // Static because the images are created from a template and have no link to the fixture. The
    // fixture owns the list and sets this pointer for its own lifetime; while it is null, nothing
    // is recorded.
    static inline std::vector<Shown>* shown = nullptr;
    // Left empty so that the base class's per-frame work does not run on a recorded image.
    void OnUpdate() override {}
    // The completion callback is dropped and never called, so nothing that waits for it will
    // happen in these tests.
    void Initialization(engine::Vector3 position, float duration, std::function<void()>, float size,
                        const engine::Sprite* sprite) override {
        if (shown)
            shown->push_back({position, sprite, size, duration, engine::Time::unscaledTime()});
    }
};

using TestInstaller = test_support::LambdaInstaller;

inline const engine::ObjectTemplate kTextPopup{
    "TextPopup", [](engine::SceneObject& root) { root.AddComponent<FloatingImageText>(); }};
// Stands in for the image popup only; text popups use the real FloatingImageText.
inline const engine::ObjectTemplate kImagePopup{
    "ImagePopup", [](engine::SceneObject& root) { root.AddComponent<RecordingImage>(); }};

// A cell: its collider is what the squares' rays find.
inline const engine::ObjectTemplate kCell{
    "Cell", [](engine::SceneObject& root) {
        // The collider keeps the default layer, which is the one a square's layerMask looks for.
        // Moving it to another layer would hide the cell from the squares.
        auto& cell = root.AddComponent<GridCell>();
        auto& look = root.CreateChild("Look");
        cell.spriteRenderer = &look.AddComponent<engine::SpriteRenderer>();
        root.CreateChild("Collider").AddComponent<engine::BoxCollider>();
    }};
// A square: one unit wide, with a collider on the item layer.
inline const engine::ObjectTemplate kSquare{
    "Square", [](engine::SceneObject& root) {
        auto& square = root.AddComponent<ShapeSquare>();
        // The two masks separate the targets: this one finds cells on layer 0, the next one finds
        // other items' squares on kItemLayer and no cells.
        square.layerMask = engine::LayerMask::Of({0});
        square.layerMaskNoGrid = engine::LayerMask::Of({kItemLayer});
        auto& look = root.CreateChild("Look");
        look.AddComponent<engine::SpriteRenderer>();
        root.SetLayer(kItemLayer);
        // Slightly smaller than the one-unit pitch, so neighbours do not touch: a square at 0 ends
        // at 0.45 and the one at 1 begins at 0.55.
        root.AddComponent<engine::BoxCollider>().size = {0.9f, 0.9f, 0.5f};
    }};

// The assets of one test: item types with their levels, elements, shapes, a level with its
// economy, the deck and the run record.
struct Assets {
    // Deques, because records point at each other and into these lists, and emplace_back on a
    // deque leaves existing elements where they are. In a vector, growth would leave those
    // pointers dangling.
    std::deque<ShapeData> shapes;
    std::deque<BagItemTypeData> types;
    std::deque<BagItemData> items;
    std::deque<ElementData> elements;
    std::deque<engine::ObjectTemplate> templates;
    std::deque<Stat> stats;
    // Goes to each draggable, each bag item and the inventory, while Type() gives its types
    // unitUse. A type has this use only if a test sets it.
    BagItemUseData gridUse{"GridUse"};
    BagItemUseData unitUse{"UnitUse"};
    LevelLayout layout;
    LevelSetting level;
    LevelEconomy economy;
    WorldSetting world;
    ItemDatabase deck;
    InventoryData record;
    engine::AudioClip coinClip;
    engine::AudioClip placedClip;
    engine::AudioClip mergedClip;
    engine::Sprite lucky;
    // Build() hands the addresses of these four sprites to the inventory, so the vector must not
    // be resized after loading.
    std::vector<engine::Sprite> levelSprites = std::vector<engine::Sprite>(4);
    std::vector<std::function<void(engine::SceneObject&)>> extraParts;

    const ShapeData* Shape(int rows, int columns) {
        ShapeData& shape = shapes.emplace_back();
        shape.name = "Shape" + std::to_string(rows) + "x" + std::to_string(columns);
        shape.rows = rows;
        shape.columns = columns;
        // Has to follow rows and columns, since the board is made from them; the loops below then
        // index it and fill each square. Shape(1, 2) gives one row of two squares.
        shape.CreateNewBoard();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                shape.board[static_cast<std::size_t>(r)].column[static_cast<std::size_t>(c)] = true;
        return &shape;
    }
    // Each call adds a new element, even for a name already used, so keep the returned pointer
    // rather than asking again by name.
    const ElementData* Element(const std::string& name) {
        ElementData& element = elements.emplace_back();
        element.name = name;
        return &element;
    }
    // A type with items at levels 1..maxLevel, each priced cost × level, resold for resell ×
    // level; `part` adds what the item's object carries besides the board components.
    BagItemTypeData& Type(const std::string& name, int maxLevel, const ShapeData* shape,
                          std::vector<const ElementData*> typeElements = {},
                          std::function<void(engine::SceneObject&)> part = {}) {
        BagItemTypeData& type = types.emplace_back();
        type.name = name;
        type.shapeData = shape;
        type.elements = std::move(typeElements);
        type.itemUse = &unitUse;
        type.isActive = true;
        // With cost 10 and resale 5 per level, level 3 costs 30 and resells for 15. A maxLevel of
        // 0 gives a type without items.
        for (int level = 1; level <= maxLevel; ++level) {
            BagItemData& item = items.emplace_back();
            item.name = name + " " + std::to_string(level);
            item.itemType = &type;
            item.itemLevel = level;
            item.itemPlacementCost = 10 * level;
            item.itemResellValue = 5 * level;
            // Each level needs its own template, because the build function is bound to one item's
            // data.
            engine::ObjectTemplate& prefab = templates.emplace_back();
            prefab.name = item.name;
            const BagItemData* data = &item;
            // The templates keep this pointer, so an Assets object must stay at the same address
            // once Type() has been called.
            Assets* self = this;
            // Captures by value, as the function runs when an item is spawned, long after Type()
            // and its locals are gone. The pointers stay good because the records live in the
            // deques.
            prefab.build = [self, data, part](engine::SceneObject& root) {
                auto& draggable = root.AddComponent<DraggableItem>();
                draggable.gridUseData = &self->gridUse;
                draggable.placedAudioClip = &self->placedClip;
                draggable.mergedAudioClip = &self->mergedClip;
                // The leading :: is needed: inside Assets, plain Shape names the member function
                // above and not the component.
                auto& shape = root.AddComponent<::Shape>();
                shape.squarePrefab = &kSquare;
                // Squares one unit apart, the cells' pitch.
                shape.spacing = 1.0f;
                auto& bag = root.AddComponent<BagDraggableItem>();
                bag.itemData = data;
                bag.gridUse = &self->gridUse;
                // Bag item and shape refer to each other, so both links are set here once both
                // components exist.
                shape.bagItem = &bag;
                bag.shape = &shape;
                // Runs last, so the extra part can find and change the board components already on
                // the object.
                if (part) part(root);
            };
            item.draggableItemPrefab = &prefab;
        }
        return type;
    }
    // Matches the type by address, so two types of the same name stay apart. Gives null for a
    // level the type does not have, such as level 4 of a type made with three.
    const BagItemData* Item(const BagItemTypeData& type, int level) {
        for (const BagItemData& item : items)
            if (item.itemType == &type && item.itemLevel == level) return &item;
        return nullptr;
    }
};

// The battle scene of the board: grid, inventory with its dock and screen, the services they
// call, the board's and the battle's signals, and the real inventory installer.
class InventoryFixture : public ::testing::Test {
protected:
    // Starts from an empty store, so nothing saved by an earlier test is resumed. Derived
    // constructors run after this body, which is why records they save, such as a progression
    // number, are still there when the scene loads.
    InventoryFixture() {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(kSeed);
        app->SetFrameStep(kStep);
        RecordingImage::shown = &images;
        assets.level.name = "Level";
        assets.level.levelEconomy = &assets.economy;
        assets.world.name = "World";
        assets.world.levelSettingList = {&assets.level};
        assets.record.name = "Record";
    }
    ~InventoryFixture() override {
        // The application goes first: its scene holds pointers to the assets, images and services.
        // Members are destroyed in reverse order of declaration, so without this reset those would
        // be gone before `app`.
        app.reset();
        // Cleared only once the scene is down, so that no later image writes to a list that no
        // longer exists.
        RecordingImage::shown = nullptr;
        // Comes after the shutdown, so it also removes whatever the closing scene saved.
        engine::SaveStore::ResetDefault();
    }

    // `columns` × `rows` cells, all usable unless `cells` says otherwise (cellList order).
    void Layout(int columns, int rows, std::vector<CellType> cells = {}) {
        assets.layout.gridWidth = columns;
        assets.layout.gridHeight = rows;
        // An empty list stands for all cells usable: 3 × 3 gives nine EmptyCell entries. A given
        // list is taken as it is, so it has to hold columns × rows entries.
        if (cells.empty())
            cells.assign(static_cast<std::size_t>(columns * rows), CellType::EmptyCell);
        assets.layout.cellList = std::move(cells);
    }

    // Loads the scene, runs its first frames (the grid is built, the start grant paid) and
    // clears the log.
    void Load(std::function<void(InventoryManager&)> configure = {}) {
        // A width of 0 means the test chose no layout. Layout() therefore has to be called before
        // Load().
        if (assets.layout.gridWidth == 0) Layout(3, 3);
        // The function is stored and runs during the load below, so `configure` is captured by
        // value.
        app->scenes().Register("Battle", [this, configure](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                context.installers = {&sackwen};
                context.sceneObject()
                    .AddComponent<TestInstaller>()
                    .install = [this](engine::Context& c) {
                    test_support::SceneServices::Bind(c, haptics, &storage);
                    test_support::SceneServices::BindPopups(c, kTextPopup, kImagePopup);
                    // FromHierarchy takes the instances from the scene, so the components made in
                    // Build() are the ones the installers hand out.
                    c.Bind<GameLoader>().FromHierarchy();
                    c.Bind<TransitionView>().FromHierarchy();
                    c.Bind<TimeManager>().FromHierarchy();
                    c.Bind<AdsManager>().FromHierarchy();
                    c.Bind<RvConfirmationView>().FromHierarchy();
                    c.Bind<GridManager>().FromHierarchy();
                    c.Bind<WaveSpawner>().FromHierarchy();
                    // Build() creates no SkillSelection; a test that needs one adds it to the
                    // scene from `configure`.
                    c.Bind<SkillSelection>().FromHierarchy();
                    c.Bind<Quarnel::GameManager>().FromHierarchy();
                    // Tests fire these signals or listen to them through Bus(), so they are
                    // declared even where the scene has no subscriber, which is marked as allowed.
                    c.DeclareSignal<CombatSignals::OpenInventory>().OptionalSubscriber();
                    c.DeclareSignal<CombatSignals::LevelStarted>().OptionalSubscriber();
                    c.DeclareSignal<CombatSignals::WaveCompleted>().OptionalSubscriber();
                    c.DeclareSignal<CombatSignals::InventoryModificationCompleted>()
                        .OptionalSubscriber();
                    c.DeclareSignal<CombatSignals::StartCoinAnimation>().OptionalSubscriber();
                    c.DeclareSignal<CombatSignals::InGameProgressFound>().OptionalSubscriber();
                    c.DeclareSignal<CombatSignals::OfferRevive>().OptionalSubscriber();
                    c.DeclareSignal<CombatSignals::ActivateReviveStarted>().OptionalSubscriber();
                };
            });
            Build(scene, configure);
        });
        app->scenes().LoadSceneAsync("Battle");
        // The load is asynchronous, so the scene pointers are set only during these frames: four
        // steps of 0.05 s, 0.2 s in all.
        app->StepFrames(4);
        // Start-up messages are dropped, so Problems() shows only what is logged after loading.
        log.Clear();
    }

    // Creates the scene's objects and stores the pointers tests use. The inventory comes last but
    // for the sell cell, as it is switched on only when all else is in place.
    void Build(engine::Scene& scene, const std::function<void(InventoryManager&)>& configure) {
        engine::SceneObject& services = scene.CreateObject("Services");
        services.AddComponent<SoundManager>();
        services.AddComponent<FloatingImageTextSpawner>();
        services.AddComponent<TimeManager>();
        services.AddComponent<AdsManager>();
        services.AddComponent<Quarnel::GameManager>();
        auto& loader = services.AddComponent<GameLoader>();
        loader.worldSettings = {&assets.world};
        // Points the loader at the test's own level, the one whose economy and custom items the
        // tests edit.
        loader.forcedLevelSetting = &assets.level;
        engine::SceneObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        cameraObject.AddComponent<engine::Camera>();
        waveSpawner = &scene.CreateObject("Waves").AddComponent<WaveSpawner>();

        engine::SceneObject& canvas = viewtest::AddRootCanvas(scene);
        UIView& rvView = viewtest::AddPanel(canvas, "RvConfirmation");
        rvConfirmation = &rvView.sceneObject().AddComponent<RvConfirmationView>();
        rvConfirmation->view = &rvView;
        rvButton = &rvView.sceneObject().CreateChild("Watch").AddComponent<RvButton>();
        rvConfirmation->positiveButton = rvButton;
        rvConfirmation->negativeButton = &viewtest::AddButton(rvView.sceneObject(), "Close");
        rvConfirmation->iconImage =
            &rvView.sceneObject().CreateChild("Icon").AddComponent<engine::Image>();
        rvConfirmation->titleText = &viewtest::AddLabel(rvView.sceneObject(), "Title");
        rvConfirmation->messageText = &viewtest::AddLabel(rvView.sceneObject(), "Message");

        UIView& screen = viewtest::AddPanel(canvas, "InventoryScreen");
        view = &screen.sceneObject().AddComponent<InventoryView>();
        view->view = &screen;
        view->refreshButton = &viewtest::AddButton(screen.sceneObject(), "Refresh");
        view->fightButton = &viewtest::AddButton(screen.sceneObject(), "Fight");
        view->refreshText = &viewtest::AddLabel(screen.sceneObject(), "RefreshText");
        view->freeRefreshText = &viewtest::AddLabel(screen.sceneObject(), "FreeText");
        view->silverCoinsText = &viewtest::AddLabel(screen.sceneObject(), "CoinText");
        view->rvImage = &screen.sceneObject().CreateChild("Rv").AddComponent<engine::Image>();
        view->silverCoinsImage =
            &screen.sceneObject().CreateChild("Coin").AddComponent<engine::Image>();
        view->silverCoinsImage->sprite = &coinSprite;
        view->disclaimerImager =
            &screen.sceneObject().CreateChild("Disclaimer").AddComponent<engine::Image>();
        // Separate from rvButton on the confirmation panel: raising OnRewarded on this one asks
        // for the level-two guarantee.
        guarantee = &screen.sceneObject().CreateChild("Guarantee").AddComponent<RvButton>();
        view->guaranteed2Button = guarantee;

        engine::SceneObject& gridObject = scene.CreateObject("Grid");
        grid = &gridObject.AddComponent<GridManager>();
        grid->levelLayout = &assets.layout;
        grid->gridCellPrefab = &kCell;
        // With no gap the cells lie one unit apart, matching the spacing of 1 that Type() gives
        // its shapes. Change one without the other and the squares of larger items no longer line
        // up with cells.
        grid->cellSpacing = 0.0f;

        engine::SceneObject& inventoryObject = scene.CreateObject("Inventory");
        // Kept inactive while its fields are filled, so the inventory does not start up with null
        // references or empty databases.
        inventoryObject.SetActive(false);
        inventory = &inventoryObject.AddComponent<InventoryManager>();
        // An object of its own, so it is active even while the inventory is not, placed below the
        // grid's origin.
        dock = &scene.CreateObject("Dock").transform();
        dock->SetPosition({0.0f, -6.0f, 0.0f});
        inventory->generatedItemsParent = dock;
        inventory->activeItemDatabase = &assets.deck;
        inventory->inventoryData = &assets.record;
        inventory->gridUse = &assets.gridUse;
        inventory->coinBuySellSFX = &assets.coinClip;
        inventory->luckySprite = &assets.lucky;
        for (engine::Sprite& sprite : assets.levelSprites)
            inventory->levelWiseSprite.push_back(&sprite);
        // Stands apart from the grid's layout, so tests reach it through this pointer and not
        // through Cell().
        sellCell = &scene.CreateObject("SellCell").AddComponent<GridCell>();
        sellGroup = &sellCell->sceneObject().AddComponent<engine::CanvasGroup>();
        // The last chance to change the inventory before it starts; the defaults above are already
        // set and can be overridden.
        if (configure) configure(*inventory);
        inventoryObject.SetActive(true);
    }

    engine::Scene* scene() { return app->scenes().activeScene(); }
    // Needs a loaded scene: the cast result is used at once, without a null check.
    engine::SignalBus& Bus() {
        auto* context = dynamic_cast<engine::SceneContext*>(scene()->injector());
        return context->context().signalBus();
    }
    // Time advances in frames of kStep, so Run(0.5f) covers about ten frames.
    void Run(float seconds) { app->Advance(seconds); }

    // The data of the dock's items, in dock list order.
    std::vector<const BagItemData*> DockData() {
        std::vector<const BagItemData*> data;
        // An entry whose item is gone is kept as null, so positions still match the dock list;
        // DockNames() shows it as "(none)".
        for (const auto& item : inventory->DockItems())
            data.push_back(item ? item->ItemData() : nullptr);
        return data;
    }
    std::vector<std::string> DockNames() {
        std::vector<std::string> names;
        for (const BagItemData* data : DockData()) names.push_back(data ? data->name : "(none)");
        return names;
    }
    // Uses the same "(none)" marker as DockNames(), so expected lists read alike for the dock and
    // for tier lists or picks.
    static std::vector<std::string> Names(const std::vector<const BagItemData*>& items) {
        std::vector<std::string> names;
        for (const BagItemData* item : items) names.push_back(item ? item->name : "(none)");
        return names;
    }
    GridCell* Cell(int x, int y) { return grid->GetCellAtGridPosition(x, y); }
    // The item whose data is `data` among the dock's items.
    DraggableItem* DockItem(const BagItemData* data) {
        // Returns the first match, so of two dock items with the same data only the earlier one
        // can be reached this way.
        for (const auto& item : inventory->DockItems())
            if (item && item->ItemData() == data) return item.Get();
        return nullptr;
    }
    std::vector<std::string> Problems() const { return log.Lines(engine::LogLevel::Warning); }

    // Declared before `app`, so the sink exists before the application is created and outlives it.
    engine::CapturingLogSink log;
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    Assets assets;
    // Declared before `haptics`, which receives its address on construction and so must find it
    // already built.
    StorageManager storage;
    HapticManager haptics{&storage};
    SackwenInventoryInstaller sackwen;
    engine::Sprite coinSprite;
    std::vector<RecordingImage::Shown> images;
    // The scene owns the objects behind these pointers. They are null until Build() has run and
    // must not be used once `app` is reset.
    InventoryManager* inventory = nullptr;
    InventoryView* view = nullptr;
    GridManager* grid = nullptr;
    WaveSpawner* waveSpawner = nullptr;
    engine::Transform* dock = nullptr;
    GridCell* sellCell = nullptr;
    engine::CanvasGroup* sellGroup = nullptr;
    RvConfirmationView* rvConfirmation = nullptr;
    RvButton* rvButton = nullptr;
    RvButton* guarantee = nullptr;
};

}  // namespace inventory_test
