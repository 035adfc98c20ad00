#pragma once

#include <bit>
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/ui/LayoutSetting.hpp"

namespace engine {

class RectTransform;

// A digest of the values a layout reads, to tell when it must run again.
class LayoutHash {
public:
    // A word at a time; each step is one-to-one in the digest so far and in the value, so a
    // change of any single value always changes the digest.
    void Add(std::uint64_t value) { _hash = (std::rotl(_hash, 29) ^ value) * 1099511628211ull; }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 1469598103934665603ull;
};

// A component that sizes its own rectangle (a size fitter) or places its children (a layout
// group). The user interface applies it when it is enabled and again whenever what it reads
// changes (sizes, settings, the set and order of children), parents before children and fitters
// before groups on one object. Moving a laid-out child by hand (a tween) lasts until then.
class LayoutController : public Component {
public:
    // A layout needs a RectTransform; one is added when missing.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Places or sizes now.
    virtual void ApplyLayout() = 0;
    // The digest of what ApplyLayout reads.
    virtual std::uint64_t LayoutInputs() const = 0;
    // 0 for controllers of their own size, 1 for controllers of their children.
    virtual int layoutStage() const = 0;

    // The next pass applies the layout whatever its inputs.
    void SetDirty() {
        _dirty = true;
        LayoutChanges::Note();
    }
    // Applies the layout when dirty or when its inputs changed; returns whether it did.
    bool RefreshIfChanged();
    // Applies it now and remembers its inputs.
    void ApplyNow();

    RectTransform* rectTransform() const;

private:
    std::uint64_t _inputs = 0;
    bool _dirty = true;
};

}  // namespace engine
