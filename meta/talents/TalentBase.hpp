#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/RectTransform.hpp"

class TalentButton;
class TalentTree;
struct TalentData;

// One base talent on the snake path, with the connector toward the next one.
class TalentBase : public engine::Component {
public:
    // Seconds after Init at which the connectors are laid out, once the rows have settled.
    static constexpr float kConnectorDelay = 1.0f;
    // The connectors move under the object this many levels above the talent.
    static constexpr int kConnectorLevels = 3;

    // The line toward the next talent; its second child is the lit overlay.
    engine::Ref<engine::RectTransform> connectorTransform;
    engine::Ref<TalentButton> talentButton;

    // Hides the overlay.
    void OnCreate() override;

    void Init(TalentTree* tree, int index, int level, TalentData* talentData, bool upwards,
              bool downwards, engine::Vector3 direction);
    void Refresh();
    void OnClicked();
    void AdjustConnectors();
    // Adds an overlay this talent lights when bought.
    void AddConnectorImage(engine::SceneObject* overlay);
    void LightConnectors();

    TalentButton* GetTalentButton() const { return talentButton.Get(); }
    TalentData* GetTalentData() const { return _talentData; }
    int Level() const { return _level; }
    int Index() const { return _index; }
    bool Upwards() const { return _upwards; }
    bool Downwards() const { return _downwards; }
    const std::vector<engine::Ref<engine::SceneObject>>& ConnectorImages() const {
        return _connectorImages;
    }

private:
    void Buy();

    int _index = 0;
    int _level = 0;
    TalentTree* _talentTree = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> _connectorImages;
    TalentData* _talentData = nullptr;
    bool _upwards = false;
    bool _downwards = false;
    // The button's clicks; a new Init replaces it.
    engine::ScopedConnection _clicked;
};
