#include "framework/composition/SoundPlayerInstaller.hpp"

#include "framework/SoundManager.hpp"
#include "framework/SoundPlayer.hpp"

BindingList SoundPlayerInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<SoundManager>().Pool<SoundPlayer>(soundPlayerTemplate);
    return list;
}
