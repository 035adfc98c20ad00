#pragma once

#include <unordered_set>
#include <vector>

// Small list queries.
class ListExtensions {
public:
    ListExtensions() = delete;

    // Whether some element of b is also in a (a is looked up through a set made from it).
    template <class T>
    static bool HasAnyCommonElement(const std::vector<T>& a, const std::vector<T>& b) {
        const std::unordered_set<T> set(a.begin(), a.end());
        for (const T& item : b)
            if (set.contains(item)) return true;
        return false;
    }
};
