#include "flow/SkillData.hpp"

#include "flow/ElementData.hpp"

void SkillData::SetTitle() {
    objectName = title + "__" + (parentElement ? parentElement->title : std::string());
    if (unlockDescription.empty()) unlockDescription = stackDescription;
}
