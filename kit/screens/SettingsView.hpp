#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"

namespace engine {
class SignalBus;
}
class StorageManager;
class UIView;

// The settings panel: haptics, sound and music switches kept by the storage, and the privacy
// page. Showing it pauses the game's flow through its signals.
class SettingsView : public engine::Component {
public:
    static constexpr float kAttachDelay = 0.5f;

    engine::Ref<UIView> view;
    engine::Ref<engine::Toggle> hapticToggle;
    engine::Ref<engine::Toggle> sfxToggle;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Button> privacyButton;
    // A content setting: the maker's privacy page.
    std::string privacyUrl;
    engine::Ref<engine::Button> closeButton;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    void OnSettingsOpened();
    void Init();

private:
    void AttachViewHandlers();
    void OnShow() { Init(); }
    void OnHide();
    void OpenPrivacy();
    void Close();

    StorageManager* _storage = nullptr;
    engine::SignalBus* _signal = nullptr;
    engine::ScopedConnections _subscriptions;
    engine::ScopedConnections _viewHandlers;
};
