#pragma once

#include <vector>

class ActiveItemsListView;
class AllItemsListView;
class AllItemsSelection;
class BagItemFullView;
class CpCalculator;
class EditActiveItemsView;
class ElementData;
class EvolutionPopupUI;
class FeatureUnlockItem;
class ItemsCollectionView;
class GameContent;
class ItemDatabase;
class UIView;

// Names of the collection's objects the player taps, so a host can find them.
namespace collection_names {
inline constexpr const char* DeckEditButton = "DeckEditButton";
inline constexpr const char* DeckEditClose = "DeckEditClose";
inline constexpr const char* DetailClose = "ItemDetailClose";
inline constexpr const char* UpgradeButton = "UpgradeItemButton";
inline constexpr const char* UnlockButton = "UnlockItemButton";
inline constexpr const char* DeckEditGrid = "DeckEditGrid";
inline constexpr const char* CollectionGrid = "CollectionGrid";
}  // namespace collection_names

// What the collection page is told by the scene that holds it.
struct MenuCollectionParts {
    const CpCalculator* cpCalculator = nullptr;
    // Unit cards carry one of the first, tower cards one of the second.
    std::vector<const ElementData*> unitElements;
    std::vector<const ElementData*> towerElements;
    // Unlocked items carrying one of these are not announced.
    std::vector<const ElementData*> unannouncedElements;
    // The order each grid lists the catalogue in; the catalogue's own when none is given.
    const ItemDatabase* collectionOrder = nullptr;
    const ItemDatabase* deckEditOrder = nullptr;
};

// The collection page's parts, as BuildMenuCollection made them.
struct MenuCollection {
    ItemsCollectionView* power = nullptr;
    ActiveItemsListView* strip = nullptr;
    AllItemsListView* grid = nullptr;
    BagItemFullView* detail = nullptr;
    EditActiveItemsView* deckEdit = nullptr;
    AllItemsListView* deckEditGrid = nullptr;
    AllItemsSelection* deckToggles = nullptr;
    EvolutionPopupUI* evolution = nullptr;
    FeatureUnlockItem* announcer = nullptr;
};

// Puts the deck's power, the deck strip with its edit button and the collection grid on `page`, and
// the detail screen, the deck edit screen (its own grid with deck toggles), the evolution popup and
// the unlocked-item announcement over it. The scene binds the calculator, PlayerXp and the popup.
MenuCollection BuildMenuCollection(UIView& page, GameContent& content,
                                   const MenuCollectionParts& parts);
