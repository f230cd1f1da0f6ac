#pragma once
// The state of the level being played: its phase, the run's counters with their checkpoint snapshot,
// the player, and the three turning points start, game over and finish.
#include "game/common/EngineTypes.h"
#include "game/common/GameState.h"
#include "game/common/Saturating.h"

#include <string>

namespace game {

class MenuManager;
class Player;
class SoundManager;

class GameManager : public Component {
public:
    using GameState = game::GameState;
    using ZeroLivesAction = game::ZeroLivesAction;

    static inline GameManager* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    GameState State() const { return state; }

    // The counters stop at the ends of the int range (a stored purse near the limit must not wrap).
    void AddPoint(int addpoint) { Point = SaturatingAdd(Point, addpoint); }
    void AddCoin(int addcoin) { Coin = SaturatingAdd(Coin, addcoin); }
    void AddBullet(int addbullet) { Bullet = SaturatingAdd(Bullet, addbullet); }
    void ShowFloatingText(const std::string& text, Vector2 positon, Color color);

    void StartGame();
    void GameOver();
    void GotoCheckPoint();
    void GameFinish();
    void SaveCheckPoint();

    // Stored values (keys of GlobalValue); reads take the defaults, writes store at once.
    int SavedLives() const;
    void SetSavedLives(int value);
    int SavedCoins() const;
    void SetSavedCoins(int value);
    int SavedPoints() const;
    void SetSavedPoints(int value);
    int SavedBullets() const;
    void SetSavedBullets(int value);

    bool isWatchingAd = false;
    ZeroLivesAction zeroLiveAction = ZeroLivesAction::ResetHighestWorlds;
    const Template* FadeInEffect = nullptr;
    const Template* FloatingText = nullptr;
    MenuManager* menuManager = nullptr;
    int defaultLive = 3;
    int defaultBullet = 3;
    game::Player* Player = nullptr;
    SoundManager* soundManager = nullptr;
    bool isNoLives = false;
    int Point = 0;
    int savePointCheckPoint = 0;
    int Coin = 0;
    int saveCoinCheckPoint = 0;
    int Bullet = 0;
    int saveBulletCheckPoint = 0;

private:
    void SetState(GameState next);
    GameState state = GameState::Menu;
};

/// The golden yellow of the "+points" floating text.
constexpr Color kPointsTextColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

/// Rising white text at a world point through the game manager; nothing when the scene has none.
void ShowWhiteText(const std::string& text, Vector2 positon);

/// Adds `points` through the game manager and shows "+points" at `where`; 0 points do nothing.
void GivePoints(int points, Vector2 where);

}  // namespace game
