/*
 * Binds the sound manager and a SoundPlayer pool built from the installer's sound template.
 */
#include "framework/composition/SoundPlayerInstaller.hpp"

#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"

BindingList SoundPlayerInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<SoundManager>().Pool<SoundPlayer>(soundPlayerTemplate);
    return list;
}
