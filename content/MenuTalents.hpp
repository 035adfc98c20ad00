#pragma once

class GameContent;
class TalentTree;
class UIView;

// The talents page: the tree in its scroll view, six rows of three base talents with an
// advanced talent every third row, each raising the player's base health, priced in gold by the
// tree's price tools.
namespace menu_talents {

inline constexpr int kRows = 6;
inline constexpr int kAdvancedSpacing = 3;
inline constexpr float kBaseRaise = 10.0f;
inline constexpr float kAdvancedRaise = 25.0f;

TalentTree& AddTalentPage(UIView& page, GameContent& content);

}  // namespace menu_talents
