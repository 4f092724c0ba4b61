#include "engine/host/HostCallbackQueue.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(HostCallbackQueueTest, TakeAllReturnsPostsInOrderAndEmptiesTheQueue) {
    HostCallbackQueue queue;
    EXPECT_TRUE(queue.TakeAll().empty());

    queue.Post({"AdsManager", "OnAdLoaded", "banner"});
    queue.Post({"Store", "OnPurchase", "hints_10"});
    queue.Post({"AdsManager", "OnAdClosed", ""});

    const std::vector<HostCallback> taken = queue.TakeAll();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].objectName, "AdsManager");
    EXPECT_EQ(taken[0].method, "OnAdLoaded");
    EXPECT_EQ(taken[0].text, "banner");
    EXPECT_EQ(taken[1].method, "OnPurchase");
    EXPECT_EQ(taken[1].text, "hints_10");
    EXPECT_EQ(taken[2].method, "OnAdClosed");
    EXPECT_TRUE(queue.TakeAll().empty());

    // A drained queue must keep accepting posts, and return only the new one.
    queue.Post({"Store", "OnRestore", ""});
    EXPECT_EQ(queue.TakeAll().size(), 1u);
}

// A host that posts faster than frames drain, or posts huge texts, is held to the bound: what does
// not fit is dropped, and each run of drops writes one line, at the drain after it began.
TEST(HostCallbackQueueTest, CallbacksBeyondTheBoundAreDroppedWithOneLinePerRunOfDrops) {
    Log log;
    std::vector<std::string> errors;
    log.AddSink([&](const LogLine& line) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    });
    HostCallbackQueue queue({3, 100});
    queue.SetLog(&log);
    const std::string big(60, 'x');
    struct Case {
        const char* name;
        std::vector<std::string> texts;  // posted to object "o", method "m"
        std::vector<bool> kept;
    };
    const Case cases[] = {
        {"count: the fourth is dropped", {"a", "b", "c", "d"}, {true, true, true, false}},
        {"bytes: a text that does not fit is dropped, a smaller one still fits", {big, big, "e"}, {true, false, true}},
        {"one text beyond the whole bound", {std::string(200, 'y')}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> kept;
        for (const std::string& text : c.texts) kept.push_back(queue.Post({"o", "m", text}));
        EXPECT_EQ(kept, c.kept);
        size_t expected = 0;
        for (const bool k : c.kept) expected += k;
        EXPECT_EQ(queue.TakeAll().size(), expected);
        EXPECT_TRUE(queue.Post({"o", "m", "after the drain"})) << "a drain makes room again";
        queue.TakeAll();
    }
    // Each case began a run of drops (the drain before it found none): one line each.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Host callbacks dropped: the queue holds at most 3 callbacks and 100 bytes; 1 dropped since "
                         "the last frame, more may follow without another line");
    // A run of drops over several drains writes no further line.
    for (int drain = 0; drain < 3; ++drain) {
        for (int i = 0; i < 5; ++i) queue.Post({"o", "m", "flood"});
        queue.TakeAll();
    }
    EXPECT_EQ(errors.size(), 4u);
}

// Host threads post while the main thread drains, as on a device: nothing is lost or doubled, and
// each thread's callbacks arrive in the order it posted them.
TEST(HostCallbackQueueTest, PostsFromOtherThreadsWhileDrainingAllArriveInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPostsPerThread = 2000;
    // Room for every post even when the drain falls behind: this is about order, not the bound.
    HostCallbackQueue queue({kThreads * kPostsPerThread, size_t{1} << 30});

    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&queue, t] {
            for (int i = 0; i < kPostsPerThread; ++i) queue.Post({std::to_string(t), "OnTick", std::to_string(i)});
        });
    }
    std::vector<HostCallback> received;
    auto drain = [&] {
        for (HostCallback& callback : queue.TakeAll()) received.push_back(std::move(callback));
    };
    while (received.size() < static_cast<size_t>(kThreads * kPostsPerThread) / 2) drain();
    for (std::thread& host : hosts) host.join();
    drain();

    ASSERT_EQ(received.size(), static_cast<size_t>(kThreads * kPostsPerThread));
    std::vector<int> next(kThreads, 0);
    for (const HostCallback& callback : received) {
        const int thread = std::stoi(callback.objectName);
        ASSERT_EQ(std::stoi(callback.text), next[thread]) << "thread " << thread;
        ++next[thread];
    }
}

}  // namespace
}  // namespace engine
