/*
 * Exercises engine::CopyObject on two kinds of source. An object put together by hand is
 * duplicated with its components, children and settings, while one made by engine::Spawn is built
 * afresh from its ObjectTemplate and placed where the source stands. The tests lay out a small
 * canvas tree, copy a part of it and compare the two, including which references are redirected
 * and what is left behind. The last one ends with a source that has already been destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ObjectCopy.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tests/engine/ui/UITestSupport.hpp"

namespace {

class ObjectCopyTest : public ui_test::UITest {};

TEST_F(ObjectCopyTest, ALiveButtonIsCopiedWithItsChildrenAndSettingsButNoHandlers) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& face =
        MakeImage(canvas.sceneObject(), "Fight", {120.0f, -300.0f}, {360.0f, 130.0f});
    face.color = {0.5f, 0.25f, 1.0f, 0.75f};
    face.fillAmount = 0.4f;
    engine::SceneObject& object = face.sceneObject();
    object.SetTag("Board");
    auto& button = object.AddComponent<engine::Button>();
    button.interactable = false;
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.3f;
    group.blocksRaycasts = false;
    engine::RectTransform& labelRect = MakeRect(object, "Label", {0.0f, 10.0f}, {200.0f, 50.0f});
    auto& label = labelRect.sceneObject().AddComponent<engine::TextLabel>();
    label.text = "<b>FIGHT</b>";
    label.fontSize = 48.0f;
    label.raycastTarget = false;
    engine::RectTransform& hidden = MakeRect(object, "Hidden", {}, {10.0f, 10.0f});
    hidden.sceneObject().SetActive(false);
    int clicks = 0;
    // The handler writes to a local counter, so a copy that carried it over would show up as a
    // non-zero count at the end.
    button.OnClick.Add([&clicks] { ++clicks; });
    app.Step(0.1f);

    // Under the original itself: its own children are copied, not the copy.
    engine::SceneObject* copy = engine::CopyObject(object, &object.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Fight");
    EXPECT_EQ(copy->tag(), "Board");
    EXPECT_EQ(copy->transform().parent(), &object.transform());
    // Label and Hidden are the two children; the original then has three, because the copy was
    // parented under it. Gathering the children after attaching would pick up the copy as well.
    ASSERT_EQ(copy->transform().childCount(), 2);
    EXPECT_EQ(object.transform().childCount(), 3);
    EXPECT_FLOAT_EQ(copy->transform().position().x, object.transform().position().x);
    EXPECT_FLOAT_EQ(copy->transform().position().y, object.transform().position().y);

    auto* image = copy->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->color.b, 1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
    EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->sizeDelta().x, 360.0f);
    auto* copiedGroup = copy->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(copiedGroup, nullptr);
    EXPECT_FLOAT_EQ(copiedGroup->alpha, 0.3f);
    EXPECT_FALSE(copiedGroup->blocksRaycasts);
    auto* copiedButton = copy->GetComponent<engine::Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_FALSE(copiedButton->interactable);
    // Children are read by index, which relies on the copy keeping their order: Label first,
    // Hidden second.
    const engine::SceneObject& copiedLabel = copy->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(copiedLabel.GetComponent<engine::TextLabel>()->text, "<b>FIGHT</b>");
    EXPECT_FLOAT_EQ(copiedLabel.GetComponent<engine::TextLabel>()->fontSize, 48.0f);
    EXPECT_FALSE(copiedLabel.GetComponent<engine::TextLabel>()->raycastTarget);
    EXPECT_FALSE(copy->transform().GetChild(1)->sceneObject().active());
    EXPECT_TRUE(copy->activeInHierarchy());

    // The copy's click event starts empty.
    copiedButton->interactable = true;
    // A true result means the click was accepted, so the zero count below shows that no handler
    // was attached, not that the button was still non-interactable as copied.
    EXPECT_TRUE(copiedButton->Click());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ObjectCopyTest, ACopiedButtonAimsAtTheCopyOfItsGraphic) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::RectTransform& root = MakeRect(canvas.sceneObject(), "Root", {}, {100.0f, 100.0f});
    engine::Image& art = MakeImage(root.sceneObject(), "Art", {}, {100.0f, 100.0f});
    engine::Image& outside = MakeImage(canvas.sceneObject(), "Outside", {}, {10.0f, 10.0f});
    auto& aimedInside = root.sceneObject().AddComponent<engine::Button>();
    aimedInside.targetGraphic = art;
    auto& aimedOutside = art.sceneObject().AddComponent<engine::Button>();
    // This target is a sibling of root, outside the copied subtree, so there is no copy of it to
    // point at.
    aimedOutside.targetGraphic = outside;

    engine::SceneObject* copy = engine::CopyObject(root.sceneObject(), &canvas.transform());
    ASSERT_NE(copy, nullptr);
    engine::SceneObject& copiedArt = copy->transform().GetChild(0)->sceneObject();
    // A reference into the subtree is redirected to the matching copy, while one leading out of it
    // keeps its old target.
    EXPECT_EQ(copy->GetComponent<engine::Button>()->targetGraphic.Get(),
              copiedArt.GetComponent<engine::Image>());
    EXPECT_EQ(copiedArt.GetComponent<engine::Button>()->targetGraphic.Get(), &outside);
}

TEST_F(ObjectCopyTest, ASpawnedObjectIsRemadeFromItsTemplateAndADestroyedOneIsRefused) {
    engine::CapturingLogSink log;
    // spawnedFrom() is compared by address below, so the template is static and its address stays
    // valid after the test body ends.
    static const engine::ObjectTemplate kCard{"Card", [](engine::SceneObject& root) {
                                                  root.AddComponent<engine::RectTransform>();
                                                  root.AddComponent<engine::Image>().color.a = 0.5f;
                                                  root.CreateChild("Badge");
                                              }};
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::RectTransform& holder = MakeRect(canvas.sceneObject(), "Holder", {}, {500.0f, 500.0f});
    engine::SceneObject* card = engine::Spawn(kCard, &holder.transform());
    ASSERT_NE(card, nullptr);
    // Position is taken from the live card, unlike the alpha and the extra child: the copy sits at
    // x 700 but has alpha 0.5 and one child.
    card->transform().SetPosition({700.0f, 900.0f, 0.0f});
    card->GetComponent<engine::Image>()->color.a = 1.0f;  // a live change is not carried over
    card->CreateChild("AddedLater");

    engine::SceneObject* copy = engine::CopyObject(*card, &canvas.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->spawnedFrom(), &kCard);
    EXPECT_EQ(copy->transform().parent(), &canvas.transform());
    EXPECT_FLOAT_EQ(copy->transform().position().x, 700.0f);
    EXPECT_FLOAT_EQ(copy->GetComponent<engine::Image>()->color.a, 0.5f);
    EXPECT_EQ(copy->transform().childCount(), 1);

    // No frame is stepped between Destroy and the copy, since *card is still used as a reference.
    // Refusal is a null return plus a logged error.
    engine::Destroy(card);
    EXPECT_EQ(engine::CopyObject(*card, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is destroyed; no copy made."));
}

}  // namespace
