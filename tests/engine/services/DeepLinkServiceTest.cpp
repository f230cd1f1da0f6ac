/*
 * Sends links to a listening service through a socket in the file system and checks what its
 * listeners receive. Listen opens the socket, Send plays the part of a second process, and Deliver
 * puts in a link directly. Links sent over the socket reach the listener on the service's own
 * thread, so the tests collect them in an Inbox and wait for the expected number.
 */
#include "engine/services/DeepLinkService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using engine::DeepLinkService;

namespace {

class DeepLinkServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path of a local socket has room for only about a hundred bytes, which a short folder
        // name under /tmp respects. The process id keeps parallel runs apart.
        dir = fs::path("/tmp") / ("sj-links-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Listen refuses a folder that other users may write to, so the tests that need a socket
        // depend on this.
        fs::permissions(dir, fs::perms::owner_all);
        socket = (dir / DeepLinkService::SocketName).string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Collects links from the service's thread.
    struct Inbox {
        std::mutex mutex;
        std::condition_variable arrived;
        std::vector<std::string> links;
        std::function<void(const std::string&)> Listener() {
            return [this](const std::string& url) {
                std::lock_guard lock(mutex);
                links.push_back(url);
                arrived.notify_all();
            };
        }
        bool WaitFor(size_t count) {
            std::unique_lock lock(mutex);
            // The condition is checked before waiting too, so links that came earlier count and a
            // spurious wake-up does no harm. After five seconds without enough links the result is
            // false.
            return arrived.wait_for(lock, std::chrono::seconds(5), [&] { return links.size() >= count; });
        }
    };

    fs::path dir;
    std::string socket;
};

TEST_F(DeepLinkServiceTest, ALinkSentToTheRunningGameArrives) {
    DeepLinkService links;
    Inbox inbox;
    links.AddListener(inbox.Listener());
    ASSERT_EQ(links.Listen(socket), "");
    EXPECT_EQ(fs::status(socket).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << "only the user may open the socket";
    EXPECT_EQ(DeepLinkService::Send(socket, {"skipjack://level/1-2", "skipjack://shop"}), "");
    ASSERT_TRUE(inbox.WaitFor(2));
    EXPECT_EQ(inbox.links, (std::vector<std::string>{"skipjack://level/1-2", "skipjack://shop"}));
}

TEST_F(DeepLinkServiceTest, LinksOfTheCommandLineWaitForTheFirstListener) {
    DeepLinkService links;
    // No listener exists yet, so the service has to keep the link. AddListener hands it over
    // before it returns, which is why the check below needs no waiting.
    links.Deliver("skipjack://early");
    Inbox inbox;
    links.AddListener(inbox.Listener());
    EXPECT_EQ(inbox.links, std::vector<std::string>{"skipjack://early"});
}

TEST_F(DeepLinkServiceTest, AnOverlongLinkIsCutAndALeftoverSocketIsReplaced) {
    {
        // While the first service listens, the second must be turned away. Both are destroyed at
        // the end of this block, and the same path has to be usable again after it.
        DeepLinkService first;
        ASSERT_EQ(first.Listen(socket), "");
        DeepLinkService second;
        EXPECT_NE(second.Listen(socket).find("another game listens"), std::string::npos);
    }
    DeepLinkService links;
    Inbox inbox;
    links.AddListener(inbox.Listener());
    ASSERT_EQ(links.Listen(socket), "");
    // The link is 11 + 10000 = 10011 bytes long. Sending it succeeds all the same, and the cut
    // shows only in what arrives.
    EXPECT_EQ(DeepLinkService::Send(socket, {"skipjack://" + std::string(10000, 'a')}), "");
    ASSERT_TRUE(inbox.WaitFor(1));
    EXPECT_EQ(inbox.links[0].size(), DeepLinkService::MaxLinkBytes);
}

TEST_F(DeepLinkServiceTest, NoSocketInAFolderOthersMayWriteAndNoSendWithoutAGame) {
    fs::permissions(dir, fs::perms::owner_all | fs::perms::others_write | fs::perms::others_exec);
    DeepLinkService links;
    EXPECT_NE(links.Listen(socket).find("can be written by other users"), std::string::npos);
    // The refused Listen left nobody at the socket, so sending has to report that.
    EXPECT_EQ(DeepLinkService::Send(socket, {"skipjack://x"}), "no game is running with this data folder");
}

}  // namespace
