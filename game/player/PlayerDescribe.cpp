// The player's author-set fields and the methods content calls by name.
#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/player/Player.h"

namespace game {

// Hands the describer a name and this instance's own member for each tunable value, then a name
// and a member-function pointer for each callable action. The strings are separate from the C++
// identifiers: a member can be renamed freely while its string stays the same, but changing a
// string breaks the match with content that uses the old one.
void Player::Describe(Describer& d) {
    // One unbroken chain, each call made on the result of the one before, so a new entry goes
    // ahead of the closing semicolon. Each sound is followed by its own volume; keep such pairs
    // together when adding one. An overload of a listed method, say a second Jump, would leave
    // &Player::Jump naming two functions, and its entry may then need a cast to pick one.
    d.Field("GodMode", GodMode)
        .Field("moveSpeed", moveSpeed)
        .Field("maxJumpHeight", maxJumpHeight)
        .Field("minJumpHeight", minJumpHeight)
        .Field("timeToJumpApex", timeToJumpApex)
        .Field("numberOfJumpMax", numberOfJumpMax)
        .Field("coyoteTime", coyoteTime)
        .Field("jumpBufferTime", jumpBufferTime)
        .Field("maxFallSpeed", maxFallSpeed)
        .Field("JumpEffect", JumpEffect)
        .Field("wallJumpClimb", wallJumpClimb)
        .Field("wallJumpOff", wallJumpOff)
        .Field("wallLeap", wallLeap)
        .Field("wallSlideSpeedMax", wallSlideSpeedMax)
        .Field("wallStickTime", wallStickTime)
        .Field("maxHealth", maxHealth)
        .Field("HurtEffect", HurtEffect)
        .Field("invulnerableTime", invulnerableTime)
        .Field("invulnerableBlinkTime", invulnerableBlinkTime)
        .Field("jumpSound", jumpSound)
        .Field("jumpSoundVolume", jumpSoundVolume)
        .Field("landSound", landSound)
        .Field("landSoundVolume", landSoundVolume)
        .Field("wallSlideSound", wallSlideSound)
        .Field("wallSlideSoundVolume", wallSlideSoundVolume)
        .Field("hurtSound", hurtSound)
        .Field("hurtSoundVolume", hurtSoundVolume)
        .Field("deadSound", deadSound)
        .Field("deadSoundVolume", deadSoundVolume)
        .Field("rangeAttackSound", rangeAttackSound)
        .Field("rangeAttackSoundVolume", rangeAttackSoundVolume)
        .Field("meleeAttackSound", meleeAttackSound)
        .Field("meleeAttackSoundVolume", meleeAttackSoundVolume)
        .Field("allowMeleeAttack", allowMeleeAttack)
        .Field("allowRangeAttack", allowRangeAttack)
        .Field("allowSlideWall", allowSlideWall)
        .Method("MoveLeft", &Player::MoveLeft)
        .Method("MoveRight", &Player::MoveRight)
        .Method("StopMove", &Player::StopMove)
        .Method("FallDown", &Player::FallDown)
        .Method("Jump", &Player::Jump)
        .Method("JumpOff", &Player::JumpOff)
        .Method("MeleeAttack", &Player::MeleeAttack)
        .Method("RangeAttack", &Player::RangeAttack)
        .Method("Kill", &Player::Kill)
        .Method("GameFinish", &Player::GameFinish)
        .Method("AllowCheckWall", &Player::AllowCheckWall);
}

}  // namespace game
