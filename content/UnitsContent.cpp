#include "content/GameContent.hpp"

void BuildUnits(GameContent& content) { (void)content; }
