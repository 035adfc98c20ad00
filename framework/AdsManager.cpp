#include "framework/AdsManager.hpp"
