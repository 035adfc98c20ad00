#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/render/Sprite.hpp"

class ItemRarity;

// A currency or material (silver coins, experience, talent points, shards, random rewards).
class ResourceData {
public:
    std::string name;
    // Saves refer to the resource by this identifier.
    int resourceId = 0;
    const engine::Sprite* unitPreviewSprite = nullptr;
    // The 3D pickup thrown by the collection effect.
    const engine::ObjectTemplate* unitPreviewObject = nullptr;
    // The template kit's collectible trigger.
    const engine::ObjectTemplate* unitCollectibleObject = nullptr;
    const engine::AudioClip* sfxClip = nullptr;
    std::string description;
    const ItemRarity* rarity = nullptr;
};

// A resource with an amount: the line of every reward and cost.
struct ResourceAmountData {
    const ResourceData* resourceData = nullptr;
    int amount = 0;

    ResourceAmountData() = default;
    ResourceAmountData(const ResourceData* resource, int resourceAmount)
        : resourceData(resource), amount(resourceAmount) {}
};

// One chest's rewards.
struct ResourceAmountDatabase {
    std::vector<ResourceAmountData> resourceAmountList;

    ResourceAmountDatabase() = default;
    explicit ResourceAmountDatabase(std::vector<ResourceAmountData> list)
        : resourceAmountList(std::move(list)) {}
};
