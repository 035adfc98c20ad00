#pragma once

#include <string>

#include "board/SackwenInventoryInstaller.hpp"
#include "framework/CombatInstaller.hpp"
#include "framework/FloatingImageTextInstaller.hpp"
#include "framework/GameSettings.hpp"
#include "framework/GlobalInstaller.hpp"
#include "framework/GridAndDragDropInstaller.hpp"
#include "framework/HapticInstaller.hpp"
#include "framework/MainMenuInstaller.hpp"
#include "framework/QuarnelLiteInstaller.hpp"
#include "framework/SkillSelectionInstaller.hpp"
#include "framework/SoundPlayerInstaller.hpp"
#include "framework/SparkwardInstaller.hpp"
#include "framework/UIInstaller.hpp"

// The installer assets the three contexts list, owned with the rest of the content.
struct SceneInstallers {
    std::string name;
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

    // Links the installers' editor-set fields (settings, templates).
    void Link();
};
