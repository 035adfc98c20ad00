#include "content/GameContent.hpp"

void BuildSkills(GameContent& content) { (void)content; }
