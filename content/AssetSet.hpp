#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

// Owns every data asset of the game for the whole run, one list per kind in the order they were
// made. A deque keeps each asset at its address while later ones are added, so assets can refer
// to each other by plain pointer.
class AssetSet {
public:
    // A new asset of kind T named `name`; the name must be unique within the kind.
    template <class T>
    T& Add(std::string name) {
        T& asset = List<T>().emplace_back();
        asset.name = std::move(name);
        return asset;
    }

    // The asset of kind T with that name, or nullptr.
    template <class T>
    T* Find(std::string_view name) {
        for (T& asset : List<T>())
            if (asset.name == name) return &asset;
        return nullptr;
    }

    template <class T>
    std::deque<T>& List() {
        auto& slot = _lists[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Bucket<T>>();
        return static_cast<Bucket<T>&>(*slot).items;
    }

private:
    struct BucketBase {
        virtual ~BucketBase() = default;
    };
    template <class T>
    struct Bucket final : BucketBase {
        std::deque<T> items;
    };

    std::unordered_map<std::type_index, std::unique_ptr<BucketBase>> _lists;
};
