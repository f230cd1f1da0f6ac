#pragma once
// Game time, frame time and the global time scale of a run. One frame is one fixed step.

namespace engine {

struct Clock {
    static constexpr float FixedStep = 1.0f / 60.0f;

    float timeScale = 1.0f;      ///< 0 freezes movement, timers and every wait
    float time = 0;              ///< game time in seconds: the sum of scaled frame times
    float deltaTime = 0;         ///< this frame's scaled frame time: FixedStep × timeScale
    float unscaledTime = 0;      ///< seconds of fixed steps, ignoring the time scale
    float unscaledDeltaTime = 0;
    long frameCount = 0;
    int targetFrameRate = 60;

    void Advance() {
        unscaledDeltaTime = FixedStep;
        deltaTime = FixedStep * (timeScale < 0 ? 0 : timeScale);
        time += deltaTime;
        unscaledTime += unscaledDeltaTime;
        ++frameCount;
    }
};

}  // namespace engine
