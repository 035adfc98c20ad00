#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/utilities/BindingList.hpp"

class BagItemData;
class CpCalculator;
struct EvolutionData;

// The menu scene's managers and views, and the menu signals.
class MainMenuInstaller : public engine::Installer {
public:
    struct ItemCardOpenCommand {
        const ::BagItemData* BagItemData = nullptr;
    };
    struct EditActiveItemsCommand {};
    struct ActiveItemsRefreshed {};
    // Also declared in the battle scene.
    struct ActiveItemsUpdated {};
    struct ItemStatsUpgraded {};
    struct ItemUnlocked {
        const ::BagItemData* BagItemData = nullptr;
    };
    struct SlotsIncreased {};
    struct ChestRewarded {};
    struct UnitEvolved {
        // The unit's sprite before the evolution.
        const engine::Sprite* FromUnit = nullptr;
        // The stage reached.
        const ::EvolutionData* EvolutionData = nullptr;
    };

    std::string name;
    // Editor-set: the combat power's weights, bound as the scene's one calculator.
    CpCalculator* cpCalculator = nullptr;

    BindingList Bindings() const;
    // The interfaces that earlier subsystems ask for, bound to the same objects.
    BindingList InterfaceBindings() const;
    void InstallBindings(engine::Context& context) override {
        Bindings().Apply(context);
        InterfaceBindings().Apply(context);
    }
};
