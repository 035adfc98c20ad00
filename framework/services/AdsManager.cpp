#include "framework/services/AdsManager.hpp"
