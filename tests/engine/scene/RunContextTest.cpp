/*
 * Checks that a run's context holds one value per type, looked up by the type it was stored under,
 * and ends its values in reverse order of creation. Noted writes its name to a list when
 * destroyed, which makes those endings visible.
 */
#include "engine/scene/RunContext.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Keeps a reference to the list, so the list must outlive whatever holds the value.
struct Noted {
    Noted(std::vector<std::string>& log_, std::string name_) : log(log_), name(std::move(name_)) {}
    ~Noted() { log.push_back(name); }
    std::vector<std::string>& log;
    std::string name;
};
// A second type, so that one context can hold both without the newer replacing the older.
struct Other : Noted {
    using Noted::Noted;
};

class Service {
public:
    virtual ~Service() = default;
    virtual int Answer() const = 0;
};
class ServiceImpl : public Service {
public:
    int Answer() const override { return 42; }
};

TEST(RunContext, OneValuePerTypeReplacedByEmplaceAndMadeOnceByGet) {
    RunContext ctx;
    std::vector<std::string> gone;
    EXPECT_EQ(ctx.Find<Noted>(), nullptr);
    ctx.Emplace<Noted>(gone, "first");
    ctx.Emplace<Noted>(gone, "second");
    EXPECT_EQ(gone, (std::vector<std::string>{"first"}));
    // A value exists already, so Get returns it and makes no "third".
    EXPECT_EQ(ctx.Get<Noted>(gone, "third").name, "second");
    EXPECT_TRUE(ctx.Erase<Noted>());
    EXPECT_FALSE(ctx.Erase<Noted>());
    EXPECT_EQ(ctx.Find<Noted>(), nullptr);
}

TEST(RunContext, AnInterfaceIsFoundByItsOwnType) {
    RunContext ctx;
    ctx.Emplace<Service, ServiceImpl>();
    ASSERT_NE(ctx.Find<Service>(), nullptr);
    EXPECT_EQ(ctx.Find<Service>()->Answer(), 42);
    // The key is the type named first in Emplace; the implementing type is not one.
    EXPECT_EQ(ctx.Find<ServiceImpl>(), nullptr);
}

TEST(RunContext, ValuesEndNewestFirstAfterTheRunsScene) {
    std::vector<std::string> gone;
    {
        Runtime rt;
        rt.Ctx().Emplace<Noted>(gone, "older");
        rt.Ctx().Emplace<Other>(gone, "newer");
        EXPECT_TRUE(gone.empty());
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"newer", "older"}));
    Runtime next;  // a later run starts from nothing
    EXPECT_EQ(next.Ctx().Find<Noted>(), nullptr);
}

}  // namespace
}  // namespace engine
