/*
 * Checks how stored resources show up as piles of preview objects, first in a single pile tied to
 * a storage, then in a pile spread over columns and driven directly. The fixture puts both on one
 * character, and gains and losses on the storage are compared with two lists: the storage's
 * entries and the pile's previews. The lists can differ in length, because the pile has a cap and
 * because clearing it takes several frames. The column test uses no storage; it pushes objects and
 * pops them by index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "kit/flights/MoveStaticBase.hpp"
#include "kit/stacks/LinearStackModule.hpp"
#include "kit/stacks/MultiStackModule.hpp"
#include "kit/stacks/PlayerStorageStack.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

// The builder adds nothing, so wood and stone previews look alike and the tests tell them apart by
// address.
const engine::ObjectTemplate kPreview{"Preview", [](engine::SceneObject&) {}};

class StacksTest : public kit_test::KitFixture {
protected:
    StacksTest() {
        wood.name = "Wood";
        wood.unitPreviewObject = &kPreview;
        stone.name = "Stone";
        stone.unitPreviewObject = &kPreview;
        out.duration = 0.1f;
    }
    // Replaces the scene and points pile and storage at the new objects, so a test may call it
    // once per case; pointers from an earlier call must not be used again.
    void Build(int maxStack) {
        LoadKit([&](engine::Scene& s) {
            engine::SceneObject& character = s.CreateObject("Character");
            character.transform().SetPosition({1, 0, 0});
            engine::SceneObject& back = character.CreateChild("Back");
            back.transform().SetPosition({1, 1, -0.5f});
            pile = &back.AddComponent<LinearStackModule>();
            pile->stackRoot = &back.transform();
            pile->maxStack = maxStack;
            storage = &character.CreateChild("Storage").AddComponent<PlayerStorageStack>();
            storage->possibleResources = {&wood, &stone};
            storage->stackables = {&wood, &stone};
            storage->fromStorageSeries = &out;
            storage->fromStorageParallel = &out;
        });
    }
    int Previews() const { return static_cast<int>(pile->resourcePreviews.size()); }

    ResourceData wood;
    ResourceData stone;
    MoveStaticBase out;
    LinearStackModule* pile = nullptr;
    PlayerStorageStack* storage = nullptr;
};

TEST_F(StacksTest, GainsPushWholeUnitsUpToTheCap) {
    struct Case {
        float gain;
        int maxStack;
        int previews;
        int entries;
    };
    // Columns are gain, cap, previews, entries. A gain of 0.5 adds nothing while 2.5 adds three
    // units, so this is neither plain rounding up nor rounding down. With a cap of 2, a gain of 5
    // shows two previews but still lists five entries: the cap limits only what is seen.
    const Case cases[] = {{3, 100, 3, 3}, {0.5f, 100, 0, 0}, {2.5f, 100, 3, 3}, {5, 2, 2, 5}};
    for (const Case& c : cases) {
        Build(c.maxStack);
        storage->GainResource(&wood, c.gain);
        EXPECT_EQ(Previews(), c.previews) << c.gain;
        EXPECT_EQ(static_cast<int>(storage->resourceDatas.size()), c.entries) << c.gain;
        for (int i = 0; i < Previews(); ++i) {
            const engine::Vector3 at =
                pile->resourcePreviews[static_cast<std::size_t>(i)]->transform().position();
            EXPECT_NEAR(at.y, 1.0f + 0.2f * static_cast<float>(i), 1e-5f);
        }
        // Build never hands the pile to the storage, so the storage has to find the module on its
        // sibling object.
        EXPECT_EQ(storage->StackModule(), pile);
    }
}

TEST_F(StacksTest, SendLeavesFromTheTopPreviewAndRemovesTheSentEntry) {
    Build(100);
    storage->GainResource(&wood, 1);
    storage->GainResource(&stone, 1);
    engine::SceneObject* top = pile->resourcePreviews.back();
    const engine::Vector3 topAt = top->transform().position();
    // The stone came last and owns the top place, yet sending wood starts from there. The pile
    // gives up its top preview while the list drops the wood entry, wherever that entry stands.
    EXPECT_EQ(storage->Pop(&wood), topAt);
    EXPECT_EQ(storage->resourceDatas, std::vector<const ResourceData*>{&stone});
    EXPECT_EQ(Previews(), 1);
    EXPECT_NE(pile->resourcePreviews.front(), top);
    // Flights in aim at the next free place.
    EXPECT_EQ(storage->GetReceiveOffset(),
              pile->GetOpenPosition() - storage->transform().position());
}

TEST_F(StacksTest, RunningOutEmptiesThePileOneAFrameKeepingLaterGains) {
    Build(100);
    storage->GainResource(&wood, 3);
    storage->ReduceResourceBy(&wood, 3);
    EXPECT_TRUE(storage->resourceDatas.empty());
    EXPECT_EQ(Previews(), 2);  // the first goes at once
    // Gained while the clear runs: these previews stay with their units.
    storage->GainResource(&wood, 2);
    // Two old previews plus two new ones make four. The clear still owes two and takes one a
    // frame, so five frames are more than enough, and it must stop at its count instead of
    // emptying the pile.
    Steps(5);
    EXPECT_EQ(Previews(), 2);
    EXPECT_EQ(storage->resourceDatas.size(), 2u);
}

TEST_F(StacksTest, MultiStackFillsRowsAcrossColumnsAndRelaysOnPop) {
    LoadKit({});
    engine::SceneObject& root = scene().CreateObject("Columns");
    auto& multi = root.AddComponent<MultiStackModule>();
    for (int c = 0; c < 3; ++c) {
        engine::SceneObject& column = root.CreateChild("Column");
        column.transform().SetLocalPosition({static_cast<float>(c), 0, 0});
        multi.stackRoots.push_back(&column.transform());
    }
    std::vector<engine::SceneObject*> previews;
    for (int i = 0; i < 7; ++i) {
        previews.push_back(&scene().CreateObject("P"));
        multi.Push(*previews.back());
    }
    // The height is 0.2 times the row, which is i / 3 in whole numbers: the seventh object, i = 6,
    // starts the third row at 0.4.
    const float heights[] = {0, 0, 0, 0.2f, 0.2f, 0.2f, 0.4f};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(previews[static_cast<std::size_t>(i)]->transform().localPosition().y,
                    heights[i], 1e-5f)
            << i;
        EXPECT_EQ(previews[static_cast<std::size_t>(i)]->transform().parent(),
                  multi.stackRoots[static_cast<std::size_t>(i % 3)]);
    }
    // The next index is 7, so row 2 and column 1. The root stands at the origin with columns one
    // unit apart, so x is the column number.
    EXPECT_NEAR(multi.GetOpenPosition().y, 0.4f, 1e-5f);
    EXPECT_NEAR(multi.GetOpenPosition().x, 1.0f, 1e-5f);
    EXPECT_EQ(multi.Pop(0), previews[0]);
    // The rest moved down one place each: the old second now stands in column 0.
    EXPECT_EQ(previews[1]->transform().parent(), multi.stackRoots[0]);
    // Now at index 5: row 1 gives 0.2, column 2 the last root.
    EXPECT_NEAR(previews[6]->transform().localPosition().y, 0.2f, 1e-5f);
    EXPECT_EQ(previews[6]->transform().parent(), multi.stackRoots[2]);
    EXPECT_TRUE(multi.CanPush());
    // Six objects remain, at indexes 0 to 5.
    EXPECT_FALSE(multi.CanPop(6));
}

}  // namespace
