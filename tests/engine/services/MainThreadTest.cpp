/*
 * Checks that callbacks posted to a main-thread queue run when that queue is drained, and that a
 * listener list can change while it is being raised. In the threaded tests, workers post, or join
 * and leave, while the test thread owns the draining or raising; totals are compared after the
 * workers are joined.
 */
#include "engine/services/ListenerList.h"
#include "engine/services/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(MainThread, CallbacksPostedFromOtherThreadsRunOnlyWhenTheMainThreadAsksInOrderPerThread) {
    engine::MainThread main;
    std::vector<int> ran;  // touched only on this thread
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                main.Post([&ran, t, i, &main] {
                    EXPECT_TRUE(main.IsMainThread());
                    // Packs thread and index into one number: thread 2's callback 37 gives 2037,
                    // which the loop below splits with / and %. The index must stay below 1000.
                    ran.push_back(t * 1000 + i);
                });
        });
    for (auto& w : workers) w.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame asks";
    main.RunQueued();
    ASSERT_EQ(ran.size(), 800u);
    std::vector<int> last(4, -1);
    for (int v : ran) {
        EXPECT_GT(v % 1000, last[v / 1000]) << "one thread's callbacks keep their order";
        last[v / 1000] = v % 1000;
    }
}

TEST(MainThread, ACallbackThatPostsAgainWaitsForTheNextFrame) {
    engine::MainThread main;
    int runs = 0;
    // A named std::function because a lambda cannot name itself.
    std::function<void()> again = [&] {
        ++runs;
        main.Post(again);
    };
    main.Post(again);
    main.RunQueued();
    EXPECT_EQ(runs, 1);
    main.RunQueued();
    EXPECT_EQ(runs, 2);
}

TEST(ListenerList, ListenersJoinAndLeaveFromOtherThreadsWhileItIsRaised) {
    engine::ListenerList<int> list;
    std::atomic<int> calls{0};
    list.Add([&](int v) { calls += v; });
    std::atomic<bool> done{false};
    std::vector<std::thread> churn;
    for (int t = 0; t < 3; ++t)
        churn.emplace_back([&] {
            while (!done) list.Remove(list.Add([](int) {}));
        });
    for (int i = 0; i < 2000; ++i) list.Raise(1);
    // Must come before the joins, since the workers loop until they see it.
    done = true;
    for (auto& t : churn) t.join();
    EXPECT_EQ(calls.load(), 2000) << "the listener that stayed heard every raise";
    EXPECT_EQ(list.Count(), 1u) << "every joiner left again";
}

TEST(ListenerList, AListenerMayLeaveWhileBeingCalled) {
    engine::ListenerList<> list;
    int token = 0, calls = 0;
    // Captured by reference, as the token is assigned after the lambda is made.
    token = list.Add([&] {
        ++calls;
        list.Remove(token);
    });
    list.Raise();
    list.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
