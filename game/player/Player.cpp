/*
 * Turns input into a velocity and lets the controller carry it out. Update reads the actions,
 * spends a kept jump press, smooths the horizontal speed, handles walls and adds gravity;
 * LateUpdate then hands velocity times frame time to Move and corrects the vertical speed from the
 * contacts found. Those contacts, in controller->collisions, are what the next Update works from,
 * so its decisions rest on the previous move. The flag isPlaying gates walking, jumps, attacks and
 * damage: Kill and GameFinish clear it, RespawnAt sets it again.
 */
#include "game/player/Player.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/InputActions.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/player/Controller2D.h"
#include "game/player/MeleeAttack.h"
#include "game/player/RangeAttack.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game {

using engine::Key;

void Player::Awake() {
    controller = GetComponent<Controller2D>();
    anim = GetComponent<engine::Animator>();
    sprite = GetComponent<engine::SpriteRenderer>();
}

// Enabling puts the character at the origin, so a start position has to be set afterwards.
void Player::OnEnable() { GetTransform().SetPosition(Vector3(0, 0, 0)); }

// With the defaults 3, 1 and 0.4 s, gravity is -6 / 0.16 = -37.5, the full take-off speed 37.5 *
// 0.4 = 15 and the short one sqrt(2 * 37.5 * 1), about 8.66. Start calls this once, so a later
// change to the jump fields does not reach these values by itself.
void Player::ComputeJump() {
    gravity = -2 * maxJumpHeight / (timeToJumpApex * timeToJumpApex);
    maxJumpVelocity = std::fabs(gravity) * timeToJumpApex;
    minJumpVelocity = std::sqrt(2 * std::fabs(gravity) * minJumpHeight);
    if (math::IsFinite(gravity) && math::IsFinite(maxJumpVelocity) && math::IsFinite(minJumpVelocity)) return;
    // A time to the apex of 0 (or heights below 0) divides by zero or takes the root of a negative number.
    Log::Warning("{}: the jump (maxJumpHeight {}, minJumpHeight {}, timeToJumpApex {}) gives no finite gravity; "
                 "using the default jump",
                 GameObject().Path(), maxJumpHeight, minJumpHeight, timeToJumpApex);
    gravity = -2 * DefaultMaxJumpHeight / (DefaultTimeToJumpApex * DefaultTimeToJumpApex);
    maxJumpVelocity = std::fabs(gravity) * DefaultTimeToJumpApex;
    minJumpVelocity = std::sqrt(2 * std::fabs(gravity) * DefaultMinJumpHeight);
}

void Player::Start() {
    if (!controller) controller = GetComponent<Controller2D>();
    rangeAttack = GetComponent<game::RangeAttack>();
    meleeAttack = GetComponent<game::MeleeAttack>();

    ComputeJump();
    Health = maxHealth;
    numberOfJumpLeft = numberOfJumpMax;
    soundFx = GameObject().AddComponent<engine::AudioSource>();
    soundFx->clip = wallSlideSound;
    soundFx->volume = wallSlideSoundVolume;
    soundFx->loop = true;
    isPlaying = true;
}

void Player::Update() {
    // Keys come first: a press on the landing frame then jumps directly and clears any kept press,
    // which leaves TakeBufferedJump nothing to repeat.
    ReadKeyboard();
    TakeBufferedJump();
    SetAnimationParameters();

    const CollisionInfo& c = controller->collisions;
    const float dt = Time().deltaTime;
    wallDirX = c.left ? -1 : 1;

    float target = input.x * moveSpeed;
    velocity.x = math::SmoothDamp(velocity.x, target, velocityXSmoothing,
                                  c.below ? accelerationTimeGrounded : accelerationTimeAirborne, dt);

    // Cleared only now because the input read above needs last frame's value to tell a wall jump
    // from an air jump; HandleWall sets it again while the slide lasts.
    wallSliding = false;
    // False can come for a short time after a wall jump. Gravity, the landing sound and turning
    // are then skipped, so the jump keeps its vertical speed.
    if (!HandleWall()) return;

    bool wallOnFacingSide = c.faceDir == -1 ? c.left : c.right;
    if (!wallOnFacingSide) {
        wallSliding = false;
        allowCheckWall = true;
    }

    velocity.y += gravity * dt;
    if (maxFallSpeed > 0) velocity.y = std::max(velocity.y, -maxFallSpeed);

    if (c.below) {
        if (!isPlayedLandSound) {
            SoundManager::PlaySfx(landSound, landSoundVolume);
            isPlayedLandSound = true;
        }
    } else {
        isPlayedLandSound = false;
    }

    if ((velocity.x > 0 && !isFacingRight()) || (velocity.x < 0 && isFacingRight())) Flip();
}

bool Player::HandleWall() {
    const CollisionInfo& c = controller->collisions;
    bool pushingIntoWall = (c.left && input.x == -1) || (c.right && input.x == 1);
    // Stick time still left keeps the wall handling going after the push ends, so the player can
    // let go or press away and still jump off the wall.
    bool applies = timeToWallUnstick > 0 || (allowSlideWall && pushingIntoWall && !c.below && velocity.y < 0);
    if (!applies) {
        StopWallSlideSound();
        return true;
    }
    if (!allowCheckWall) return false;
    if (c.left || c.right) {
        wallSliding = true;
        StartWallSlideSound();
        // A fall at 8 is slowed to wallSlideSpeedMax, 3 by default; slower falls and rises are
        // kept.
        velocity.y = std::max(velocity.y, -wallSlideSpeedMax);
        if (timeToWallUnstick > 0) {
            velocityXSmoothing = 0;
            velocity.x = 0;
            // The time runs down only while the input is not towards the wall; pushing towards it
            // fills it up again. At 0.02 s a frame, the default 0.25 s holds the body for 13
            // frames.
            if (input.x != float(wallDirX)) timeToWallUnstick -= Time().deltaTime;
            else timeToWallUnstick = wallStickTime;
        } else {
            timeToWallUnstick = wallStickTime;
        }
    }
    return true;
}

void Player::LateUpdate() {
    ShowInvulnerability();
    controller->Move(velocity * Time().deltaTime, input, false);
    if (controller->collisions.above || controller->collisions.below) {
        // Otherwise gravity would pile up while standing, and a body that hit a ceiling would hang
        // there until its rise wore off.
        velocity.y = 0;
        wallSliding = false;
        allowCheckWall = true;
    }
    if (controller->collisions.below) {
        airborneTime = 0;
        mayCoyoteJump = true;
    } else {
        airborneTime += Time().deltaTime;
    }
}

bool Player::CanGroundJump() const {
    if (controller->collisions.below) return true;
    // Only a walk (or fall) off a ledge: not after a jump, a spring or a knock-back upwards.
    return coyoteTime > 0 && mayCoyoteJump && velocity.y <= 0 && airborneTime <= coyoteTime + feelWindowSlack;
}

// With jumpBufferTime 0.1, a press 0.06 s before landing jumps on contact and one 0.15 s before is
// dropped. It uses DoJump, not Jump, since onCommand was already told of the press.
void Player::TakeBufferedJump() {
    if (bufferedJumpAge < 0) return;
    if (!controller->collisions.below) {
        bufferedJumpAge += Time().deltaTime;
        if (bufferedJumpAge > jumpBufferTime + feelWindowSlack) bufferedJumpAge = -1;
        return;
    }
    bool cutShort = bufferedJumpReleased;
    bufferedJumpAge = -1;
    DoJump();
    if (cutShort) DoJumpOff();
}

namespace {

/// A recorded input state read as the game's actions.
struct SourceActions {
    const engine::InputState& source;
    bool Held(Action a) const { return source.GetAction(a); }
    bool Pressed(Action a) const { return source.GetActionDown(a); }
    bool Released(Action a) const { return source.GetActionUp(a); }
};

}  // namespace

template <class Actions> void Player::ReadActions(const Actions& actions) {
    // Left wins when both are held. With neither held, only a release changes the input, so a
    // direction set by a touch button survives while no key is in use.
    if (actions.Held(Action::Left)) MoveLeft();
    else if (actions.Held(Action::Right)) MoveRight();
    else if (actions.Released(Action::Left) || actions.Released(Action::Right)) input = Vector2(0, 0);

    if (actions.Pressed(Action::Down)) input = Vector2(0, -1);
    else if (actions.Released(Action::Down)) input = Vector2(0, 0);

    if (actions.Pressed(Action::Jump)) Jump();
    if (actions.Released(Action::Jump)) JumpOff();

    if (actions.Pressed(Action::Fire)) RangeAttack();
    if (actions.Pressed(Action::Strike)) MeleeAttack();
}

void Player::ReadKeyboard() {
    if (inputSource) ReadActions(SourceActions{*inputSource});
    else if (GetRuntime().input) ReadActions(InputActions::Of(GetRuntime()));
}

void Player::SetAnimationParameters() {
    if (!anim) return;
    anim->SetFloat("speed", std::fabs(input.x));
    // The real vertical speed and ground contact, so rising, falling and landing clips can follow them.
    anim->SetFloat("height_speed", velocity.y);
    anim->SetBool("isGrounded", controller->collisions.below);
    anim->SetBool("isWall", wallSliding);
}

void Player::ResetAnimation() {
    if (!anim) return;
    anim->SetFloat("speed", 0);
    anim->SetFloat("height_speed", 0);
    anim->SetBool("isGrounded", true);
    anim->SetBool("isWall", false);
    anim->SetTrigger("reset");
}

bool Player::isFacingRight() const { return GetTransform().LocalScale().x > 0; }

void Player::Flip() {
    if (wallSliding) return;
    Vector3 s = GetTransform().LocalScale();
    GetTransform().SetLocalScale(Vector3(-s.x, s.y, s.z));
}

void Player::MoveLeft() {
    if (!isPlaying) return;
    input = Vector2(-1, 0);
    if (isFacingRight()) Flip();
}

void Player::MoveRight() {
    if (!isPlaying) return;
    input = Vector2(1, 0);
    if (!isFacingRight()) Flip();
}

void Player::StopMove() { input = Vector2(0, 0); }

void Player::FallDown() { input = Vector2(0, -1); }

void Player::Jump() {
    // Told before any check, so the listener also hears of presses that lead to no jump.
    if (onCommand) onCommand(Command::Jump);
    DoJump();
}

void Player::DoJump() {
    if (!isPlaying) return;
    if (wallSliding) {
        // Without this HandleWall, still seeing the wall, would zero velocity.x and undo the jump.
        allowCheckWall = false;
        Invoke("AllowCheckWall", wallJumpCheckDelay);
        // A wall on the left gives wallDirX -1 and away 1, so a wallLeap.x of 10 throws the body
        // right at 10.
        float away = -float(wallDirX);
        if (input.x == float(wallDirX)) {
            velocity.x = away * wallJumpClimb.x;
            velocity.y = wallJumpClimb.y;
        } else if (input.x == 0) {
            velocity.x = away * wallJumpOff.x;
            velocity.y = wallJumpOff.y;
        } else {
            // Flip refuses to turn a sliding body, so the flag has to go first.
            wallSliding = false;
            Flip();
            velocity.x = away * wallLeap.x;
            velocity.y = wallLeap.y;
        }
        SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
    } else if (CanGroundJump()) {
        mayCoyoteJump = false;
        bufferedJumpAge = -1;
        velocity.y = maxJumpVelocity;
        GetScene().Spawn(JumpEffect, GetTransform().Position(), GetTransform().Rotation());
        SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
        numberOfJumpLeft = numberOfJumpMax;
    } else {
        // The press is counted first, then judged. With numberOfJumpMax 2, the first air press
        // after a ground jump leaves 1 and jumps; the second leaves 0 and can only be kept for
        // landing.
        numberOfJumpLeft--;
        if (numberOfJumpLeft < 1) {
            // Nothing to jump with now: keep the press for a landing that comes soon.
            if (jumpBufferTime > 0) {
                bufferedJumpAge = 0;
                bufferedJumpReleased = false;
            }
            return;
        }
        velocity.y = minJumpVelocity;
        GetScene().Spawn(JumpEffect, GetTransform().Position(), GetTransform().Rotation());
        SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
    }
}

void Player::JumpOff() {
    if (onCommand) onCommand(Command::JumpOff);
    DoJumpOff();
}

void Player::DoJumpOff() {
    if (bufferedJumpAge >= 0) bufferedJumpReleased = true;
    // Any faster rise is cut, one given by SetForce included; a slower rise or a fall is left
    // alone.
    if (velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
}

void Player::MeleeAttack() {
    if (onCommand) onCommand(Command::Strike);
    // Attack() comes last because it starts the strike and its waiting time; when it refuses,
    // neither animation nor sound follows.
    if (!isPlaying || !allowMeleeAttack || !meleeAttack || !meleeAttack->Attack()) return;
    if (anim) anim->SetTrigger("melee_attack");
    SoundManager::PlaySfx(meleeAttackSound, meleeAttackSoundVolume);
}

void Player::RangeAttack() {
    if (onCommand) onCommand(Command::Fire);
    if (!isPlaying || !allowRangeAttack || !rangeAttack || !rangeAttack->Fire()) return;
    if (anim) anim->SetTrigger("range_attack");
    SoundManager::PlaySfx(rangeAttackSound, rangeAttackSoundVolume);
}

void Player::SetForce(Vector2 force) { velocity = Vector3(force.x, force.y, 0); }

void Player::TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 /*hitPoint*/) {
    if (!isPlaying || IsInvulnerable()) return;
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    if (instigator) GetScene().Spawn(HurtEffect, instigator->GetTransform().Position(), 0);
    // God mode still gets the hurt sound and effect, but loses no health and is not knocked back.
    if (GodMode) return;

    Health -= int(damage);
    if (invulnerableTime > 0) invulnerableUntil = Time().time + invulnerableTime;
    if (Health <= 0) {
        // Every kill goes through the level manager; a scene without one (menus, tests) kills directly.
        if (LevelManager::Instance) LevelManager::Instance->KillPlayer();
        else Kill();
    }

    // The force only switches the knock-back on; its size is not used. The speeds come from the
    // body's own: one running at 3 is thrown at 10, and one falling at 8 is sent up at 8.
    if (force.x != 0 || force.y != 0) {
        float dx = GetTransform().Position().x - (instigator ? instigator->GetTransform().Position().x : 0.0f);
        float horizontal = math::Clamp(std::fabs(velocity.x), 10, 15);
        velocity.x = dx >= 0 ? horizontal : -horizontal;
        float vertical = math::Clamp(std::fabs(velocity.y), 5, 15);
        velocity.y = velocity.y >= 0 ? -vertical : vertical;
        velocity.z = 0;
    }
    SoundManager::PlayVibration();
}

void Player::GiveHealth(int hearthToGive, SceneObject* /*instigator*/) {
    Health = std::min(Health + hearthToGive, maxHealth);
    if (GameManager::Instance) {
        Vector3 p = GetTransform().Position();
        GameManager::Instance->ShowFloatingText("+" + std::to_string(hearthToGive), Vector2(p.x, p.y),
                                                Color{1, 0, 0, 1});
    }
}

void Player::Kill() {
    // Lets only the first call of a life through, and ignores deaths after the level is won.
    if (!isPlaying) return;
    isPlaying = false;
    input = Vector2(0, 0);
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    StopWallSlideSound();
    if (anim) anim->SetTrigger("dead");
    // A short hop upwards; with HandlePhysic off, gravity then takes the body down through the
    // floor.
    velocity = Vector3(0, 7, 0);
    mayCoyoteJump = false;
    bufferedJumpAge = -1;
    Health = 0;
    controller->HandlePhysic = false;
    SoundManager::PlayVibration();
}

void Player::RespawnAt(Vector2 pos) {
    GetTransform().SetPosition(Vector3(pos.x, pos.y, 0));
    isPlaying = true;
    // Cleared before ShowInvulnerability runs, so the sprite is whole at once even when death came
    // in mid-blink.
    invulnerableUntil = 0;
    ShowInvulnerability();
    isFinish = false;
    Health = maxHealth;
    ResetAnimation();
    std::vector<engine::BoxCollider2D*> boxes;
    GameObject().GetComponents(boxes);
    for (auto* b : boxes) b->SetEnabled(true);
    std::vector<engine::CircleCollider2D*> circles;
    GameObject().GetComponents(circles);
    for (auto* c : circles) c->SetEnabled(true);
    controller->HandlePhysic = true;
}

// Unlike Kill, this leaves collisions on, so a character that wins in mid-air still lands. Later
// damage is ignored because isPlaying is false.
void Player::GameFinish() {
    input = Vector2(0, 0);
    isPlaying = false;
    isFinish = true;
}

void Player::AllowCheckWall() { allowCheckWall = true; }

bool Player::IsInvulnerable() const { return isPlaying && Time().time < invulnerableUntil; }

void Player::ShowInvulnerability() {
    if (!sprite) return;
    bool faint = false;
    if (IsInvulnerable() && invulnerableBlinkTime > 0) {
        float left = invulnerableUntil - Time().time;
        // With a blink time of 0.5, 0.75 s left gives 1, faint, and 0.4 s left gives 0, whole. The
        // last stretch is thus whole, and the period ends without a jump in opacity.
        faint = int(left / invulnerableBlinkTime) % 2 == 1;
    }
    if (faint == blinking) return;
    blinking = faint;
    sprite->color.a = faint ? 0.25f : 1.0f;
}

void Player::StartWallSlideSound() {
    // Called on each sliding frame, so a loop already running is left to run on.
    if (soundFx && !soundFx->IsPlaying()) soundFx->Play();
}

void Player::StopWallSlideSound() {
    if (soundFx && soundFx->IsPlaying()) soundFx->Stop();
}

Player* PlayerOf(const engine::Collider& other) { return other.GameObject().GetComponent<Player>(); }

}  // namespace game
