#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine {

class Scene;

// Keeps the running timed sequences of a scene and resumes them when their waits are over.
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(Scene& scene) : scene_(scene) {}
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Runs the first step at once; keeps the sequence if it is waiting afterwards.
    void Start(uint64_t ownerComponentId, Routine routine);
    // Ends every sequence of the owner (without running further steps).
    void StopAll(uint64_t ownerComponentId);
    // Resumes the sequences waiting for seconds or a next frame whose wait is over. Sequences started
    // during the pass wait for the next one.
    void ResumeTimed();
    // Resumes the sequences waiting for the end of the frame.
    void ResumeEndOfFrame();
    int RunningCount() const;

private:
    struct Entry {
        uint64_t owner;
        Routine::Handle handle;
        bool running = false;
        bool cancelled = false;
    };
    void Resume(Entry& entry);
    void Compact();
    void DestroyEntry(Entry& entry);

    Scene& scene_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
    bool compacting_ = false;
};

}  // namespace engine
