/*
 * Builds the talent tree from its row data and carries out purchases. Init checks the data, then
 * spawns the rows, whose talents register themselves here while they are initialised. A talent's
 * click comes back through ShowTalentToolTip, and the purchase through Buy, which takes the price,
 * raises the stat and advances the saved level. Progress is two saved counters, one per chain,
 * each holding the next level to buy. Wallet changes lead to delayed refreshes of the registered
 * talents.
 */
#include "meta/talents/TalentTree.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "framework/views/ToolTipsView.hpp"
#include "meta/talents/TalentAdvanced.hpp"
#include "meta/talents/TalentBase.hpp"
#include "meta/talents/TalentButtonsRow.hpp"
#include "meta/talents/TalentRowHolder.hpp"

void TalentTree::Inject(engine::Resolver& resolver) {
    _playerResource = resolver.Resolve<PlayerResource>();
    _storageManager = resolver.Resolve<StorageManager>();
    // The leading :: picks the class, because TalentTree has a method of the same name.
    _tooltipViewer = resolver.Resolve<::ToolTipsView>();
}

void TalentTree::OnStart() {
    Component::OnStart();
    Init();
    engine::Tween::InvokeLater(*this, kPositionDelay, &TalentTree::SetPosition);
}

void TalentTree::OnEnable() {
    Component::OnEnable();
    // The wallet must be injected before this runs, otherwise its changes refresh nothing.
    if (PlayerResource* wallet = _playerResource.Get())
        _subscriptions += wallet->OnResourceUpdated.Connect(this, &TalentTree::OnResourceUpdate);
}

void TalentTree::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

// Refreshing is delayed because an event raised inside Buy would come before the level counter has
// moved on. Each refresh reads balance and levels anew, so repeated runs do no harm.
void TalentTree::OnResourceUpdate(const ResourceDictionary&) {
    engine::Tween::InvokeLater(*this, kFirstRefreshDelay, &TalentTree::RefreshTalents);
    engine::Tween::InvokeLater(*this, kSecondRefreshDelay, &TalentTree::RefreshTalents);
}

// Takes the first that is set: the explicit parent, the scroll view's content, this object.
engine::Transform* TalentTree::RowsParent() {
    if (talentRowsParent) return talentRowsParent.Get();
    if (scrollRect && scrollRect->content) return &scrollRect->content->transform();
    return &transform();
}

// All rows are checked before the first is spawned, so bad data leaves no half-built tree, and
// Init can be called again after a false result. Once built, further calls return true and do
// nothing.
bool TalentTree::Init() {
    if (_built) return true;
    if (!talentRowHolderTemplate) {
        engine::Log::Error("TalentTree on '" + name() + "' has no row template; no tree is built.");
        return false;
    }
    for (std::size_t i = 0; i < talentRows.size(); ++i) {
        const std::vector<TalentData>& talents = talentRows[i].talents;
        // Talents beyond the third are accepted but not spawned, though the stat check below
        // covers them too.
        if (static_cast<int>(talents.size()) < TalentButtonsRow::kTalentsPerRow) {
            engine::Log::Error("TalentTree on '" + name() + "': row " + std::to_string(i + 1) +
                               " holds " + std::to_string(talents.size()) +
                               " talents, every row needs three; no tree is built.");
            return false;
        }
        for (const TalentData& talent : talents)
            if (!talent.stat) {
                engine::Log::Error("TalentTree on '" + name() + "': a talent of row " +
                                   std::to_string(i + 1) + " raises no stat; no tree is built.");
                return false;
            }
    }
    // This only warns; LoadLevel does the raising to 1, and the saved value stays as it is.
    for (std::string_view key : {ActiveBaseLevelKey, ActiveAdvancedLevelKey})
        if (_storageManager && _storageManager->LoadInt(key, 1) < 1)
            engine::Log::Warning("TalentTree: the saved \"" + std::string(key) + "\" of " +
                                 std::to_string(_storageManager->LoadInt(key, 1)) +
                                 " is below 1; it reads as 1.");
    _built = true;

    engine::Transform* parent = RowsParent();
    int rowsSinceAdvanced = 0;
    int nextAdvanced = 1;
    for (std::size_t i = 0; i < talentRows.size(); ++i) {
        // Rows alternate, starting with left, so each row begins on the side where the one below
        // ended.
        const engine::Vector3 direction =
            i % 2 == 0 ? engine::Vector3::left() : engine::Vector3::right();
        engine::SceneObject* object = engine::Spawn(*talentRowHolderTemplate, parent);
        TalentRowHolder* holder = object ? object->GetComponent<TalentRowHolder>() : nullptr;
        if (!holder) {
            engine::Log::Error("TalentTree on '" + name() +
                               "': the row template made no TalentRowHolder.");
            if (object) engine::Destroy(object);
            // The row's number is used up all the same, so later rows keep their levels, but it
            // does not count toward the advanced spacing.
            continue;
        }
        holder->Init(this, static_cast<int>(i) + 1, talentRows[i], direction);
        // Row 1 ends up last among the children: at the bottom of the scroll view.
        object->transform().SetAsFirstSibling();
        _talentRowHolders.emplace_back(holder);

        ++rowsSinceAdvanced;
        // With a spacing of 3, rows 3 and 6 hold advanced talents 1 and 2; rows 1 and 2 pass
        // through with number 1, rows 4 and 5 with number 2. A spacing of 0 or less is never met,
        // so every row passes through.
        if (rowsSinceAdvanced == advancedTalentsSpacing) {
            // Null once the advanced talents have run out. The piece keeps the pointer otherwise,
            // so advancedTalents must not be resized after Init.
            TalentData* data = nextAdvanced <= TotalAdvancedTalents()
                                   ? &advancedTalents[static_cast<std::size_t>(nextAdvanced - 1)]
                                   : nullptr;
            holder->InitAdvanced(nextAdvanced, data);
            ++nextAdvanced;
            rowsSinceAdvanced = 0;
        } else {
            holder->InitAdvanced(nextAdvanced, nullptr);
        }
    }
    return true;
}

void TalentTree::SetPosition() {
    const int total = TotalBaseTalents();
    if (!scrollRect || total <= 0) return;
    // With 15 talents, level 4 gives 3 / 15 = 0.2, and level 16, all bought, gives 1. Without the
    // casts the integer division would drop the fraction.
    const float position = static_cast<float>(ActiveBaseLevel() - 1) / static_cast<float>(total);
    scrollRect->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

// False without a wallet, which lets Buy use _playerResource after this check.
bool TalentTree::HasResourceToBuy(const TalentData& talentData) const {
    return _playerResource &&
           _playerResource->HasResource(talentData.requiredResource, talentData.requiredAmount);
}

// False means nothing was charged or changed. Whether the talent is next in its chain is not
// checked here; ShowTalentToolTip sees to that by passing on the callback for the next talent
// alone.
bool TalentTree::Buy(TalentData& talentData, std::string_view levelKey) {
    if (!HasResourceToBuy(talentData) || !talentData.stat) return false;
    // Price, stat and counter reach the save in one write: a kill keeps all of them or none.
    engine::SaveGroup purchase;
    _playerResource->ReduceResourceBy(talentData.requiredResource, talentData.requiredAmount);
    talentData.stat->SetValue(talentData.stat->CurrentValue() + talentData.changeBy, true);
    if (levelKey == ActiveBaseLevelKey)
        SetActiveBaseLevel(ActiveBaseLevel() + 1);
    else
        SetActiveAdvancedLevel(ActiveAdvancedLevel() + 1);
    return true;
}

bool TalentTree::BuyTalentBase(TalentData& talentData) {
    return Buy(talentData, ActiveBaseLevelKey);
}

bool TalentTree::BuyTalentAdvanced(TalentData& talentData) {
    return Buy(talentData, ActiveAdvancedLevelKey);
}

// Relies on isNext as the last Refresh left it, so the answer can lag behind a purchase until the
// talents are refreshed.
bool TalentTree::CanUpgradeAnyTalent() const {
    for (const engine::Ref<TalentBase>& talent : _talentsBase) {
        const TalentData* data = talent ? talent->GetTalentData() : nullptr;
        if (data && data->isNext && HasResourceToBuy(*data)) return true;
    }
    for (const engine::Ref<TalentAdvanced>& talent : _talentsAdvanced) {
        const TalentData* data = talent ? talent->GetTalentData() : nullptr;
        if (data && data->isNext && HasResourceToBuy(*data)) return true;
    }
    return false;
}

void TalentTree::LogUpgradeAnyTalent() const {
    engine::Log::Info(std::string("CanUpgradeAnyTalent: ") +
                      (CanUpgradeAnyTalent() ? "true" : "false"));
}

void TalentTree::RefreshTalents() {
    for (const engine::Ref<TalentBase>& talent : _talentsBase)
        if (talent) talent->Refresh();
    for (const engine::Ref<TalentAdvanced>& talent : _talentsAdvanced)
        if (talent) talent->Refresh();
}

void TalentTree::AddTalent(TalentBase* talent) {
    if (talent) _talentsBase.emplace_back(talent);
}

void TalentTree::AddTalentAdvanced(TalentAdvanced* talent) {
    if (talent) _talentsAdvanced.emplace_back(talent);
}

// Rows register in building order, three talents each from left to right, so the talent straight
// below is three places back. Level 4 at index 3 leads to index 0, which is level 3. The bottom
// row has nothing below and its overlay is ignored.
void TalentTree::AddConnectorBase(engine::SceneObject* overlay, const TalentBase& from) {
    constexpr int kRowBelow = TalentButtonsRow::kTalentsPerRow;
    for (std::size_t i = 0; i < _talentsBase.size(); ++i) {
        if (_talentsBase[i].Get() != &from) continue;
        if (i >= kRowBelow)
            if (TalentBase* below = _talentsBase[i - kRowBelow].Get())
                below->AddConnectorImage(overlay);
        return;
    }
}

// Levels count from 1, so the list must hold advanced talent 1 at index 0, 2 at index 1 and so on.
// Levels outside the list are ignored.
void TalentTree::AddConnectorAdvanced(engine::SceneObject* overlay, int level) {
    if (level < 1 || level > static_cast<int>(_talentsAdvanced.size())) return;
    if (TalentAdvanced* talent = _talentsAdvanced[static_cast<std::size_t>(level - 1)].Get())
        talent->AddConnectorImage(overlay);
}

// Overwrites the price of every base talent: row 1 costs kBaseFirstPrice, row 3 that plus two
// steps, the same for all talents of a row.
void TalentTree::SetRequiredResourcesTalentBase() {
    for (std::size_t r = 0; r < talentRows.size(); ++r)
        for (TalentData& talent : talentRows[r].talents) {
            talent.requiredResource = talentBaseResource;
            talent.requiredAmount =
                static_cast<float>(static_cast<int>(r) * kBasePriceStep + kBaseFirstPrice);
        }
}

void TalentTree::SetRequiredResourcesTalentAdvanced() {
    for (TalentData& talent : advancedTalents) {
        talent.requiredResource = talentAdvancedResource;
        talent.requiredAmount = static_cast<float>(kAdvancedPrice);
    }
}

// Adds data only. Call it before Init, which spawns rows once; rows added later are still counted
// by TotalBaseTalents.
void TalentTree::AddTalentRows(int amount) {
    for (int i = 0; i < amount; ++i) talentRows.push_back(talentRowTemplate);
}

int TalentTree::LoadLevel(std::string_view key) const {
    const int value = _storageManager ? _storageManager->LoadInt(key, 1) : 1;
    // A saved 0 or -2 reads as 1, so ActiveBaseLevel() - 1 cannot be negative.
    return std::max(value, 1);
}

int TalentTree::ActiveBaseLevel() const {
    return LoadLevel(ActiveBaseLevelKey);
}

void TalentTree::SetActiveBaseLevel(int value) {
    // Without a storage manager nothing is kept and the level goes on reading as 1.
    if (_storageManager) _storageManager->SaveInt(ActiveBaseLevelKey, value);
}

int TalentTree::ActiveAdvancedLevel() const {
    return LoadLevel(ActiveAdvancedLevelKey);
}

void TalentTree::SetActiveAdvancedLevel(int value) {
    if (_storageManager) _storageManager->SaveInt(ActiveAdvancedLevelKey, value);
}

// Counts from the row data, not from spawned talents: 4 rows give 12.
int TalentTree::TotalBaseTalents() const {
    return static_cast<int>(talentRows.size()) * TalentButtonsRow::kTalentsPerRow;
}

void TalentTree::ShowTalentToolTip(const TalentData& talentData, engine::RectTransform* anchor,
                                   std::function<void()> buy) const {
    ::ToolTipsView* tooltips = ToolTipsView();
    if (!tooltips) return;
    const Stat* stat = talentData.stat;
    const std::string title =
        (stat ? stat->shortLabel : "") + " +" + FormatShortest(talentData.changeBy);
    // A talent that is not next gets a plain tooltip, and its buy callback is dropped.
    if (!talentData.isNext) {
        tooltips->ShowToolTip(anchor, title, "");
        return;
    }
    // The callback is passed even when the talent is too expensive, along with the result of the
    // check, so the buying side has to check the balance itself.
    tooltips->ShowToolTip(anchor, title, kUpgradeLabel, talentData.requiredResource,
                          talentData.requiredAmount, HasResourceToBuy(talentData), std::move(buy));
}
