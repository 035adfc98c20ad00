#pragma once

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace coretest {

// Every hook appends "<tag>.<Hook>" to a shared journal.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string tag)
        : _journal(&journal), _tag(std::move(tag)) {}

    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override { Note("Update"); }
    void OnLateUpdate() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

    void Note(const std::string& hook) { _journal->push_back(_tag + "." + hook); }
    const std::string& tag() const { return _tag; }

private:
    std::vector<std::string>* _journal;
    std::string _tag;
};

// A kind that must start and update before default kinds.
class EarlyRecorder : public Recorder {
public:
    static constexpr int kExecutionOrder = -10;
    using Recorder::Recorder;
};

// Only lifecycle hooks, no per-frame ones: it must never be called per frame.
class Quiet : public engine::Component {};

inline std::vector<std::string> Take(std::vector<std::string>& journal) {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
}

}  // namespace coretest
