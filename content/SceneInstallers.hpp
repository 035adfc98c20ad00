/*
 * Holds every installer as a plain member, so the contexts can list them by address and none is
 * allocated separately. Link must run before the installers are used, because it fills the
 * pointers between them.
 */
#pragma once

#include <string>

#include "framework/composition/CombatInstaller.hpp"
#include "framework/composition/FloatingImageTextInstaller.hpp"
#include "framework/composition/FtueInstaller.hpp"
#include "framework/composition/GlobalInstaller.hpp"
#include "framework/composition/GridAndDragDropInstaller.hpp"
#include "framework/composition/HapticInstaller.hpp"
#include "framework/composition/KitSampleInstaller.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/composition/QuarnelLiteInstaller.hpp"
#include "framework/composition/SackwenInventoryInstaller.hpp"
#include "framework/composition/SkillSelectionInstaller.hpp"
#include "framework/composition/SoundPlayerInstaller.hpp"
#include "framework/composition/SparkwardInstaller.hpp"
#include "framework/composition/UIInstaller.hpp"
#include "framework/scenes/GameSettings.hpp"

// The installer assets the three contexts list, owned with the rest of the content.
struct SceneInstallers {
    std::string name;
    // Link points `quarnel` at this member of the same object. Do not copy or move the struct
    // after linking: the new object's pointer would still lead to the old settings. The contexts'
    // lists hold member addresses too, so the struct must outlive them.
    GameSettings gameSettings;
    QuarnelLiteInstaller quarnel;
    HapticInstaller haptic;
    GlobalInstaller global;
    MainMenuInstaller mainMenu;
    CombatInstaller combat;
    GridAndDragDropInstaller grid;
    SkillSelectionInstaller skillSelection;
    SackwenInventoryInstaller inventory;
    SparkwardInstaller sparkward;
    SoundPlayerInstaller sound;
    FloatingImageTextInstaller popups;
    UIInstaller ui;
    FtueInstaller ftue;
    KitSampleInstaller kitSample;

    // Links the installers' editor-set fields (settings, templates).
    void Link();
};
