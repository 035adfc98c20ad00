#pragma once

#include <string_view>

// Skills whose picks the home base answers itself (PlayerHealth::healSkillData and
// maxHealthIncreaseSkillData); their cards carry no stat effect.
namespace skills_content {
inline constexpr std::string_view HealSkill = "Field Repairs";
inline constexpr std::string_view MaxHealthSkill = "Fortified Base";
}  // namespace skills_content
