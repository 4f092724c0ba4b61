#include "engine/scene/CoroutineScheduler.h"

#include <algorithm>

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
    for (auto& e : entries_) DestroyEntry(*e);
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
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void CoroutineScheduler::Compact() {
    // Frames are freed only outside every resume, so no pass ever holds a freed entry.
    if (depth_ > 0) return;
    for (auto& e : entries_) {
        if (e->running) continue;
        if (e->cancelled || !e->handle || e->handle.done()) DestroyEntry(*e);
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->running && !e->handle; });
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
