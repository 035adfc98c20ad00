#include "content/GameContent.hpp"

void BuildWorld(GameContent& content) { (void)content; }
