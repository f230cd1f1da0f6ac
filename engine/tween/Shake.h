#pragma once
// The offsets of shakes and punches from their start value, as pure functions of the eased fraction.
namespace engine::detail {

struct TweenSlot;

/// A shake visits about vibrato × duration points, each roughly opposite the last (spread by
/// `randomness` degrees), smaller and smaller with fade-out, and ends back at the start (offset 0).
/// Fills `dims` values (2: x, y; 1: an angle).
void ShakeOffset(const TweenSlot& s, float fraction, float* out);
/// A punch swings out by `strength` and back, `vibrato` half-swings that die away to 0 by the end;
/// the swings past the start are scaled by `elasticity`.
void PunchOffset(const TweenSlot& s, float fraction, float* out);

}  // namespace engine::detail
