/*
 * Places a text tooltip's box and fills in its title and description, either label being optional.
 */
#include "framework/views/TooltipText.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

void TooltipText::ShowTitle(engine::TextLabel* titleText, const std::string& title) {
    if (!titleText) return;
    titleText->sceneObject().SetActive(!title.empty());
    // With an empty title the hidden label keeps its old text, which the next non-empty title
    // overwrites.
    if (!title.empty()) titleText->text = title;
}

void TooltipText::Show(engine::RectTransform* anchor, const std::string& title,
                       const std::string& description) {
    if (!tooltip) {
        engine::Log::Error("TooltipText on '" + name() + "' has no tooltip box.");
        return;
    }
    tooltip->SetupToolTip(anchor);
    ShowTitle(titleText.Get(), title);
    if (descriptionText) descriptionText->text = description;
}
