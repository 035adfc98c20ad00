#include "content/GameContent.hpp"

void BuildItems(GameContent& content) { (void)content; }
