#include "engine/scene/CoroutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Frame times are sums of frame lengths; a wait that should end on a frame may be a hair short.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Seconds;
    p.resumeAt = p.scene->time() + seconds;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::EndOfFrame;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::NextFrame;
    p.waitFrame = p.scene->frameCount();
}

CoroutineScheduler::~CoroutineScheduler() {
    compacting_ = true;  // nothing may compact the list while it is torn down
    for (size_t i = 0; i < entries_.size(); ++i) DestroyEntry(*entries_[i]);
}

void CoroutineScheduler::Start(uint64_t owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.promise().scene = &scene_;
    entries_.push_back(std::make_unique<Entry>(Entry{owner, h}));
    Entry* entry = entries_.back().get();
    ++depth_;
    Resume(*entry);
    --depth_;
    Compact();
}

void CoroutineScheduler::StopAll(uint64_t owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->cancelled = true;
    Compact();
}

void CoroutineScheduler::Resume(Entry& e) {
    if (e.cancelled || !e.handle || e.handle.done()) return;
    e.running = true;
    e.handle.promise().wait = Routine::WaitKind::None;
    e.handle.resume();
    e.running = false;
}

void CoroutineScheduler::DestroyEntry(Entry& e) {
    // Cleared before the frame goes: its locals' destructors may reach the scheduler again.
    if (Routine::Handle h = std::exchange(e.handle, {})) h.destroy();
}

void CoroutineScheduler::Compact() {
    // Frames are freed only outside every resume, so no pass ever holds a freed entry. Freeing a frame
    // runs its locals' destructors, which may end or start other sequences: those calls find the
    // compaction under way and leave the work to this loop, which runs until nothing is left to free.
    if (depth_ > 0 || compacting_) return;
    compacting_ = true;
    for (bool freed = true; freed;) {
        freed = false;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = *entries_[i];
            if (e.running || !e.handle || !(e.cancelled || e.handle.done())) continue;
            DestroyEntry(e);
            freed = true;
        }
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->running && !e->handle; });
    compacting_ = false;
}

void CoroutineScheduler::ResumeTimed() {
    std::vector<Entry*> due;
    const double now = scene_.time();
    for (auto& e : entries_) {
        if (e->cancelled || !e->handle || e->running) continue;
        const auto& p = e->handle.promise();
        if ((p.wait == Routine::WaitKind::Seconds && now + kTimeEpsilon >= p.resumeAt) ||
            (p.wait == Routine::WaitKind::NextFrame && scene_.frameCount() > p.waitFrame))
            due.push_back(e.get());
    }
    ++depth_;
    for (Entry* e : due) Resume(*e);
    --depth_;
    Compact();
}

void CoroutineScheduler::ResumeEndOfFrame() {
    std::vector<Entry*> due;
    for (auto& e : entries_)
        if (!e->cancelled && e->handle && !e->running &&
            e->handle.promise().wait == Routine::WaitKind::EndOfFrame)
            due.push_back(e.get());
    ++depth_;
    for (Entry* e : due) Resume(*e);
    --depth_;
    Compact();
}

int CoroutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->cancelled && e->handle && !e->handle.done();
    }));
}

}  // namespace engine
