/*
 * Looks for a battle snapshot in the save store at the menu's start and asks whether to resume it.
 * Accepting sets the unfinished-progress flag on the GameLoader and loads the game. Declining
 * clears the flag, hides the dialog and deletes the key.
 */
#include "meta/InventoryDataLoader.hpp"

#include <optional>

#include "engine/di/Resolver.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/views/ConfirmationView.hpp"

void InventoryDataLoader::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.TryResolve<GameLoader>();
    _confirmationView = resolver.TryResolve<ConfirmationView>();
}

void InventoryDataLoader::OnStart() {
    GameLoader* loader = _gameLoader.Get();
    ConfirmationView* dialog = _confirmationView.Get();
    // LoadData comes last, so the store is read only when the question could be shown.
    if (!loader || !dialog || loader->CurrentProgression() <= 1 || !LoadData()) return;
    // The callbacks may run after this component is gone, so they test a Ref.
    engine::Ref<InventoryDataLoader> self(this);
    dialog->ShowConfirmation(
        kQuestionTitle, kQuestionMessage, true,
        [self] {
            if (self) self->LoadSavedGame();
        },
        [self] {
            if (self) self->HideConfirmation();
        });
}

bool InventoryDataLoader::LoadData() {
    engine::SaveStore& store = engine::SaveStore::Default();
    if (inventoryTrackerKey.empty() || !store.HasKey(inventoryTrackerKey)) return false;
    const auto loaded =
        store.LoadRecord<std::optional<TrackLevelProgressData>>(inventoryTrackerKey);
    // The outer optional is the load's result, the inner one a stored none; both are tested before
    // the wave is read.
    if (!loaded || !*loaded || (*loaded)->LastPlayedWaveNumber <= 0) return false;
    _trackLevelProgressData = **loaded;
    return true;
}

void InventoryDataLoader::LoadSavedGame() {
    GameLoader* loader = _gameLoader.Get();
    if (!loader) return;
    loader->SetUnfinishedProgressFound(true);
    loader->LoadGame();
}

void InventoryDataLoader::HideConfirmation() {
    if (GameLoader* loader = _gameLoader.Get()) loader->SetUnfinishedProgressFound(false);
    if (ConfirmationView* dialog = _confirmationView.Get()) dialog->Hide();
    engine::SaveStore& store = engine::SaveStore::Default();
    if (store.HasKey(inventoryTrackerKey)) store.DeleteKey(inventoryTrackerKey);
}
