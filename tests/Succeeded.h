#pragma once
// ASSERT_TRUE(Succeeded(rt.LoadSceneNow("World 1-1"))): a failed result prints its message.
#include "engine/core/Result.h"

#include <gtest/gtest.h>

template <class T> ::testing::AssertionResult Succeeded(const engine::Result<T>& result) {
    if (result) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.Error();
}

/// The message of a result that must be a failure (a test failure when it succeeded).
template <class T> std::string FailureOf(const engine::Result<T>& result) {
    EXPECT_FALSE(result) << "expected a failure";
    return result.Error();
}
