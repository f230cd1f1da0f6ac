/*
 * Gives tween tests a runtime with one target object in its active scene, and steps it a given
 * number of frames at a time.
 */
#pragma once
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

namespace tweentest {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { object = rt.ActiveScene().CreateObject("Target"); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step();
    }
    engine::Transform& T() { return object->GetTransform(); }

    engine::Runtime rt;
    engine::SceneObject* object = nullptr;
};

}  // namespace tweentest
