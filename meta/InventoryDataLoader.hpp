#pragma once

#include <string>

#include "board/TrackLevelProgressData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class ConfirmationView;
class GameLoader;

// The menu's question after a lost or quit battle: when the store holds a snapshot past its
// first wave, it offers to resume it. Resuming loads the battle, which restores itself;
// declining forgets the snapshot.
class InventoryDataLoader : public engine::Component {
public:
    static constexpr const char* kQuestionTitle = "Unfinished Battle";
    static constexpr const char* kQuestionMessage = "Would you like to resume your lost progress?";

    // Editor-set: the key of the battle scene's progress saver.
    std::string inventoryTrackerKey;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    // True when the key holds a record (not none) with a completed wave.
    bool LoadData();
    void LoadSavedGame();
    void HideConfirmation();
    void SetData(const TrackLevelProgressData& data) { _trackLevelProgressData = data; }
    const TrackLevelProgressData& Data() const { return _trackLevelProgressData; }

private:
    engine::Ref<GameLoader> _gameLoader;
    engine::Ref<ConfirmationView> _confirmationView;
    TrackLevelProgressData _trackLevelProgressData;
};
