#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/OfferRoll.hpp"
#include "engine/core/Random.hpp"
#include "framework/records/BagItemData.hpp"

namespace {

std::vector<std::string> Names(const OfferRoll::ItemList& items) {
    std::vector<std::string> names;
    for (const BagItemData* item : items) names.push_back(item ? item->name : "-");
    return names;
}

BagItemData Item(std::string name, float weight) {
    BagItemData item;
    item.name = std::move(name);
    item.probabilityWeight = weight;
    return item;
}

// The roll draws from the source it is given only: a seed gives the same offer, and the shared
// stream is left where it was.
TEST(OfferRollTest, DrawsOnlyFromTheGivenSourceInTheTiersOrder) {
    BagItemData a = Item("A", 1.0f), b = Item("B", 1.0f), c = Item("C", 1.0f);
    BagItemData two = Item("Two", 1.0f), three = Item("Three", 1.0f);
    const OfferRoll::ItemList lv1{&a, &b, &c}, lv2{&two}, lv3{&three};

    engine::Random::Seed(7);
    const float sharedNext = engine::RandomGenerator(7).Value();
    auto roll = [&](std::uint32_t seed) {
        engine::RandomGenerator random(seed);
        OfferRoll::ItemList offer;
        OfferRoll(random, 1.0f, 0.0f).Normal(offer, 3, lv1, lv2, lv3);
        return offer;
    };
    const OfferRoll::ItemList first = roll(42);
    EXPECT_EQ(Names(first), Names(roll(42)));
    ASSERT_EQ(first.size(), 3u);
    // A level-2 item is sure at these odds and comes first; level 1 fills the other two places.
    EXPECT_EQ(first[0]->name, "Two");
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_EQ(first[i]->name.size(), 1u);
    EXPECT_EQ(engine::Random::Value(), sharedNext);
}

}  // namespace
