/*
 * Checks a collection of items whose locked and achieved states are shown as shaded pictures and
 * saved as a list. Opening the scene makes one holder per item from a template, and the saver next
 * to the controller then either restores the stored list or writes the defaults if there is none.
 * Unlocking or achieving through a holder changes the item, its picture and, a little later, the
 * record. The items belong to the fixture and not to the scene, so their state survives a reload,
 * as the restore test makes use of.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "kit/items/ItemData.hpp"
#include "kit/items/ItemEntity.hpp"
#include "kit/items/ItemHolder.hpp"
#include "kit/items/ItemHolderController.hpp"
#include "kit/items/ItemsEntitySaver.hpp"
#include "tests/kit/DemoSceneSupport.hpp"

namespace {

using demo_test::DemoFixture;

// Stands in for the cell prefab. The image has to be assigned here, because the tests read the
// shading from it.
const engine::ObjectTemplate kCell{
    "Cell", [](engine::SceneObject& root) {
        auto& holder = root.AddComponent<ItemHolder>();
        holder.previewImage = &root.CreateChild("Preview").AddComponent<engine::Image>();
    }};

constexpr const char* kKey = "Collection";

// Three items (a mill, a well, a tower); the mill starts unlocked and achieved. A collection
// with its saver under "Collection", rebuilt on every reload.
class ItemCollectionTest : public DemoFixture {
protected:
    ItemCollectionTest() {
        const char* names[] = {"Mill", "Well", "Tower"};
        for (int i = 0; i < 3; ++i) {
            items[i].name = names[i];
            // Runs after the name is set, because the saved records are found by identifiers that
            // equal these names.
            items[i].OnValidate();
            items[i].preview = &sprites[i];
            // Live state left over from an earlier scene, which a load or the defaults replace.
            items[i].locked = false;
            items[i].achieved = true;
        }
        // The well and the tower keep the usual start, locked and not achieved, so the defaults
        // contain both kinds of item.
        items[0].lockedFromStart = false;
        items[0].achievedFromStart = true;
    }
    // May be called repeatedly within a test; each call loads a new scene and replaces the
    // controller pointer. The object stays inactive until the list, the template and the key are
    // set, so the components find them on activation.
    void Open(std::vector<ItemData*> list) {
        LoadDemo([this, list](engine::Scene& s) {
            engine::SceneObject& object = s.CreateObject("Collection");
            object.SetActive(false);
            controller = &object.AddComponent<ItemHolderController>();
            controller->itemDatas = list;
            controller->itemHolderPrefab = &kCell;
            object.AddComponent<ItemsEntitySaver>().key = kKey;
            object.SetActive(true);
        });
        Steps(1);
    }
    ItemHolder& Holder(int i) { return *controller->ItemHolders()[static_cast<std::size_t>(i)]; }
    engine::Color Shade(int i) { return Holder(i).previewImage->color; }
    // Dereferences the result unchecked, so a record must have been written under the key before
    // this is called.
    std::vector<ItemEntity> Saved() { return *store().LoadRecord<std::vector<ItemEntity>>(kKey); }

    engine::Sprite sprites[3];
    ItemData items[3];
    ItemHolderController* controller = nullptr;
};

TEST_F(ItemCollectionTest, AFirstRunWritesTheDefaultsAndShadesLockedAndUnachievedItems) {
    Open({&items[0], &items[1], &items[2]});
    ASSERT_EQ(controller->ItemHolders().size(), 3u);
    EXPECT_EQ(Saved(), (std::vector<ItemEntity>{
                           {"Mill", false, true}, {"Well", true, false}, {"Tower", true, false}}));
    // The fixture left this item unlocked and achieved; with nothing saved, opening the scene has
    // to put the start values back.
    EXPECT_TRUE(items[1].locked);
    EXPECT_FALSE(items[1].achieved);
    EXPECT_EQ(Holder(0).previewImage->sprite, &sprites[0]);
    EXPECT_EQ(Shade(0), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    // The two states use separate channels: locked makes the colour black, and not achieved lowers
    // the opacity to 0.75. Unlocking and achieving can therefore be checked one at a time.
    EXPECT_EQ(Shade(1), (engine::Color{0.0f, 0.0f, 0.0f, 0.75f}));

    // Unlocking turns the item white, still faded, and saves (after the write throttle).
    Holder(1).Unlock();
    EXPECT_EQ(Shade(1), (engine::Color{1.0f, 1.0f, 1.0f, 0.75f}));
    Seconds(1.0f);
    EXPECT_EQ(Saved()[1], (ItemEntity{"Well", false, false}));
    Holder(1).Achieve();
    EXPECT_EQ(Shade(1), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    Seconds(1.0f);
    EXPECT_EQ(Saved()[1], (ItemEntity{"Well", false, true}));
}

TEST_F(ItemCollectionTest, SavedListsRestoreByIdWhateverTheirLengthAndOrder) {
    struct Case {
        const char* what;
        std::vector<ItemEntity> saved;
        // locked, achieved of Mill, Well, Tower after the load
        bool state[3][2];
    };
    const Case cases[] = {
        {"shorter: the tower keeps its new-game state",
         {{"Mill", false, true}, {"Well", false, false}},
         {{false, true}, {false, false}, {true, false}}},
        {"longer: a record without an item is ignored",
         {{"Mill", true, false},
          {"Well", false, true},
          {"Tower", false, false},
          {"Gate", false, true}},
         {{true, false}, {false, true}, {false, false}}},
        {"reordered",
         {{"Tower", false, true}, {"Mill", true, true}, {"Well", false, false}},
         {{true, true}, {false, false}, {false, true}}},
    };
    for (const Case& c : cases) {
        // Stored before the scene opens, since the saver reads the list while loading.
        store().SaveRecord(kKey, c.saved);
        // Puts every item in the opposite of the usual start state, and undoes the previous case.
        // A tower without a record must then come out locked and not achieved, which it can't have
        // kept by accident.
        for (ItemData& item : items) item.locked = false, item.achieved = true;
        Open({&items[0], &items[1], &items[2]});
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(items[i].locked, c.state[i][0]) << c.what << " " << items[i].name;
            EXPECT_EQ(items[i].achieved, c.state[i][1]) << c.what << " " << items[i].name;
        }
        // Confirms that the picture was redrawn from the loaded state, with red as a sample of
        // black or white.
        EXPECT_EQ(Holder(2).previewImage->color.r, items[2].locked ? 0.0f : 1.0f) << c.what;
    }
}

TEST_F(ItemCollectionTest, TheListTheHoldersWereMadeFromGivesTheSaveOrder) {
    // Leaves out the well and puts the tower first. Holders and saved records both follow this
    // list, and asking for the holder of an item outside it gives null.
    Open({&items[2], &items[0]});
    ASSERT_EQ(controller->ItemHolders().size(), 2u);
    EXPECT_EQ(Holder(0).Item(), &items[2]);
    EXPECT_EQ(controller->HolderOf("Mill"), &Holder(1));
    EXPECT_EQ(controller->HolderOf("Well"), nullptr);
    const std::vector<ItemEntity> saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].id, "Tower");
    EXPECT_EQ(saved[1].id, "Mill");
}

}  // namespace
