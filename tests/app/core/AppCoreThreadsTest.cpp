#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/core/AppCore.h"
#include "engine/store/KeyValueStore.h"
#include "platform/files/FolderFiles.h"
#include "platform/headless/ScriptedHost.h"

namespace {

// Sees every callback the core hands to the game, frame by frame.
class CallbackLog : public app::CoreWatcher {
public:
    void OnFrame(double, const std::vector<engine::PointerInput>&, const std::vector<engine::HostCallback>& cbs) override {
        for (const engine::HostCallback& cb : cbs) taken.push_back(cb);
    }
    std::vector<engine::HostCallback> taken;
};

// Host threads (Java's, on a phone) post into the core's inbox while the main thread runs frames:
// each callback reaches the game once, in its thread's order, in a frame after it was posted.
TEST(AppCoreThreads, CallbacksPostedFromHostThreadsWhileFramesRunEachArriveOnceInOrder) {
    platform::FolderFiles files(RINGPOUR_ASSET_DIR);
    engine::MemoryStore store;
    platform::ScriptedHost host;
    engine::Log log;
    app::Services services;
    services.files = &files;
    services.store = &store;
    services.bridge = &host;
    app::AppCore core(services, log);
    CallbackLog seen;
    core.AddWatcher(&seen);
    ASSERT_TRUE(core.Init());

    constexpr int kThreads = 3;
    constexpr int kPosts = 300;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t)
        hosts.emplace_back([&core, &running, t] {
            for (int i = 0; i < kPosts; ++i) core.hostInbox().Post({"NoSuchObject" + std::to_string(t), "m", std::to_string(i)});
            --running;
        });
    while (running > 0) core.Step(app::AppCore::kFrameSeconds);
    for (std::thread& h : hosts) h.join();
    core.Step(app::AppCore::kFrameSeconds);

    ASSERT_EQ(seen.taken.size(), static_cast<size_t>(kThreads * kPosts));
    std::vector<int> next(kThreads, 0);
    for (const engine::HostCallback& cb : seen.taken) {
        const int t = cb.objectName.back() - '0';
        ASSERT_EQ(std::stoi(cb.text), next[t]) << "thread " << t;
        ++next[t];
    }
}

}  // namespace
