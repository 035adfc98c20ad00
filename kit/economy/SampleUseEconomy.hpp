#pragma once

#include "engine/core/Component.hpp"

class CostData;

// A sample that prints the cost of one level of a cost table when it starts.
class SampleUseEconomy : public engine::Component {
public:
    const CostData* costData = nullptr;
    int costOfLevel = 3;

    void OnStart() override;
};
