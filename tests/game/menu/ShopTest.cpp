// The character cards and the item shop: prices paid from the stored coins (default 0), exactly enough
// leaves 0, too few changes nothing and opens the not-enough-coins panel; picks reach the holder.
#include "tests/game/menu/MenuPagesFixture.h"

#include "game/menu/MainMenuShopItems.h"
#include "game/menu/MainMenu_ChracterChoose.h"

namespace menupages {
namespace {

// Each test loads menu pages over an in-memory settings store seeded with coins, taps a card or a
// buy button, and then checks both sides: the keys left in the store and the texts on the page.
// The store is handed over at load time, so seeding comes first, and the tests draw one more frame
// before they read state texts or captions after a change.
class Shop : public MenuPagesFixture {
protected:
    // A negative count leaves the key out altogether, so the pages meet a missing value and not a
    // stored zero. Seeding must come before the load, because the store's ownership moves into it
    // and the local pointer is empty afterwards.
    void LoadWithCoins(const std::vector<std::string>& pages, int coins) {
        auto store = engine::StoredSettings::InMemory();
        if (coins >= 0) store->SetInt("Coins", coins);
        Load(pages, false, 1280, 720, std::move(store));
    }
    // Needs a load that includes CharacterChoose, since the component is dereferenced straight
    // away.
    game::MainMenu_ChracterChoose& Card(int n) const {
        return *Get<game::MainMenu_ChracterChoose>("CharacterChoose/Cards/Card" + std::to_string(n));
    }
    std::string State(int n) const { return TextOf("CharacterChoose/Cards/Card" + std::to_string(n) + "/State"); }
    // The default of -1 matches the "never stored" input of LoadWithCoins, so a test can compare
    // this with the count it passed in, even when no key exists.
    int Coins() const { return settings->GetInt("Coins", -1); }
    bool PanelUp() const { return Visible("NotEnoughCoins/Panel"); }
};

TEST_F(Shop, CardsShowPricesAndTheDefaultCharacterIsPickedFromTheStart) {
    LoadWithCoins({"CharacterChoose", "NotEnoughCoins"}, -1);
    Frame();
    // Indexed by card number less one. Card 1 costs 0 and is the only one whose buy button is
    // hidden.
    const int prices[] = {0, 300, 600, 1000};
    for (int n = 1; n <= 4; ++n) {
        std::string card = "CharacterChoose/Cards/Card" + std::to_string(n);
        EXPECT_EQ(TextOf(card + "/Buy/Price"), std::to_string(prices[n - 1]));
        EXPECT_EQ(Visible(card + "/Buy"), n > 1) << card;
    }
    EXPECT_EQ(State(1), "Picked");
    EXPECT_EQ(State(2), "") << "a locked card keeps its authored state";
    EXPECT_FALSE(PanelUp());
}

TEST_F(Shop, BuyingACharacterWithTooFewCoinsOpensThePanelAndChangesNothing) {
    // No key, a stored zero, and 299, one coin short of the second card's 300. Each pass loads a
    // fresh store.
    for (int coins : {-1, 0, 299}) {
        SCOPED_TRACE(coins);
        LoadWithCoins({"CharacterChoose", "NotEnoughCoins"}, coins);
        Tap("CharacterChoose/Cards/Card2/Buy");
        EXPECT_TRUE(PanelUp());
        // In the -1 pass a purchase that wrote back its default of 0 would show up here as 0.
        EXPECT_EQ(Coins(), coins) << "before any coin count is stored every purchase fails and stores nothing";
        EXPECT_FALSE(settings->HasKey("Character2"));
        EXPECT_FALSE(Card(2).isUnlock);
        Tap("NotEnoughCoins/Panel/Card/Ok");
        EXPECT_FALSE(PanelUp());
    }
}

TEST_F(Shop, PickingALockedCardBuysItAndASecondPressPicksIt) {
    LoadWithCoins({"CharacterChoose", "NotEnoughCoins"}, 300);
    // The tap lands on the card itself and not on its Buy child; while the card is locked this
    // buys.
    Tap("CharacterChoose/Cards/Card2");
    EXPECT_EQ(Coins(), 0) << "exactly enough coins leave none";
    EXPECT_EQ(settings->GetInt("Character2", 0), 1);
    EXPECT_FALSE(Visible("CharacterChoose/Cards/Card2/Buy"));
    // The default is 1, so this holds whether the key is missing or still names the first card.
    EXPECT_EQ(settings->GetInt("choosenCharacterID", 1), 1) << "buying does not pick";
    Frame();
    EXPECT_EQ(State(2), "Choose");
    Tap("CharacterChoose/Cards/Card2");
    EXPECT_EQ(settings->GetInt("choosenCharacterID", 1), 2);
    auto loaded = rt->content.LoadTemplate("templates/PlayerClimber");
    ASSERT_TRUE(loaded) << loaded.Error();
    const engine::Template* climber = loaded.Value();
    EXPECT_EQ(settings->GetInt("ChoosenCharacterInstanceID", 0), climber->Id());
    ASSERT_NE(game::CharacterHolder::Instance, nullptr);
    // Compared by address, so it relies on the content handing out one shared template for the
    // same path.
    EXPECT_EQ(game::CharacterHolder::Instance->CharacterPicked, climber);
    Frame();
    EXPECT_EQ(State(2), "Picked");
    EXPECT_EQ(State(1), "Choose");
}

TEST_F(Shop, ACharacterBoughtEarlierStaysBought) {
    auto store = engine::StoredSettings::InMemory();
    // Ownership comes from this key alone: no coins are stored.
    store->SetInt("Character4", 1);
    store->SetInt("choosenCharacterID", 4);
    Load({"CharacterChoose"}, false, 1280, 720, std::move(store));
    Frame();
    EXPECT_FALSE(Visible("CharacterChoose/Cards/Card4/Buy"));
    EXPECT_EQ(State(4), "Picked");
    EXPECT_EQ(State(1), "Choose");
}

struct Purchase {
    const char* button;
    int coins;  // -1: never stored
    int coinsAfter;
    int livesAfter, bulletsAfter;
    bool panel;
};

// Every row starts from a fresh store, so counts do not add up between rows. With 250 coins one
// tap on Lives leaves 250 - 100 = 150 and raises the lives from 3 to 4.
TEST_F(Shop, BuyingLivesAndBullets) {
    // Lives cost 100 and bullets 5 in the shop's content; both counts read 3 when never stored.
    const Purchase table[] = {
        {"Lives", -1, -1, 3, 3, true},
        {"Lives", 99, 99, 3, 3, true},
        {"Lives", 100, 0, 4, 3, false},
        {"Lives", 250, 150, 4, 3, false},
        {"Bullets", 4, 4, 3, 3, true},
        {"Bullets", 5, 0, 3, 4, false},
    };
    for (const Purchase& p : table) {
        SCOPED_TRACE(std::string(p.button) + " with " + std::to_string(p.coins));
        LoadWithCoins({"Shop", "NotEnoughCoins"}, p.coins);
        Tap(std::string("Shop/Panel/") + p.button + "/Buy");
        EXPECT_EQ(Coins(), p.coinsAfter);
        EXPECT_EQ(settings->GetInt("Lives", 3), p.livesAfter);
        EXPECT_EQ(settings->GetInt("Bullets", 3), p.bulletsAfter);
        EXPECT_EQ(PanelUp(), p.panel);
        Frame();
        EXPECT_EQ(TextOf("Shop/Panel/Lives/Caption"), "Lives: " + std::to_string(p.livesAfter));
        EXPECT_EQ(TextOf("Shop/Panel/Lives/Icon/Count"), std::to_string(p.livesAfter));
        EXPECT_EQ(TextOf("Shop/Panel/Bullets/Caption"), "Bullets: " + std::to_string(p.bulletsAfter));
        EXPECT_EQ(TextOf("Shop/Panel/Bullets/Icon/Count"), std::to_string(p.bulletsAfter));
    }
    EXPECT_EQ(TextOf("Shop/Panel/Lives/Buy/Price"), "100");
    EXPECT_EQ(TextOf("Shop/Panel/Bullets/Buy/Price"), "5");
}

}  // namespace
}  // namespace menupages
