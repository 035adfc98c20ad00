#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class Button;
class Scene;
}  // namespace engine
class FtueSequence;
class GameContent;
class ItemDatabase;
class PlayerXp;
struct MenuCollection;

// The menu's lessons: the launcher with its four sequences, the hand lessons of the collection's
// screens with their five checkpoints, saver and log presenters, on the overlay the battle uses.
namespace menu_tutorial {

// Store key of the hand lessons' checkpoints.
inline constexpr const char* SaveKey = "MenuLessons";
// Names of the sequences, as the account prints them.
inline constexpr const char* UpgradeLesson = "upgrade";
inline constexpr const char* UnlockLesson = "unlock";
inline constexpr const char* EnemyIntroLesson = "enemy introduction";
inline constexpr const char* PlayerXpLesson = "player level";
inline constexpr const char* HandLessons = "hand lessons";

// The order the collection lists the catalogue in: the item the upgrade lesson points at first.
const ItemDatabase& CollectionOrder(GameContent& content);
// The order of the deck editor's list: an active item first, the other five of the first deck
// after it, and then the item the unlock lesson teaches, which is its seventh card once unlocked.
const ItemDatabase& DeckEditOrder(GameContent& content);

struct MenuParts {
    engine::Button* collectionTab = nullptr;
    engine::Button* playTab = nullptr;
    PlayerXp* playerXp = nullptr;
};

void AddMenuTutorial(engine::Scene& scene, GameContent& content, const MenuCollection& collection,
                     const MenuParts& parts);

}  // namespace menu_tutorial

// Starts a sequence when any of the given ones completes.
class FtueFollowUp : public engine::Component {
public:
    std::vector<engine::Ref<FtueSequence>> after;
    engine::Ref<FtueSequence> followUp;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCompleted(FtueSequence* sequence);

    engine::ScopedConnections _subscriptions;
};
