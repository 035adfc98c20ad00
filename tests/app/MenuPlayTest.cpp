#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.hpp"
#include "app/Host.hpp"
#include "content/GameContent.hpp"
#include "content/GameScenes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "framework/views/UIView.hpp"
#include "meta/SlotsManager.hpp"
#include "meta/play/PlayView.hpp"

namespace {

// The level at which the bag gains its seventh slot, the autoplayer in the menu: the deck the
// collection keeps has six items. The play tab warns of the empty slot (and the autoplayer
// closes the warning and asks again) until an unlocked item fills it; without the check the
// battle starts at once.
TEST(MenuPlayTest, AnEmptySlotOfTheBagHoldsTheBattleBackUntilItIsFilled) {
    struct Case {
        const char* name;
        bool check;
        bool spareItem;  // an unlocked item out of the deck, for the autoplayer to put in
    };
    for (const Case& c :
         {Case{"nothing to fill it with", true, false},
          Case{"an unlocked item to fill it with", true, true}, Case{"unchecked", false, false}}) {
        SCOPED_TRACE(c.name);
        engine::SaveStore::ResetDefault();
        engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, 4);
        engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, 3);
        engine::Random::Seed(1u);
        engine::CapturingLogSink log;
        auto content = GameContent::Make();
        const BagItemData* spare = nullptr;
        auto app = std::make_unique<engine::Application>();
        app->SetFrameStep(kHostFrameStep);
        InstallGame(*app, *content);
        auto player = std::make_unique<AutoPlayer>(*app);
        app->scenes().LoadSceneAsync(0);

        bool configured = false;
        bool showing = false;
        int warnings = 0;
        std::string scene;
        for (float t = 0.0f; t < 20.0f && scene != scene_names::Battle; t += kHostFrameStep) {
            player->BeforeFrame();
            app->Step(kHostFrameStep);
            engine::Scene* active = app->scenes().activeScene();
            scene = active ? active->name() : "";
            if (scene != scene_names::Menu) continue;
            if (!configured) {
                PlayView* play = active->FindComponent<PlayView>(true);
                ASSERT_NE(play, nullptr);
                EXPECT_TRUE(play->checkSlotCondition) << "as the menu is built";
                play->checkSlotCondition = c.check;
                // The player's second level unlocks an item, as a level-up in the menu does.
                if (c.spareItem) {
                    PlayerResource* wallet = active->FindComponent<PlayerResource>(true);
                    ASSERT_NE(wallet, nullptr);
                    wallet->GainResource(content->playerLevel, 1.0f);
                    for (const BagItemData* item : content->itemDatabase->allItems)
                        if (item && item->itemType && item->itemType->lockedByDefault &&
                            !item->itemType->isLocked)
                            spare = item;
                    ASSERT_NE(spare, nullptr);
                }
                configured = true;
            }
            // The dialog lives with the project, beside the scenes.
            const ConfirmationView* dialog = app->scenes().FindComponent<ConfirmationView>(false);
            const bool now = dialog && dialog->view && !dialog->view->IsHidden() &&
                             dialog->titleText &&
                             dialog->titleText->text == PlayView::kEmptySlotsTitle;
            if (now && !showing) ++warnings;
            showing = now;
        }
        ASSERT_TRUE(configured);
        const auto& deck = content->itemDatabase->activeItems;
        if (c.check) {
            ASSERT_EQ(deck.size(), 7u);
        }
        if (c.check && !c.spareItem) {
            // Closed by the autoplayer each time, and asked again by its next Play.
            EXPECT_GE(warnings, 2);
            EXPECT_EQ(scene, scene_names::Menu);
            SlotsManager* slots = app->scenes().FindComponent<SlotsManager>(false);
            ASSERT_NE(slots, nullptr);
            EXPECT_EQ(slots->MaxSlots(), 7);
            EXPECT_EQ(deck[6], nullptr);
        } else {
            EXPECT_EQ(warnings, 0);
            EXPECT_EQ(scene, scene_names::Battle);
            if (c.check) {
                // The deck keeps the collection's order of types, so the newcomer may sit
                // anywhere in it.
                EXPECT_EQ(std::count(deck.begin(), deck.end(), nullptr), 0);
                EXPECT_EQ(std::count_if(deck.begin(), deck.end(),
                                        [&](const BagItemData* item) {
                                            return item && item->name == spare->name;
                                        }),
                          1);
            }
        }
        player.reset();
        app.reset();
        EXPECT_EQ(log.Lines(engine::LogLevel::Error), std::vector<std::string>{});
    }
    engine::SaveStore::ResetDefault();
}

}  // namespace
