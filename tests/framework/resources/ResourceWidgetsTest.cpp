/*
 * Checks the menu's resource widgets together in one scene: counters, two popups, the reward list,
 * the cost button, stat rows and enemy cards. Amounts flow from the wallet to the counter view and
 * on to its panels, while the all-resources button hands the wallet's contents to the show popup.
 * The gain popup sends icons, held under UIUtils, to the matching counters. Tests click, hide and
 * add resources, then step frames by hand, because destruction, hidden events and animations need
 * frames to take effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/units/UnitData.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/composition/SoundPlayerInstaller.hpp"
#include "framework/resources/DynamicResourceView.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceFillerButton.hpp"
#include "framework/resources/ResourceGainView.hpp"
#include "framework/resources/ResourceListPanel.hpp"
#include "framework/resources/ResourcePanel.hpp"
#include "framework/resources/ResourceShowView.hpp"
#include "framework/resources/RewardsView.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatPanel.hpp"
#include "framework/utilities/UIUtils.hpp"
#include "framework/views/EnemyInfoButton.hpp"
#include "framework/views/UIView.hpp"
#include "tests/framework/WidgetTestSupport.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using widget_test::kResourceButton;
using widget_test::MakeCanvas;
using widget_test::MakeImage;
using widget_test::MakeLabel;
using widget_test::MakeRect;

// The audio source sits on a child, so the player has to be given a reference to it.
const engine::ObjectTemplate kSoundPlayer{
    "SoundPlayer", [](engine::SceneObject& root) {
        auto& source = root.CreateChild("Source").AddComponent<engine::AudioSource>();
        root.AddComponent<SoundPlayer>().source = engine::Ref<engine::AudioSource>(source);
    }};

// A popup panel: its view needs a canvas, a canvas group and a rectangle.
UIView& MakeView(engine::SceneObject& object) {
    object.AddComponent<engine::RectTransform>().SetSizeDelta({600, 800});
    object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::CanvasGroup>();
    return object.AddComponent<UIView>();
}

ResourceListPanel& MakeList(engine::SceneObject& object) {
    auto& list = object.AddComponent<ResourceListPanel>();
    list.resourceButtonPrefab = &kResourceButton;
    list.parent = &MakeRect(object, "Content", {600, 600}).transform();
    return list;
}

ResourcePanel& MakePanel(engine::SceneObject& parent, const std::string& name,
                         const ResourceData* resource) {
    engine::RectTransform& rect = MakeRect(parent, name, {200, 60});
    auto& panel = rect.sceneObject().AddComponent<ResourcePanel>(resource);
    panel.resourceImage = MakeImage(rect.sceneObject(), "Icon", {40, 40});
    panel.resourceText = MakeLabel(rect.sceneObject(), "Amount");
    return panel;
}

// A panel made from this template has no resource yet; CreateResourcePanel supplies it.
const engine::ObjectTemplate kPanel{"ResourcePanel", [](engine::SceneObject& root) {
                                        root.AddComponent<engine::RectTransform>();
                                        auto& panel = root.AddComponent<ResourcePanel>();
                                        panel.resourceImage = MakeImage(root, "Icon", {40, 40});
                                        panel.resourceText = MakeLabel(root, "Amount");
                                    }};

// The menu's widgets: a wallet, the counters with a coin and a gem panel, the two popups, the
// reward list, with the scene's UI services and sounds.
class ResourceWidgetsTest : public widget_test::WidgetFixture {
protected:
    void SetUp() override {
        BootWithTooltips();
        // The template must be set before LoadScene, which runs the installer and so provides the
        // sound player pool that PoolProbe receives.
        sounds.soundPlayerTemplate = &kSoundPlayer;
        LoadScene("Menu", {&sounds, &bindings}, [&](engine::Scene& scene) {
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            MakeCanvas(canvas);
            wallet = &scene.CreateObject("Wallet").AddComponent<PlayerResource>();
            wallet->possibleResources = {&res.coin, &res.gem, &res.shard};
            // The fractions tell cutting from rounding: 999.9 must show as 999, while a rounded
            // value would reach 1000 and turn into 1.0K. The shard is allowed but not held.
            wallet->SetResources({{&res.coin, 12345.9f}, {&res.gem, 999.9f}});
            utils = &canvas.CreateChild("UIUtils").AddComponent<UIUtils>();
            soundManager = &scene.CreateObject("Sound").AddComponent<SoundManager>();
            // The probe is there to receive the pool by injection, which lets the reward test
            // count the sounds in use.
            soundPool = &scene.CreateObject("PoolProbe")
                             .AddComponent<composition_test::Wants<SoundPlayer::Pool>>();

            engine::SceneObject& counters = MakeRect(canvas, "Counters", {1080, 100}).sceneObject();
            counterView = &counters.AddComponent<DynamicResourceView>();
            counterView->resourcePanelPrefab = &kPanel;
            counterView->listRoot = &MakeRect(counters, "List", {800, 100}).transform();
            // These two panels stand under listRoot from the start, and the view picks them up
            // itself: nothing here registers them with it.
            coinPanel = &MakePanel(counterView->listRoot->sceneObject(), "CoinPanel", &res.coin);
            gemPanel = &MakePanel(counterView->listRoot->sceneObject(), "GemPanel", &res.gem);
            engine::SceneObject& all = MakeRect(counters, "All", {60, 60}, {500, 0}).sceneObject();
            counterView->allResourcesButton = widget_test::MakeFeedbackButton(all);

            engine::SceneObject& showObject = canvas.CreateChild("ShowView");
            showView = &showObject.AddComponent<ResourceShowView>();
            showView->view = MakeView(showObject);
            showView->resourceListPanel = MakeList(showObject);

            engine::SceneObject& gainObject = canvas.CreateChild("GainView");
            gainView = &gainObject.AddComponent<ResourceGainView>();
            gainView->view = MakeView(gainObject);
            gainView->resourceListPanel = MakeList(gainObject);

            engine::SceneObject& rewardsObject =
                MakeRect(canvas, "Rewards", {600, 200}).sceneObject();
            rewardsView = &rewardsObject.AddComponent<RewardsView>();
            rewardsView->resourcePanelPrefab = &kResourceButton;
            rewardsView->resourcePanelParent = &rewardsObject.transform();
            rewardsView->resourceAppearClip = &appear;
        });
        ASSERT_NE(soundPool->got, nullptr);
    }

    // A button destroyed since then leaves an empty Ref; it is listed as gone so that the other
    // amounts keep their places.
    static std::vector<std::string> Amounts(const std::vector<engine::Ref<ResourceButton>>& list) {
        std::vector<std::string> out;
        for (const auto& button : list) out.push_back(button ? button->amountText->text : "gone");
        return out;
    }
    // Flying icons are children of the UIUtils object, so its child list tells how many are on
    // their way.
    std::vector<engine::SceneObject*> Icons() const {
        std::vector<engine::SceneObject*> out;
        for (int i = 0; i < utils->transform().childCount(); ++i)
            out.push_back(&utils->transform().GetChild(i)->sceneObject());
        return out;
    }

    // These types are looked up among the scene's objects, so SetUp has to create one of each
    // there.
    widget_test::InlineInstaller bindings{[](engine::Context& context) {
        context.Bind<UIUtils>().FromHierarchy();
        context.Bind<DynamicResourceView>().FromHierarchy();
        context.Bind<PlayerResource>().FromHierarchy();
        context.Bind<ResourceShowView>().FromHierarchy();
    }};
    SoundPlayerInstaller sounds;
    engine::AudioClip appear{"Appear", 1.0f};
    PlayerResource* wallet = nullptr;
    UIUtils* utils = nullptr;
    SoundManager* soundManager = nullptr;
    composition_test::Wants<SoundPlayer::Pool>* soundPool = nullptr;
    DynamicResourceView* counterView = nullptr;
    ResourcePanel* coinPanel = nullptr;
    ResourcePanel* gemPanel = nullptr;
    ResourceShowView* showView = nullptr;
    ResourceGainView* gainView = nullptr;
    RewardsView* rewardsView = nullptr;
};

TEST_F(ResourceWidgetsTest, TheCountersFollowTheWalletWhileEnabled) {
    EXPECT_EQ(counterView->ResourcePanels().size(), 2u);
    // 12345.9 is cut to 12345 and shown in thousands with one decimal; 999 is below the first step
    // and stays plain.
    EXPECT_EQ(coinPanel->resourceText->text, "12.3K");
    EXPECT_EQ(gemPanel->resourceText->text, "999");
    EXPECT_EQ(coinPanel->resourceImage->sprite, &res.coinSprite);
    EXPECT_EQ(coinPanel->ResourceData(), &res.coin);

    wallet->GainResource(&res.coin, 1000.0f);
    EXPECT_EQ(coinPanel->resourceText->text, "13.3K");
    wallet->GainResource(&res.shard, 4.0f);  // no counter: nothing to show it
    EXPECT_EQ(gemPanel->resourceText->text, "999");

    // A panel whose resource is missing from the update keeps its text.
    counterView->OnResourceUpdate({{&res.coin, 5.0f}});
    EXPECT_EQ(coinPanel->resourceText->text, "5");
    EXPECT_EQ(gemPanel->resourceText->text, "999");

    counterView->SetEnabled(false);
    // This gain passes unseen while the view is off; the next one brings the total to 999.9 + 1 +
    // 1 = 1001.9, shown as 1.0K.
    wallet->GainResource(&res.gem, 1.0f);
    EXPECT_EQ(gemPanel->resourceText->text, "999");
    counterView->SetEnabled(true);
    wallet->GainResource(&res.gem, 1.0f);
    EXPECT_EQ(gemPanel->resourceText->text, "1.0K");
}

TEST_F(ResourceWidgetsTest, TheAllResourcesButtonListsTheWalletInItsOrderInWholeAmounts) {
    // The shard was not in the wallet before, so it comes last, and 2.7 shows as 2.
    wallet->GainResource(&res.shard, 2.7f);
    counterView->allResourcesButton->Button()->Click();
    EXPECT_FALSE(showView->view->IsHidden());
    const auto& buttons = showView->resourceListPanel->ResourceButtons();
    EXPECT_EQ(Amounts(buttons), (std::vector<std::string>{"12.3K", "999", "2"}));
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[2]->resourceImage->sprite, &res.shardSprite);
    EXPECT_EQ(buttons[2]->tooltipViewer->header, "Shard");
    EXPECT_EQ(buttons[2]->tooltipViewer->description, "Pieces of an item");

    // Each show builds the list anew.
    engine::Ref<ResourceButton> first = buttons[0];
    showView->Show({{&res.gem, 3}});
    EXPECT_EQ(Amounts(showView->resourceListPanel->ResourceButtons()),
              std::vector<std::string>{"3"});
    // Destruction completes with a frame; after it the Ref to the old button reads as empty.
    app.Step(widget_test::kStep);
    EXPECT_FALSE(first);

    // Disabled, the counters stop answering the button.
    counterView->SetEnabled(false);
    // A click that got through would bring back the three wallet amounts, so the lone 3 shows that
    // none did.
    counterView->allResourcesButton->Button()->Click();
    EXPECT_EQ(Amounts(showView->resourceListPanel->ResourceButtons()),
              std::vector<std::string>{"3"});
}

TEST_F(ResourceWidgetsTest, FlyingIconsLandOnTheirCounterOrElseOnTheAllResourcesButton) {
    // The target is the icon inside the panel, not the panel's own rectangle.
    EXPECT_EQ(counterView->GetResourceTransform(&res.coin), &coinPanel->resourceImage->transform());
    EXPECT_EQ(counterView->GetResourceTransform(&res.shard),
              &counterView->allResourcesButton->transform());

    // Once a panel exists for the shard, it replaces the button as the target and takes part in
    // later wallet updates. It starts at 0 because the wallet holds no shards yet.
    ResourcePanel* shard = counterView->CreateResourcePanel(&res.shard);
    ASSERT_NE(shard, nullptr);
    EXPECT_EQ(shard->transform().parent(), counterView->listRoot.Get());
    EXPECT_EQ(shard->resourceText->text, "0");
    EXPECT_EQ(shard->resourceImage->sprite, &res.shardSprite);
    EXPECT_EQ(counterView->GetResourceTransform(&res.shard), shard->Pivot());
    wallet->GainResource(&res.shard, 42.0f);
    EXPECT_EQ(shard->resourceText->text, "42");

    // A missing button must not disturb resources that have a panel; with neither a resource nor a
    // button, the answer is null.
    counterView->allResourcesButton = nullptr;
    EXPECT_EQ(counterView->GetResourceTransform(&res.gem), gemPanel->Pivot());
    EXPECT_EQ(counterView->GetResourceTransform(nullptr), nullptr);
}

TEST_F(ResourceWidgetsTest, ClosingTheGainPopupSendsOneIconPerRewardToItsCounterOnce) {
    // The popup has to be open first: icons start from the change to hidden, not from Show.
    gainView->Show({{&res.coin, 300}, {&res.gem, 2}});
    EXPECT_FALSE(gainView->view->IsHidden());
    EXPECT_EQ(Amounts(gainView->resourceListPanel->ResourceButtons()),
              (std::vector<std::string>{"300", "2"}));
    app.Step(widget_test::kStep);
    EXPECT_TRUE(Icons().empty());

    gainView->view->Hide();
    app.Step(widget_test::kStep);  // the hidden event
    const std::vector<engine::SceneObject*> icons = Icons();
    // One icon for each reward whatever its amount: 300 coins also send a single icon.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->GetComponent<engine::Image>()->sprite, &res.coinSprite);
    EXPECT_EQ(icons[1]->GetComponent<engine::Image>()->sprite, &res.gemSprite);
    for (engine::SceneObject* icon : icons)
        EXPECT_EQ(icon->transform().position(), gainView->transform().position());

    // Each counter's icon gets the landing punch.
    float coinPeak = 1.0f;
    float gemPeak = 1.0f;
    // A punch is brief, so the peak is tracked frame by frame over 32 x 0.0625 = 2 s; one reading
    // at the end could miss it.
    for (int frame = 0; frame < 32; ++frame) {
        app.Step(widget_test::kStep);
        coinPeak = std::max(coinPeak, coinPanel->Pivot()->localScale().x);
        gemPeak = std::max(gemPeak, gemPanel->Pivot()->localScale().x);
    }
    EXPECT_GT(coinPeak, 1.0f);
    EXPECT_GT(gemPeak, 1.0f);
    EXPECT_TRUE(Icons().empty());
    EXPECT_TRUE(Problems().empty());

    // Hiding the closed popup again sends nothing.
    gainView->view->Hide();
    app.Step(widget_test::kStep);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(ResourceWidgetsTest, TheRewardListPopsItsEntriesInAndCallsBackAfterItsLastStep) {
    int done = 0;
    // The times checked below fit half a second per reward and another half at the end: three
    // rewards call back at 3 x 0.5 + 0.5 = 2 s, an empty list at 0.5 s.
    rewardsView->AddRewards({{&res.coin, 100}, {&res.gem, 2500}, {&res.shard, 3}}, [&] { ++done; });
    EXPECT_EQ(soundPool->got->numActive(), 3);  // all three sounds at once
    const auto& buttons = rewardsView->ResourceButtons();
    EXPECT_EQ(Amounts(buttons), (std::vector<std::string>{"100", "2.5K", "3"}));
    for (const auto& button : buttons) EXPECT_EQ(button->transform().localScale(), Vector3::zero());

    app.Advance(0.5f);
    EXPECT_EQ(buttons[0]->transform().localScale(), Vector3::one());
    // The entries are staggered: when the first has reached full size, the second is part way and
    // the third behind it.
    const float second = buttons[1]->transform().localScale().x;
    const float third = buttons[2]->transform().localScale().x;
    EXPECT_LT(second, 1.0f);
    EXPECT_LT(third, second);
    app.Advance(1.0f);
    EXPECT_EQ(buttons[2]->transform().localScale(), Vector3::one());
    EXPECT_EQ(done, 0);

    // On unscaled time: a paused game does not hold it back.
    engine::Time::SetTimeScale(0.0f);
    // With this, 0.5 + 1.0 + 0.4375 = 1.9375 s have passed, one frame of 0.0625 s short of the
    // callback.
    app.Advance(0.4375f);
    EXPECT_EQ(done, 0);
    app.Step(widget_test::kStep);  // 2 s
    EXPECT_EQ(done, 1);
    engine::Time::SetTimeScale(1.0f);

    rewardsView->AddRewards({}, [&] { ++done; });
    app.Advance(0.4375f);
    EXPECT_EQ(done, 1);
    app.Step(widget_test::kStep);
    EXPECT_EQ(done, 2);
}

TEST_F(ResourceWidgetsTest, AFillerButtonShowsHeldOverNeededWithItsFillClamped) {
    engine::SceneObject& object = MakeRect(*tooltips.canvas, "Cost", {200, 60}).sceneObject();
    auto& filler = object.AddComponent<ResourceFillerButton>();
    filler.resourceButton =
        engine::Spawn(kResourceButton, &object.transform())->GetComponent<ResourceButton>();
    filler.resourceAmountText = MakeLabel(object, "Held");
    filler.fillImage = MakeImage(object, "Fill", {200, 10});
    // Neither fill expected below is 0.5, so both checks fail if Init leaves the fill alone.
    filler.fillImage->fillAmount = 0.5f;

    // The arguments are needed, then held, while the text puts held first. 4 of 10 fills 0.4, and
    // the inner button shows the needed amount.
    filler.Init(&res.coin, 10, 4);
    EXPECT_EQ(filler.resourceAmountText->text, "4/10");
    EXPECT_EQ(filler.fillImage->fillAmount, 0.4f);
    EXPECT_EQ(filler.resourceButton->amountText->text, "10");
    filler.Init(&res.coin, 0, 0);
    EXPECT_EQ(filler.resourceAmountText->text, "0/0");
    EXPECT_EQ(filler.fillImage->fillAmount, 1.0f);

    struct Case {
        int amount;
        int available;
        float fill;
    };
    // More held than needed stops at 1, and a negative holding at 0. When the needed amount is
    // zero or less there is no useful ratio: the bar is then full for 0 or more held (7 of 0, 0 of
    // -5) and empty below that (-1 of 0).
    const Case cases[] = {{10, 15, 1.0f}, {10, -3, 0.0f}, {4, 1, 0.25f},
                          {0, 7, 1.0f},   {0, -1, 0.0f},  {-5, 0, 1.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(ResourceFillerButton::FillOf(c.amount, c.available), c.fill)
            << c.available << "/" << c.amount;
}

TEST_F(ResourceWidgetsTest, AResourceButtonOpensItsTooltipBeforeItsOwnHandlerOnEveryInit) {
    engine::SceneObject* object = engine::Spawn(kResourceButton, &tooltips.canvas->transform());
    ResourceButton& button = *object->GetComponent<ResourceButton>();
    std::vector<std::string> heard;
    // The handler writes down the title the tooltip has at that moment, so Gem in the list proves
    // the tooltip was filled before the handler ran.
    button.Init(&res.gem, 999999, [&] { heard.push_back(tooltips.text->titleText->text); });
    // 999999 lies below a million, so it stays in thousands, and 999.999 rounds to 1000.0.
    EXPECT_EQ(button.amountText->text, "1000.0K");
    EXPECT_EQ(button.resourceFrame->sprite, &res.rareBack);
    button.button->Click();
    EXPECT_EQ(heard, std::vector<std::string>{"Gem"});
    EXPECT_EQ(tooltips.text->descriptionText->text, "Rare and shiny");

    // A second Init adds a second listener.
    button.Init(&res.coin, 7, [&] { heard.push_back("second"); });
    // Both handlers run: the first now reads Coin, as the tooltip already shows the new resource,
    // and then the second adds its own word. Calling Init again on a button therefore repeats the
    // earlier handlers too.
    button.button->Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"Gem", "Coin", "second"}));
}

TEST_F(ResourceWidgetsTest, ResourceButtonAmountsAbbreviateLikeTheCounters) {
    // The rows match float arithmetic. 1.55 is stored a little low and so rounds to 1.5, and
    // 999999999 becomes 1000000000 and reaches billions, while 999999 is held exactly and stays in
    // thousands. In double the texts would be 1.6K and 1000.0M. The negative row is not shortened.
    const std::pair<int, const char*> cases[] = {
        {-5000, "-5000"},    {999, "999"},      {1000, "1.0K"},      {1550, "1.5K"},
        {999999, "1000.0K"}, {2500000, "2.5M"}, {999999999, "1.0B"}, {2147483647, "2.1B"}};
    for (const auto& [num, text] : cases) EXPECT_EQ(ResourceButton::MakeKmb(num), text) << num;
}

// The object's name matters: the error for a missing stat quotes 'Row'.
const engine::ObjectTemplate kStatRow{"Row", [](engine::SceneObject& root) {
                                          root.AddComponent<engine::RectTransform>();
                                          auto& panel = root.AddComponent<StatPanel>();
                                          panel.icon = MakeImage(root, "Icon", {30, 30});
                                          panel.labelText = MakeLabel(root, "Label");
                                          panel.valueText = MakeLabel(root, "Value");
                                          panel.valueAddedText = MakeLabel(root, "Added");
                                      }};

TEST_F(ResourceWidgetsTest, AStatRowShowsItsValueWithOneDecimalAndItsIncreaseWhole) {
    StatPanel& panel =
        *engine::Spawn(kStatRow, &tooltips.canvas->transform())->GetComponent<StatPanel>();
    engine::SceneObject& row = panel.sceneObject();
    engine::TextLabel& added = *panel.valueAddedText;
    EXPECT_FALSE(added.sceneObject().active());  // hidden when created

    engine::Sprite damage{"Damage"};
    Stat stat;
    stat.statPreview = &damage;
    stat.shortLabel = "Damage";
    stat.currentValue = 3.0f;
    // Switched off first, so that the active check below shows that ShowStat turns the row on.
    row.SetActive(false);
    panel.ShowStat(&stat);
    EXPECT_TRUE(row.active());
    EXPECT_EQ(panel.icon->sprite, &damage);
    EXPECT_EQ(panel.labelText->text, "Damage");
    EXPECT_EQ(panel.valueText->text, "3.0");

    // Halves go away from zero: 2.25 gives 2.3 and -1.25 gives -1.3, where rounding ties to even
    // would give 2.2 and -1.2.
    const std::pair<float, const char*> oneDecimal[] = {
        {2.25f, "2.3"}, {0.05f, "0.1"}, {-1.25f, "-1.3"}, {12.5f, "12.5"}};
    for (const auto& [value, text] : oneDecimal) {
        panel.ShowStat(&damage, "Range", value);
        EXPECT_EQ(panel.valueText->text, text) << value;
    }
    panel.ShowStat(&damage, "Target", "Closest");
    EXPECT_EQ(panel.valueText->text, "Closest");

    panel.ShowAddedStat(2.6f);
    EXPECT_TRUE(added.sceneObject().active());
    EXPECT_EQ(added.text, "+3");
    // 2.5 is the tie: it goes up to 3, where rounding to even would give 2.
    panel.ShowAddedStat(2.5f);
    EXPECT_EQ(added.text, "+3");
    panel.HideAddedStat();
    EXPECT_FALSE(added.sceneObject().active());

    // A missing stat logs one error and leaves the value as it was, so it still reads Closest. The
    // cast gives the null the pointer type of that overload.
    panel.ShowStat(static_cast<const Stat*>(nullptr));
    EXPECT_EQ(panel.valueText->text, "Closest");
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              std::vector<std::string>{"StatPanel::ShowStat on 'Row' without a stat."});
}

TEST_F(ResourceWidgetsTest, AnEnemyCardShowsItsUnitAndOpensItsDescriptionWhileClickable) {
    // The card's button feedback is left empty: it is found on the card's own object.
    const engine::ObjectTemplate cardTemplate{
        "Card", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            // The feedback goes on before EnemyInfoButton, so it is there when the card looks for
            // one on its own object.
            widget_test::MakeFeedbackButton(root);
            auto& enemy = root.AddComponent<EnemyInfoButton>();
            enemy.tooltipViewer = root.AddComponent<TooltipViewer>();
            enemy.icon = MakeImage(root, "Icon", {80, 80});
            enemy.nameText = MakeLabel(root, "Name");
        }};
    EnemyInfoButton& enemy = *engine::Spawn(cardTemplate, &tooltips.canvas->transform())
                                  ->GetComponent<EnemyInfoButton>();
    ASSERT_NE(enemy.buttonFeedback.Get(), nullptr);  // taken from its own object
    EXPECT_TRUE(enemy.OpenDetailsOnClick());

    // A card without a unit is allowed and shows an empty name.
    enemy.SetItemData(nullptr);
    EXPECT_EQ(enemy.nameText->text, "");

    engine::Sprite goblinIcon{"Goblin"};
    UnitData goblin;
    // The two names differ in case to show which one is used: the card and its tooltip take
    // unitName.
    goblin.name = "goblin";
    goblin.unitName = "Goblin";
    goblin.unitDescription = "Small and quick";
    goblin.unitIcon = &goblinIcon;
    enemy.SetItemData(&goblin);
    EXPECT_EQ(enemy.Icon()->sprite, &goblinIcon);
    EXPECT_EQ(enemy.nameText->text, "Goblin");
    EXPECT_EQ(enemy.tooltipViewer->header, "Goblin");
    EXPECT_EQ(enemy.tooltipViewer->description, "Small and quick");

    enemy.buttonFeedback->Button()->Click();
    EXPECT_EQ(tooltips.text->titleText->text, "Goblin");
    EXPECT_EQ(tooltips.text->descriptionText->text, "Small and quick");
    // Time for the tooltip to finish opening, and after HideToolTip to finish closing; otherwise
    // the TipHidden checks that follow could see this click instead of the later ones.
    app.Advance(0.5f);
    tooltips.text->tooltip->HideToolTip();
    app.Advance(0.5f);

    // Locked, a press gives only the locked feedback.
    enemy.buttonFeedback->SetClickable(false);
    enemy.buttonFeedback->Button()->Click();
    app.Advance(0.5f);
    EXPECT_TRUE(tooltips.text->tooltip->TipHidden());
    // Disabled, the card stops listening.
    enemy.buttonFeedback->SetClickable(true);
    // The button is clickable again by now, so disabling the card is what has to stop the press.
    enemy.SetEnabled(false);
    enemy.buttonFeedback->Button()->Click();
    app.Advance(0.5f);
    EXPECT_TRUE(tooltips.text->tooltip->TipHidden());
}

}  // namespace
