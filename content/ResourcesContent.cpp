#include "content/GameContent.hpp"

void BuildResourcesAndStats(GameContent& content) { (void)content; }
