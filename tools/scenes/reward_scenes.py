#!/usr/bin/env python3
"""The reward screens' scene content: the reward calendar panel and its button on the menu's welcome panel
(placed into the menu scene by main_menu.py), and the whole fortune wheel scene
(content/scenes/FortuneWheel.json) with its win display template (content/templates/wheel/WinDisplay.json).

    python3 tools/scenes/reward_scenes.py           # rewrite the wheel scene and template
    python3 tools/scenes/reward_scenes.py --check   # fail when a committed output differs from this script's

Sector i of the wheel sits (i - 8) wedges clockwise of the pointer at rest (wedge 8 straight up), as the
reel art draws them (tools/art/sources/wheel.px).
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MH = "atlases/menu_home#"
WH = "atlases/wheel#"
GOLD = [1, 236 / 255, 39 / 255, 1]

# The wheel's coins by sector, clockwise from the bottom: a mean of 156 a spin, two big wins (1000, 500).
SECTOR_COINS = [1000, 25, 50, 100, 25, 75, 50, 150, 500, 25, 100, 50, 75, 25, 200, 50]
BIG_WIN = 500


def rect(anchor, pivot, pos, size, amin=None, amax=None):
    return {"type": "RectTransform", "anchorMin": amin or anchor, "anchorMax": amax or anchor, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def text(t, size, align="MiddleCenter", color=None, gradient=False):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "raycastTarget": False}
    if color:
        c["color"] = color
    if gradient:
        c["gradient"] = True
    return c


def image(sprite, **kw):
    c = {"type": "Image", "sprite": sprite}
    c.update(kw)
    return c


def sprite(s, layer="Default", order=0):
    return {"type": "SpriteRenderer", "sprite": WH + s, "sortingLayer": layer, "sortingOrder": order}


# ------------------------------------------------------------------------------------------ reward calendar

def reward_calendar(menu="Menu"):
    """The calendar panel (inactive until the welcome panel's Rewards button opens it)."""
    icons = {"Coins": MH + "icon_coin", "Metals": WH + "icon_metal", "Gems": WH + "icon_gem"}
    daily = json.load(open(os.path.join(ROOT, "content/rewards/daily.json")))["rewards"]
    me = menu + "/RewardCalendar"
    P = me + "/Panel/"
    days = []
    for i in range(7):
        days.append({"name": f"Day{i + 1}", "scale": [0.4, 0.4, 1],
                     "components": [rect([0.5, 0.5], [0.5, 0.5], [(i - 3) * 132, 36], [116, 176]),
                                    image(WH + "reward_card", border=12, borderScale=2), {"type": "Button"}],
                     "children": [
                         {"name": "Title", "components": [rect([0, 1], [0.5, 1], [0, -8], [0, 32], [0, 1], [1, 1]),
                                                          text(f"DAY {i + 1}", 24)]},
                         {"name": "Icon", "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 6], [60, 60]),
                                                         image(MH + "icon_coin", preserveAspect=True, raycastTarget=False)]},
                         {"name": "Amount", "components": [rect([0, 0], [0.5, 0], [0, 10], [0, 36], [0, 0], [1, 0]),
                                                           text("0", 30)]}]})
    coin_spots = [(-420, -40), (-350, -70), (-280, -36), (280, -36), (350, -70), (420, -40), (-470, -110),
                  (470, -110), (-200, -60), (200, -60)]
    coins = [{"name": f"Coin{k}", "components": [rect([0.5, 1], [0.5, 0.5], [x, y], [34, 34]),
                                                 image(MH + "icon_coin", preserveAspect=True, raycastTarget=False)]}
             for k, (x, y) in enumerate(coin_spots)]

    def shower(name):
        return {"name": name, "components": [rect([0, 0], [0.5, 0.5], [0, 0], [0, 0], [0, 0], [1, 1]),
                                             {"type": "CoinShower", "sprite": WH + "coin", "burstCount": 16}]}

    def fx(name, spr):
        return {"name": name, "components": [rect([0.5, 0], [0.5, 0.5], [0, 110], [300, 200]),
                                             {"type": "CoinShower", "sprite": spr, "fromCentre": True, "burstCount": 14,
                                              "size": 44, "lifetime": 1.2, "speed": 520}]}

    close = [{"object": me, "method": "Close"}, {"object": me, "method": "OnClickCloseBtn"}]
    panel = {"name": "Panel", "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [1040, 600]),
                                             image(WH + "reward_panel", border=16)],
             "children": [
                 {"name": "Title", "components": [rect([0, 1], [0.5, 1], [0, -18], [0, 80], [0, 1], [1, 1]),
                                                  text("Daily Rewards", 60, gradient=True)]},
                 {"name": "Hint", "components": [rect([0, 1], [0.5, 1], [0, -92], [0, 36], [0, 1], [1, 1]),
                                                 text("Come back every day: the rewards grow", 26)]},
                 {"name": "Coins", "components": [rect([0, 0], [0.5, 0.5], [0, 0], [0, 0], [0, 0], [1, 1])],
                  "children": coins},
                 {"name": "Days", "components": [rect([0, 0], [0.5, 0.5], [0, 0], [0, 0], [0, 0], [1, 1])],
                  "children": days},
                 {"name": "Countdown", "components": [rect([0.5, 0], [0.5, 0], [0, 150], [600, 44]),
                                                      text("", 32, color=[1, 235 / 255, 4 / 255, 1])]},
                 {"name": "Claim", "components": [rect([0.5, 0], [0.5, 0], [0, 30], [300, 100]),
                                                  image(MH + "button_green", border=12, borderScale=2),
                                                  {"type": "Button", "pressedSprite": MH + "button_green_pressed",
                                                   "onClick": [{"object": me, "method": "OnClaimButtonClick"}]}],
                  "children": [{"name": "Icon", "components": [rect([0, 0.5], [0.5, 0.5], [48, 0], [56, 56]),
                                                               image(MH + "icon_coin", preserveAspect=True)]},
                               {"name": "Label", "components": [rect([0, 0], [0.5, 0.5], [40, 0], [-80, 0], [0, 0], [1, 1]),
                                                                text("CLAIM", 40)]}]},
                 {"name": "Close", "components": [rect([1, 1], [1, 1], [-16, -16], [96, 96]),
                                                  image(MH + "button_red", border=12, borderScale=2),
                                                  {"type": "Button", "pressedSprite": MH + "button_red_pressed",
                                                   "onClick": close}],
                  "children": [{"name": "Icon", "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [56, 56]),
                                                               image(MH + "icon_close", preserveAspect=True)]}]},
                 fx("FxCoins", WH + "coin"), fx("FxMetals", WH + "icon_metal"), fx("FxGems", WH + "icon_gem"),
                 {"name": "Shower", "components": [rect([0, 0], [0.5, 0.5], [0, 0], [0, 0], [0, 0], [1, 1])],
                  "children": [shower("Left"), shower("Middle"), shower("Right")]},
                 {"name": "CoinSfx", "components": [{"type": "AudioSource", "clip": "coin_shower", "volume": 0.5}]},
             ]}
    rewards = {"type": "DailyRewards", "claimButton": P + "Claim", "iconSelectedSprite": WH + "reward_card_today",
               "iconDeSelectedSprite": WH + "reward_card", "rewardsDB": "rewards/daily.json",
               "fxMetals": P + "FxMetals", "fxCoins": P + "FxCoins", "fxGems": P + "FxGems",
               "dailyRewardImage": [P + f"Days/Day{i + 1}/Icon" for i in range(7)],
               "dailyRewardSprite": [icons[daily[i]["type"]] for i in range(7)],
               "dailRewardTxt": [P + f"Days/Day{i + 1}/Amount" for i in range(7)],
               "dailyRewardButtons": [P + f"Days/Day{i + 1}" for i in range(7)],
               "coins": [P + f"Coins/Coin{k}" for k in range(10)],
               "particalObject": P + "Shower", "coinPartical": [P + "Shower/Left", P + "Shower/Middle", P + "Shower/Right"],
               "coinSFXSource": P + "CoinSfx", "countdownText": P + "Countdown"}
    return {"name": "RewardCalendar", "active": False,
            "components": [rect([0, 0], [0.5, 0.5], [0, 0], [0, 0], [0, 0], [1, 1]),
                           {"type": "FocusScope", "firstSelected": P + "Claim", "onBack": close}, rewards],
            "children": [{"name": "Shade", "components": [rect([0, 0], [0.5, 0.5], [0, 0], [0, 0], [0, 0], [1, 1]),
                                                          {"type": "Image", "color": [29 / 255, 43 / 255, 83 / 255, 0.72]}]},
                         panel]}


def rewards_button(menu="Menu"):
    """The welcome panel's way to the calendar, at its lower right."""
    return {"name": "Rewards", "components": [rect([1, 0], [1, 0], [-28, 24], [220, 96]),
                                              image(MH + "button_plum", border=12, borderScale=2),
                                              {"type": "Button", "pressedSprite": MH + "button_plum_pressed",
                                               "onClick": [{"object": menu + "/RewardCalendar", "method": "Open"}]}],
            "children": [{"name": "Icon", "components": [rect([0, 0.5], [0.5, 0.5], [44, 0], [56, 56]),
                                                         image(MH + "icon_coin", preserveAspect=True)]},
                         {"name": "Label", "components": [rect([0, 0], [0.5, 0.5], [40, 0], [-80, 0], [0, 0], [1, 1]),
                                                          text("REWARDS", 32)]}]}


# ------------------------------------------------------------------------------------------ fortune wheel

def fortune_wheel():
    sectors = []
    for i, v in enumerate(SECTOR_COINS):
        a = math.radians(90 - (i - 8) * 22.5)
        sectors.append({"name": f"Sector{i:02d}", "position": [round(4.35 * math.cos(a), 4), round(4.35 * math.sin(a), 4), 0],
                        "components": [{"type": "Sector", "coins": v, "bigWin": v >= BIG_WIN,
                                        "hitSound": "wheel_bigwin" if v >= BIG_WIN else "wheel_win",
                                        "hitPrefabs": ["templates/CoinSparkle"]},
                                       {"type": "TextMesh", "text": "", "fontSize": 5.2 if v < 1000 else 5.0,
                                        "sortingLayer": "Items", "sortingOrder": 5}]})
    lamps = []
    for k in range(24):
        a = math.radians(90 - k * 15)
        lamps.append({"name": f"Lamp{k:02d}", "position": [round(6.72 * math.cos(a), 4), round(6.72 * math.sin(a), 4), 0],
                      "components": [sprite("wheel_lamp", "Items", 3)]})
    wheel = {"name": "Wheel", "position": [-4.6, -0.3, 0], "scale": [0.93, 0.93, 1],
             "components": [
                 {"type": "AudioSource", "clip": "wheel", "loop": True, "volume": 0.5},
                 {"type": "WheelController", "Reel": "Wheel/Reel", "pointerAnimator": "Wheel/Pointer",
                  "lampsController": "Wheel/Lamps", "spinButton": "Wheel/Spin", "closeButton": "/Close",
                  "arrowBeviour": "Wheel/Arrow", "winSectorPrefab": "templates/wheel/WinDisplay",
                  "winSectorParent": "Wheel/WinSectorParent", "mainRotTime": 4.5, "mainRotEase": "EaseOutCubic",
                  "inRotTime": 0.35, "inRotAngle": 8, "outRotTime": 0.45, "outRotAngle": 6, "spinSpeedMultiplier": 3,
                  "spinSound": "wheel_spin", "arrowBlinkCount": 3,
                  "txtLifes": "/Interface/Stats/Lives/Value", "txtbuttets": "/Interface/Stats/Bullets/Value",
                  "txtCoins": "/Interface/Stats/Coins/Value", "wonCoins": "/Interface/Won/Value"}],
             "children": [
                 {"name": "Stand", "position": [0, -5.2, 0], "components": [sprite("wheel_stand", "Background", 5)]},
                 {"name": "Reel", "components": [sprite("wheel_reel", "Items", 0)], "children": sectors},
                 {"name": "Frame", "components": [sprite("wheel_frame", "Items", 2)]},
                 {"name": "Lamps", "components": [{"type": "LampsController", "lampOn": WH + "wheel_lamp_on"}],
                  "children": lamps},
                 {"name": "WinSectorParent"},
                 {"name": "Pointer", "position": [0, 6.55, 0],
                  "components": [sprite("wheel_pointer", "Items", 8),
                                 {"type": "Animator", "controller": "animations/wheel_pointer.json"},
                                 {"type": "AudioSource", "volume": 0.6},
                                 {"type": "PointerBehavior", "pointerHit": "wheel_tick"}]},
                 {"name": "Spin", "components": [sprite("wheel_spin", "Items", 9),
                                                 {"type": "CircleCollider2D", "radius": 1.2, "isTrigger": True},
                                                 {"type": "SceneButton", "normalSprite": WH + "wheel_spin",
                                                  "pressedSprite": WH + "wheel_spin_pressed"}],
                  "children": [{"name": "Label", "components": [{"type": "TextMesh", "text": "SPIN", "fontSize": 8,
                                                                 "sortingLayer": "Items", "sortingOrder": 10}]}]},
                 {"name": "Arrow", "position": [2.6, -0.9, 0], "rotation": -20,
                  "components": [sprite("wheel_arrow", "Items", 11),
                                 {"type": "ArrowBeviour", "fadeTime": 0.3, "stayTime": 0.7}]},
             ]}
    close = {"name": "Close", "position": [7.8, -5.7, 0],
             "components": [sprite("wheel_close", "Items", 0), {"type": "BoxCollider2D", "size": [3, 1.5], "isTrigger": True},
                            {"type": "SceneButton", "normalSprite": WH + "wheel_close", "pressedSprite": WH + "wheel_close_pressed"}],
             "children": [{"name": "Label", "components": [{"type": "TextMesh", "text": "BACK", "fontSize": 9,
                                                            "sortingLayer": "Items", "sortingOrder": 1}]}]}

    def stat(name, icon, y):
        return {"name": name, "components": [rect([0, 1], [0, 1], [30, y], [380, 64], [0, 1], [1, 1])],
                "children": [{"name": "Icon", "components": [rect([0, 0.5], [0, 0.5], [0, 0], [56, 56]),
                                                             image(icon, preserveAspect=True, raycastTarget=False)]},
                             {"name": "Value", "components": [rect([0, 0], [0, 0.5], [80, 0], [-80, 0], [0, 0], [1, 1]),
                                                              text("0", 44, "MiddleLeft")]}]}
    interface = {"name": "Interface", "components": [{"type": "Canvas", "match": 1}], "children": [
        {"name": "Title", "components": [rect([1, 1], [1, 1], [-30, -30], [500, 90]), text("FORTUNE WHEEL", 64, gradient=True)]},
        {"name": "Hint", "components": [rect([1, 1], [1, 1], [-30, -112], [500, 40]), text("One free spin a visit!", 28)]},
        {"name": "Stats", "components": [rect([1, 0.5], [1, 0.5], [-40, 60], [440, 240]),
                                         image("atlases/ui#ui_panel", border=16, raycastTarget=False, color=[1, 1, 1, 0.9])],
         "children": [stat("Lives", MH + "icon_heart", -20), stat("Bullets", MH + "icon_bullet", -92),
                      stat("Coins", MH + "icon_coin", -164)]},
        {"name": "Won", "components": [rect([1, 0.5], [1, 0.5], [-40, -120], [440, 100])],
         "children": [{"name": "Label", "components": [rect([0, 1], [0, 1], [0, 0], [200, 0], [0, 0], [0, 1]),
                                                       text("YOU WON", 34, "MiddleLeft")]},
                      {"name": "Value", "components": [rect([0, 0], [0, 0.5], [210, 0], [-210, 0], [0, 0], [1, 1]),
                                                       text("0", 60, "MiddleLeft", color=GOLD)]}]},
        {"name": "Keys", "components": [rect([1, 0], [1, 0], [-30, 130], [500, 36]),
                                        text("Enter / Space: spin    Esc: back", 24)]},
        {"template": "templates/menu/LoadingScreen"},
    ]}
    background = [
        {"name": "Sky", "components": [{"type": "RepeatingTexture", "texture": "atlases/world1_background#world1_sky",
                                        "tileSize": [26.667, 15], "parallax": [0, 0], "fillAbove": "#29ADFF", "sortingLayer": "Background", "sortingOrder": 0}]},
        {"name": "FarHills", "components": [{"type": "RepeatingTexture", "texture": "atlases/world1_background#world1_hills_far",
                                             "size": [0, 9], "parallax": [0, 1], "fillBelow": "#5F574F", "sortingLayer": "Background", "sortingOrder": 1}]},
        {"name": "NearHills", "components": [{"type": "RepeatingTexture", "texture": "atlases/world1_background#world1_hills_near",
                                              "size": [0, 9], "parallax": [0, 1], "fillBelow": "#1D2B53", "sortingLayer": "Background", "sortingOrder": 2}]},
    ]
    services = [
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 7.5, "backgroundColor": "#29ADFF"}]},
        {"name": "AdController", "components": [
            {"type": "AdController"}, {"type": "AdsManager"},
            {"type": "BasicAdController", "androidInters": "test/interstitial", "androidVideo": "test/rewarded"},
            {"type": "AnalyticsInit"}, {"type": "DynamicLinkHandler"}]},
        {"name": "CharacterHolder", "components": [{"type": "CharacterHolder", "Characters": [
            "templates/Player", "templates/PlayerClimber", "templates/PlayerGunner", "templates/PlayerAcrobat"]}]},
        # The wheel plays its own tune (its audio source, silent with the music off).
        {"name": "SoundManager", "components": [{"type": "SoundManager", "soundClick": "click", "soundGamefinish": "level_finish",
                                                 "soundGameover": "game_over", "soundReward": "reward"}]},
        {"name": "GameMode", "components": [{"type": "GameMode"}]},
        {"name": "TouchPad", "components": [{"type": "TouchPadS"}]},
    ]
    return {"objects": services + background + [wheel, close, interface]}


def win_display():
    return {"name": "WinDisplay", "components": [],
            "children": [{"name": "Light", "components": [sprite("wheel_win_light", "Items", 1), {"type": "WinLightSector"}]},
                         {"name": "Text", "components": [{"type": "WinText", "winFontMaterial": GOLD, "mesh": 1.25}]}]}


def write_documents(tool, outputs, noun):
    """Writes each JSON document to its content path, or with --check reports the ones that differ."""
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, doc in outputs.items():
        path = os.path.join(ROOT, rel)
        data = json.dumps(doc, indent=1) + "\n"
        if check:
            if not os.path.exists(path) or open(path).read() != data:
                stale.append(rel)
        else:
            with open(path, "w") as f:
                f.write(data)
    if stale:
        print("%s: out of date (run python3 tools/scenes/%s.py): %s" % (tool, tool, ", ".join(stale)))
        return 1
    print("%s: %s %d %s" % (tool, "checked" if check else "wrote", len(outputs), noun))
    return 0


def main():
    outputs = {"content/scenes/FortuneWheel.json": fortune_wheel(), "content/templates/wheel/WinDisplay.json": win_display()}
    return write_documents("reward_scenes", outputs, "files")

if __name__ == "__main__":
    sys.exit(main())
