#pragma once
// The character the user steers: turns left/right/down input and jump presses into a velocity with
// gravity derived from a jump height and a time to apex, air jumps, wall slides and wall jumps, damage
// with knock-back, death and respawn. Its Controller2D moves it after all per-frame updates.
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"

#include <functional>

namespace engine {
class Animator;
class InputState;
class AudioClip;
class Collider;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Controller2D;
class MeleeAttack;
class RangeAttack;

class Player : public Component, public ICanTakeDamage {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Describe(Describer& d) override;

    // Input, from the on-screen controls and the keyboard.
    void MoveLeft();
    void MoveRight();
    void StopMove();
    /// Asks to drop through the one-way platform under the feet.
    void FallDown();
    void Jump();
    /// The jump control was released: a rising jump is cut to the short jump's speed.
    void JumpOff();
    void MeleeAttack();
    void RangeAttack();

    /// Replaces the velocity (springs, bounces, pushes), units per second.
    void SetForce(Vector2 force);
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;
    /// Heals up to maxHealth and shows the amount given as floating text.
    void GiveHealth(int hearthToGive, SceneObject* instigator);
    void Kill();
    /// Placed at a checkpoint, alive again with full health.
    void RespawnAt(Vector2 pos);
    /// The level is won: the character stops taking input.
    void GameFinish();
    /// Re-enables wall handling; also called by name 0.1 s after a wall jump.
    void AllowCheckWall();

    /// True for invulnerableTime seconds after a hit that took health.
    bool IsInvulnerable() const;

    bool isFacingRight() const;
    /// Turns the character round (negates the horizontal scale); not while wall sliding.
    void Flip();

    bool GodMode = false;
    float moveSpeed = 3;
    float accelerationTimeAirborne = 0.2f;
    float accelerationTimeGrounded = 0.1f;
    static constexpr float DefaultMaxJumpHeight = 3, DefaultMinJumpHeight = 1, DefaultTimeToJumpApex = 0.4f;
    float maxJumpHeight = DefaultMaxJumpHeight;
    float minJumpHeight = DefaultMinJumpHeight;
    float timeToJumpApex = DefaultTimeToJumpApex;
    int numberOfJumpMax = 1;   ///< jumps in one go, the ground jump included
    int numberOfJumpLeft = 0;
    /// Seconds after walking off a ledge during which a jump still counts as a ground jump (0: none).
    float coyoteTime = 0;
    /// Seconds before landing during which a jump press that did nothing is kept and jumps on landing (0: none).
    float jumpBufferTime = 0;
    /// Fastest fall under gravity, units per second (0: no cap).
    float maxFallSpeed = 0;
    const Template* JumpEffect = nullptr;
    Vector2 wallJumpClimb;  ///< pushing towards the wall
    Vector2 wallJumpOff;    ///< no horizontal input
    Vector2 wallLeap;       ///< pushing away from the wall
    float wallSlideSpeedMax = 3;
    float wallStickTime = 0.25f;
    float timeToWallUnstick = 0;
    int maxHealth = 0;
    int Health = 0;
    const Template* HurtEffect = nullptr;
    /// Seconds after a hit during which further hits are ignored (0: every hit counts).
    float invulnerableTime = 0;
    /// While invulnerable the sprite turns faint and back every this many seconds (0: no blink).
    float invulnerableBlinkTime = 0;
    const engine::AudioClip* jumpSound = nullptr;
    float jumpSoundVolume = 0.5f;
    const engine::AudioClip* landSound = nullptr;
    float landSoundVolume = 0.5f;
    const engine::AudioClip* wallSlideSound = nullptr;
    float wallSlideSoundVolume = 0.5f;
    const engine::AudioClip* hurtSound = nullptr;
    float hurtSoundVolume = 0.5f;
    const engine::AudioClip* deadSound = nullptr;
    float deadSoundVolume = 0.5f;
    const engine::AudioClip* rangeAttackSound = nullptr;
    float rangeAttackSoundVolume = 0.5f;
    const engine::AudioClip* meleeAttackSound = nullptr;
    float meleeAttackSoundVolume = 0.5f;
    bool isPlayedLandSound = false;
    bool allowMeleeAttack = false;
    bool allowRangeAttack = false;
    bool allowSlideWall = false;

    game::RangeAttack* rangeAttack = nullptr;  ///< optional, found when the component first runs
    game::MeleeAttack* meleeAttack = nullptr;  ///< optional, likewise
    float gravity = 0;          ///< negative, units per second squared
    float maxJumpVelocity = 0;  ///< take-off speed of a full jump
    float minJumpVelocity = 0;  ///< take-off speed of the shortest jump and of air jumps
    Vector3 velocity;           ///< units per second; z stays 0
    float velocityXSmoothing = 0;
    bool wallSliding = false;
    int wallDirX = 1;
    /// x in {-1, 0, 1}; y = -1 asks to drop through a one-way platform.
    Vector2 input;
    Controller2D* controller = nullptr;  ///< required
    engine::Animator* anim = nullptr;
    /// Added when the component first runs; loops wallSlideSound while sliding, whatever the sound switch.
    engine::AudioSource* soundFx = nullptr;
    bool isPlaying = true;   ///< alive and under control
    bool isFinish = false;   ///< from GameFinish until the next RespawnAt
    bool allowCheckWall = true;
    float invulnerableUntil = 0;  ///< game time at which the period after the last hit ends
    float airborneTime = 0;       ///< seconds since the controller last reported ground under the feet
    bool mayCoyoteJump = false;   ///< left the ground without jumping, so a late jump may still take off
    float bufferedJumpAge = -1;   ///< seconds since a kept jump press (negative: none kept)
    bool bufferedJumpReleased = false;  ///< the kept press was let go before landing: jump short

    /// Slack on the feel windows so a window of a whole number of frames is not lost to rounding.
    static constexpr float feelWindowSlack = 1e-4f;

    /// Where the keys are read from: the run's input when null; a ghost reads its own recorded input.
    const engine::InputState* inputSource = nullptr;
    /// The one-shot requests a player makes (moving is read from `input`).
    enum class Command { Jump, JumpOff, Fire, Strike };
    /// Told of every jump, jump release and attack asked for (by keys, pad or touch), for the ghost's record.
    std::function<void(Command)> onCommand;

    static constexpr float wallJumpCheckDelay = 0.1f;  ///< seconds before wall handling resumes after a wall jump

private:
    /// gravity and the jump velocities from the jump fields (the defaults when those give no finite numbers).
    void ComputeJump();
    void ReadKeyboard();
    /// Moves and requests from this frame's actions (the run's, or a recorded input's).
    template <class Actions> void ReadActions(const Actions& actions);
    void DoJump();
    void DoJumpOff();
    void SetAnimationParameters();
    void ResetAnimation();
    /// Returns false when wall handling holds the rest of this frame's step back.
    bool HandleWall();
    /// Ground under the feet, or just left by walking off within coyoteTime.
    bool CanGroundJump() const;
    /// Jumps on landing when a press was kept for it within jumpBufferTime.
    void TakeBufferedJump();
    void StartWallSlideSound();
    void StopWallSlideSound();
    /// Blinks the sprite while invulnerable and makes it whole again when the period ends.
    void ShowInvulnerability();

    engine::SpriteRenderer* sprite = nullptr;
    bool blinking = false;
};

/// The player component on the object of a touching collider, or null for any other collider.
Player* PlayerOf(const engine::Collider& other);

}  // namespace game
