#pragma once
// A timeline of tweens, intervals and callbacks that runs as one tween:
//   auto seq = Tween::NewSequence(owner);
//   seq.Append(Tween::Scale(a, 1, 0.18f)).Append(Tween::Scale(b, 1, 0.18f)).Join(Tween::Fade(...))
//      .AppendInterval(0.5f).AppendCallback([] {...});
// Build it in the frame it is made; it starts on the next animation phase. A tween placed in a sequence
// runs only there (its own delay counts from its place); an endless tween counts one loop.
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenHandle handle) : TweenHandle(std::move(handle)) {}

    /// After everything placed so far.
    TweenSequence& Append(const TweenHandle& tween);
    /// At the same start as the last placed tween.
    TweenSequence& Join(const TweenHandle& tween);
    /// At `time` seconds from the sequence's start.
    TweenSequence& Insert(float time, const TweenHandle& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> action);
    TweenSequence& InsertCallback(float time, std::function<void()> action);

    /// The length of one run so far.
    float Duration() const;

private:
    void Place(float time, const TweenHandle& tween);
};

}  // namespace engine
