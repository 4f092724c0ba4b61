#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace enginetest {

// A component that writes "<tag>.<Hook>" to a journal for every lifecycle hook the engine calls, and
// can run an extra action in any hook. Its destructor writes "<tag>.~" so tests see when the memory
// goes.
class Recorder : public engine::Component {
public:
    using Action = std::function<void(Recorder&)>;

    Recorder(std::vector<std::string>& journal, std::string tag, int executionOrder = 0)
        : journal_(&journal), tag_(std::move(tag)), order_(executionOrder) {}
    ~Recorder() override { Note("~"); }

    Action onAwake, onEnable, onDisable, onStart, onUpdate, onDestroy;

    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void Start() override { Hook("Start", onStart); }
    void Update() override { Hook("Update", onUpdate); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }
    int ExecutionOrder() const override { return order_; }

    void Note(const std::string& what) { journal_->push_back(tag_ + "." + what); }
    const std::string& tag() const { return tag_; }

private:
    void Hook(const char* name, const Action& action) {
        Note(name);
        if (action) action(*this);
    }

    std::vector<std::string>* journal_;
    std::string tag_;
    int order_;
};

}  // namespace enginetest
