#pragma once

#include <functional>

#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "meta/talents/TalentData.hpp"

class StorageManager;
class TalentAdvanced;
class TalentBase;
class TalentRowHolder;
class ToolTipsView;

// The talent screen: rows of three base talents bought one after another along a snake path
// (row 1 right to left, row 2 left to right, upward), and an independent chain of advanced
// talents every advancedTalentsSpacing rows. Progress is the number of the next talent of each
// chain, saved under "ActiveBaseLevel" and "ActiveAdvancedLevel".
class TalentTree : public engine::Component {
public:
    static constexpr std::string_view ActiveBaseLevelKey = "ActiveBaseLevel";
    static constexpr std::string_view ActiveAdvancedLevelKey = "ActiveAdvancedLevel";
    static constexpr const char* kUpgradeLabel = "Upgrade";
    static constexpr float kPositionDelay = 1.0f;
    // A wallet change refreshes the talents twice, as the wallet's own views settle.
    static constexpr float kFirstRefreshDelay = 0.5f;
    static constexpr float kSecondRefreshDelay = 1.0f;
    // The price tools' defaults: row r (from 0) costs r x 15 + 10, an advanced talent 10.
    static constexpr int kBasePriceStep = 15;
    static constexpr int kBaseFirstPrice = 10;
    static constexpr int kAdvancedPrice = 10;

    engine::Ref<engine::ScrollRect> scrollRect;
    // What AddTalentRows appends.
    TalentRowData talentRowTemplate;
    // Template of a TalentRowHolder.
    const engine::ObjectTemplate* talentRowHolderTemplate = nullptr;
    // Where the rows are made; the scroll view's content (else this object) when unset.
    engine::Ref<engine::Transform> talentRowsParent;
    const ResourceData* talentBaseResource = nullptr;
    const ResourceData* talentAdvancedResource = nullptr;
    // Row 1 first; three talents each.
    std::vector<TalentRowData> talentRows;
    int advancedTalentsSpacing = 9;
    std::vector<TalentData> advancedTalents;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // Builds the rows; false (logged) when the data cannot make a tree.
    bool Init();
    void SetPosition();

    bool HasResourceToBuy(const TalentData& talentData) const;
    // Spend the price, raise the stat and advance the chain, in one write to the save; false
    // when the talent cannot be paid for (nothing changes then).
    bool BuyTalentBase(TalentData& talentData);
    bool BuyTalentAdvanced(TalentData& talentData);
    bool CanUpgradeAnyTalent() const;
    void LogUpgradeAnyTalent() const;
    void RefreshTalents();

    bool IsInSerial(int level) const { return level == ActiveBaseLevel(); }
    bool IsAboveSerial(int level) const { return ActiveBaseLevel() < level; }
    bool IsInSerialAdvanced(int level) const { return level == ActiveAdvancedLevel(); }
    bool IsAboveSerialAdvanced(int level) const { return ActiveAdvancedLevel() < level; }

    void AddTalent(TalentBase* talent);
    void AddTalentAdvanced(TalentAdvanced* talent);
    // The overlay of a downward line from `from` lights with the talent below it.
    void AddConnectorBase(engine::SceneObject* overlay, const TalentBase& from);
    // The overlay lights with advanced talent number `level`; nothing when there is none.
    void AddConnectorAdvanced(engine::SceneObject* overlay, int level);

    // Editor tools.
    void SetRequiredResourcesTalentBase();
    void SetRequiredResourcesTalentAdvanced();
    void AddTalentRows(int amount);

    // Below 1 (a damaged save) reads as 1.
    int ActiveBaseLevel() const;
    void SetActiveBaseLevel(int value);
    int ActiveAdvancedLevel() const;
    void SetActiveAdvancedLevel(int value);
    int TotalBaseTalents() const;
    int TotalAdvancedTalents() const { return static_cast<int>(advancedTalents.size()); }

    ::ToolTipsView* ToolTipsView() const { return _tooltipViewer.Get(); }
    // A talent's tooltip at `anchor`: its stat and raise, and for the next talent the priced
    // "Upgrade" button, which runs `buy`.
    void ShowTalentToolTip(const TalentData& talentData, engine::RectTransform* anchor,
                           std::function<void()> buy) const;
    const std::vector<engine::Ref<TalentBase>>& TalentsBase() const { return _talentsBase; }
    const std::vector<engine::Ref<TalentAdvanced>>& TalentsAdvanced() const {
        return _talentsAdvanced;
    }
    const std::vector<engine::Ref<TalentRowHolder>>& TalentRowHolders() const {
        return _talentRowHolders;
    }

private:
    void OnResourceUpdate(const ResourceDictionary& resources);
    int LoadLevel(std::string_view key) const;
    bool Buy(TalentData& talentData, std::string_view levelKey);
    engine::Transform* RowsParent();

    engine::Ref<PlayerResource> _playerResource;
    StorageManager* _storageManager = nullptr;
    engine::Ref<::ToolTipsView> _tooltipViewer;
    std::vector<engine::Ref<TalentBase>> _talentsBase;
    std::vector<engine::Ref<TalentRowHolder>> _talentRowHolders;
    std::vector<engine::Ref<TalentAdvanced>> _talentsAdvanced;
    bool _built = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
