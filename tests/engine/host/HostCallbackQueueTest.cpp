/*
 * Checks the queue that carries host callbacks from posting threads to the one that drains it. The
 * first test fixes the single-threaded contract: TakeAll returns the posts in order and leaves the
 * queue empty. The second has several threads post while the main thread drains, then uses numbers
 * carried in the callbacks to prove that none was lost, doubled or reordered within its thread.
 */
#include "engine/host/HostCallbackQueue.h"

#include <gtest/gtest.h>

#include <thread>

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

// Host threads post while the main thread drains, as on a device: nothing is lost or doubled, and
// each thread's callbacks arrive in the order it posted them.
TEST(HostCallbackQueueTest, PostsFromOtherThreadsWhileDrainingAllArriveInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPostsPerThread = 2000;
    HostCallbackQueue queue;

    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&queue, t] {
            // The object name carries the thread's number and the text the post's index, which
            // lets the receiving side check each thread's order.
            for (int i = 0; i < kPostsPerThread; ++i) queue.Post({std::to_string(t), "OnTick", std::to_string(i)});
        });
    }
    std::vector<HostCallback> received;
    // Draining up to half of the 8000 posts makes taking overlap with posting. The rest is left
    // for the drain after the joins.
    auto drain = [&] {
        for (HostCallback& callback : queue.TakeAll()) received.push_back(std::move(callback));
    };
    while (received.size() < static_cast<size_t>(kThreads * kPostsPerThread) / 2) drain();
    for (std::thread& host : hosts) host.join();
    // With the threads joined no post can still be on its way, so this last drain collects
    // whatever remains.
    drain();

    ASSERT_EQ(received.size(), static_cast<size_t>(kThreads * kPostsPerThread));
    // The index expected next from each thread. Threads may interleave freely, but a gap, repeat
    // or swap within one thread breaks its count.
    std::vector<int> next(kThreads, 0);
    for (const HostCallback& callback : received) {
        const int thread = std::stoi(callback.objectName);
        ASSERT_EQ(std::stoi(callback.text), next[thread]) << "thread " << thread;
        ++next[thread];
    }
}

}  // namespace
}  // namespace engine
