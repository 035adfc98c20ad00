#pragma once

#include "engine/core/Component.hpp"

// The menu scene's analytics hook; the menu reports nothing of its own.
class AnalyticsMenu : public engine::Component {};
