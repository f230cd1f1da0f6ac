/*
 * Carries the level through its phases and keeps the run's counters. Start loads coins, bullets
 * and points from Prefs into members, play changes those members, and GameFinish writes them back;
 * lives are read and written in Prefs directly. GameOver takes a life, and GotoCheckPoint resumes
 * with the snapshot from SaveCheckPoint or with the stored values. Other code reaches the manager
 * through Instance, which Awake sets and OnDestroy clears, so callers check it for null.
 */
#include "game/core/GameManager.h"

#include <fmt/format.h>

#include "engine/reflect/FieldTraits.h"
#include "game/ads/AdController.h"
#include "game/ads/Analytics.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelManager.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/level/FloatingText.h"
#include "game/player/CharacterHolder.h"
#include "game/player/Player.h"
#include "game/ui/MenuManager.h"

namespace game {
namespace {
// Indexes by the enum's number, so the names must stay in the order of the GameState values.
const char* StateName(GameState s) { return engine::EnumNames<GameState>::names[static_cast<size_t>(s)]; }
}  // namespace

void GameManager::Awake() {
    Instance = this;
    state = GameState::Menu;
    Player = FindObjectOfType<game::Player>();

    auto* holder = CharacterHolder::Instance;
    if (holder && holder->CharacterPicked && Player) {
        Transform& placeholder = Player->GetTransform();
        // The placed player is destroyed only once the copy exists; if the spawn gives nothing, it
        // stays in play. Player must then point at the copy's component, since the old one is
        // going away.
        if (SceneObject* copy = GetScene().Spawn(holder->CharacterPicked, placeholder.Position(), placeholder.Rotation())) {
            Player->GameObject().Destroy();
            Player = copy->GetComponent<game::Player>();
        }
    }
}

void GameManager::Start() {
    menuManager = FindObjectOfType<MenuManager>();
    soundManager = FindObjectOfType<SoundManager>();
    Coin = SavedCoins();
    Bullet = SavedBullets();
    Point = SavedPoints();
    // Requested at the start of the level, ahead of the ShowInterstitialAd calls in GameOver and
    // GameFinish.
    if (AdController::instance) AdController::instance->RequestAndLoadInterstitialAd();
}

void GameManager::OnDestroy() {
    // If another manager has already taken over Instance, its pointer must survive this one's
    // destruction.
    if (Instance == this) Instance = nullptr;
}

void GameManager::Describe(Describer& d) {
    d.Field("zeroLiveAction", zeroLiveAction)
        .Field("FadeInEffect", FadeInEffect)
        .Field("FloatingText", FloatingText)
        .Field("defaultLive", defaultLive)
        .Field("defaultBullet", defaultBullet)
        .Method("StartGame", &GameManager::StartGame)
        .Method("GameOver", &GameManager::GameOver)
        .Method("GotoCheckPoint", &GameManager::GotoCheckPoint)
        .Method("GameFinish", &GameManager::GameFinish)
        .Method("SaveCheckPoint", &GameManager::SaveCheckPoint);
}

void GameManager::SetState(GameState next) {
    if (next != state) Log::Info("Game state: {} -> {}", StateName(state), StateName(next));
    state = next;
}

// These accessors supply the default when a key is not stored, so a first run starts with
// defaultLive lives and defaultBullet bullets but 0 coins and points.
int GameManager::SavedLives() const { return Prefs(GetRuntime()).GetInt(GlobalValue::Lives, defaultLive); }
void GameManager::SetSavedLives(int value) { Prefs(GetRuntime()).SetInt(GlobalValue::Lives, value); }
int GameManager::SavedCoins() const { return Prefs(GetRuntime()).GetInt(GlobalValue::Coins, 0); }
void GameManager::SetSavedCoins(int value) { Prefs(GetRuntime()).SetInt(GlobalValue::Coins, value); }
int GameManager::SavedPoints() const { return Prefs(GetRuntime()).GetInt(GlobalValue::Points, 0); }
void GameManager::SetSavedPoints(int value) { Prefs(GetRuntime()).SetInt(GlobalValue::Points, value); }
int GameManager::SavedBullets() const { return Prefs(GetRuntime()).GetInt(GlobalValue::Bullets, defaultBullet); }
void GameManager::SetSavedBullets(int value) { Prefs(GetRuntime()).SetInt(GlobalValue::Bullets, value); }

void GameManager::StartGame() {
    SetState(GameState::Playing);
    if (auto* level = LevelManager::Instance) level->StartSequence(level->CountDownTimer());
}

void GameManager::GameOver() {
    SetState(GameState::Dead);
    // The life is taken in Prefs before the check below: with 1 life left this stores 0 and the
    // reset branch runs.
    SetSavedLives(SaturatingAdd(SavedLives(), -1));
    if (auto* menu = MenuManager::Instance) menu->StartSequence(menu->GameOverCo(1));
    if (soundManager) SoundManager::PlaySfx(soundManager->soundGameover, 0.5f);
    if (SavedLives() <= 0) {
        isNoLives = true;
        if (zeroLiveAction == ZeroLivesAction::ResetAllWorlds) {
            // With the keys gone, the Saved getters return their defaults, so nothing has to be
            // written back here.
            Prefs(GetRuntime()).DeleteAll();
            Log::Info("No lives left: every stored value was reset");
        } else {
            // The milder reset leaves coins and the world and level progress as stored.
            SetSavedBullets(defaultBullet);
            SetSavedLives(defaultLive);
            SetSavedPoints(0);
            Log::Info("No lives left: lives, bullets and points were reset");
        }
    }
    if (AdController::instance) AdController::instance->ShowInterstitialAd();
    Analytics::LogEvent(GetRuntime(), "Player_Die");
}

void GameManager::GotoCheckPoint() {
    SetState(GameState::Playing);
    // A snapshot counts only when it holds points: with 0 points the stored values are restored.
    if (savePointCheckPoint != 0) {
        Coin = saveCoinCheckPoint;
        Bullet = saveBulletCheckPoint;
        Point = savePointCheckPoint;
    } else {
        Coin = SavedCoins();
        Bullet = SavedBullets();
        Point = SavedPoints();
    }
    // The counters are restored before the level puts the player back, so anything reading them
    // during the respawn sees the restored values.
    if (auto* level = LevelManager::Instance) level->GotoCheckPoint();
    GetScene().Spawn(FadeInEffect, {}, 0);
}

void GameManager::GameFinish() {
    SetState(GameState::Finish);
    if (Player) Player->GameFinish();
    if (auto* menu = MenuManager::Instance) menu->StartSequence(menu->GamefinishCo(2));
    if (soundManager) SoundManager::PlaySfx(soundManager->soundGamefinish, 0.5f);

    // GotoCheckPoint falls back to these stored values when there is no snapshot, so they have to
    // hold the finished level's totals.
    SetSavedCoins(Coin);
    SetSavedPoints(Point);
    SetSavedBullets(Bullet);

    auto& prefs = Prefs(GetRuntime());
    if (LevelManager::Instance && LevelManager::Instance->isLastLevelOfWorld) {
        // Only finishing the furthest world opens the next: with 2 reached, finishing world 2
        // stores 3, while replaying world 1 changes nothing.
        if (prefs.GetInt(GlobalValue::WorldReached, 1) == GlobalValue::worldPlaying)
            prefs.SetInt(GlobalValue::WorldReached, SaturatingAdd(GlobalValue::worldPlaying, 1));
        Log::Info("Completed the last level, if this is not the final level, please uncheck isLastLevelOfWorld in "
                  "LevelManager script");
        // The last level raises WorldReached instead of the world's level counter, and leaves
        // before the ad and the analytics events below.
        return;
    }
    std::string worldKey = GlobalValue::WorldKey(GlobalValue::worldPlaying);
    int levelCounter = prefs.GetInt(worldKey, 1);
    // The counter is the highest open level of this world. At 4, finishing level 4 stores 5, while
    // replaying level 2 leaves 4; levelCounter itself keeps the value read before the increase,
    // and the event below reports that.
    if (levelCounter == GlobalValue::levelPlaying) {
        prefs.SetInt(worldKey, SaturatingAdd(levelCounter, 1));
        Log::Info("Unlock new level");
    }
    if (AdController::instance) AdController::instance->ShowInterstitialAd();
    Analytics::LogEvent(GetRuntime(), Analytics::EventLevelUp,
                        {{Analytics::ParameterLevel, static_cast<int64_t>(levelCounter)},
                         {Analytics::ParameterCharacter, Player ? Player->GameObject().name : std::string()},
                         {"World_Reached", std::to_string(prefs.GetInt(GlobalValue::WorldReached, 1))}});
    Analytics::LogEvent(GetRuntime(), Analytics::EventPostScore, {{Analytics::ParameterScore, SavedCoins()}});
}

// Lives are not part of the snapshot, so returning to a checkpoint does not give back the life
// GameOver took.
void GameManager::SaveCheckPoint() {
    savePointCheckPoint = Point;
    saveCoinCheckPoint = Coin;
    saveBulletCheckPoint = Bullet;
}

void GameManager::ShowFloatingText(const std::string& text, Vector2 positon, Color color) {
    if (!FloatingText) return;
    SceneObject* copy = GetScene().Spawn(FloatingText, Vector3(positon), 0);
    if (!copy) return;
    // The copy lives on the interface, at the screen point of the world position.
    Vector2 screenPoint = game::FloatingText::ScreenPointOf(GetScene(), positon);
    if (menuManager && menuManager->interfaceRoot)
        copy->GetTransform().SetParent(&menuManager->interfaceRoot->GetTransform(), false);
    // The text is placed after it has its parent, so that PlaceAt works on its final place in the
    // interface.
    if (auto* floating = copy->GetComponent<game::FloatingText>()) {
        floating->PlaceAt(screenPoint);
        floating->SetText(text, color);
    }
}

void ShowWhiteText(const std::string& text, Vector2 positon) {
    if (GameManager::Instance) GameManager::Instance->ShowFloatingText(text, positon, Color{1, 1, 1, 1});
}

void GivePoints(int points, Vector2 where) {
    // Zero points return early, so no "+0" appears; otherwise the counter and the text change
    // together.
    if (points == 0) return;
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    gm->AddPoint(points);
    gm->ShowFloatingText(fmt::format("+{}", points), where, kPointsTextColor);
}

}  // namespace game
