#!/usr/bin/env python3
"""Writes the main menu scene (content/scenes/MainMenu.json); its reward calendar panel comes from
reward_scenes.py, which also writes the fortune wheel scene. The layout is kept here as code so that every
page shares one set of helpers (buttons with icons and labels, panels, shades); run it after a change and
commit the output.

    python3 tools/scenes/main_menu.py           # rewrite the scenes
    python3 tools/scenes/main_menu.py --check   # fail when a committed scene differs from this script's
"""
import json
import os
import sys

from reward_scenes import reward_calendar, rewards_button, write_documents

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MENU = "Menu"  # the canvas root; references below are paths from the scene's roots
ICONS = "atlases/menu_home#"
YELLOW = [1, 235 / 255, 4 / 255, 1]
NAVY_SHADE = [29 / 255, 43 / 255, 83 / 255, 0.72]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rect((0, 0), (0, 0), (-2 * inset, -2 * inset), (0.5, 0.5), (1, 1))


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def text(name, value, size=32, r=None, align="MiddleCenter", gradient=False, color=None):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align}
    if gradient:
        t["gradient"] = True
    if color:
        t["color"] = color
    return node(name, [r or stretch(), t])


def icon(sprite, size=64, pos=(0, 0), anchor=(0.5, 0.5)):
    return node("Icon", [rect(anchor, pos, (size, size), (0.5, 0.5)),
                         {"type": "Image", "sprite": ICONS + sprite, "preserveAspect": True}])


def button(name, r, colour, method, target=MENU, icon_sprite=None, label=None, label_size=28, icon_size=64,
           extra_children=None, active=True):
    """A face of the given colour with an optional icon (upper part when labelled) and label (lower part)."""
    children = []
    if icon_sprite:
        children.append(icon(icon_sprite, icon_size, (0, 14) if label else (0, 0)))
    if label:
        children.append(text("Label", label, label_size, rect((0, 0), (0, 8), (0, 40), (0.5, 0), (1, 0))
                             if icon_sprite else stretch()))
    children += extra_children or []
    onclick = [{"object": target, "method": method}] if method else []
    return node(name, [r, {"type": "Image", "sprite": ICONS + "button_" + colour, "border": 12, "borderScale": 2},
                       {"type": "Button", "pressedSprite": ICONS + "button_" + colour + "_pressed",
                        "onClick": onclick}], children, active)


def scope(first, back_target, back_method):
    """Focus navigation of a screen: where the focus starts and what Escape or the pad's East does."""
    return {"type": "FocusScope", "firstSelected": first, "onBack": [{"object": back_target, "method": back_method}]}


def side_label(sprite, word, size=36):
    """An icon at the left of a wide button and its word in the room beside it."""
    return [icon(sprite, 56, (44, 0), (0, 0.5)),
            text("Label", word, size, rect((0, 0), (40, 0), (-80, 0), (0.5, 0.5), (1, 1)))]


def shade(name="Shade"):
    return node(name, [stretch(), {"type": "Image", "color": NAVY_SHADE}])


def panel(name, size, children, pos=(0, 0)):
    return node(name, [rect((0.5, 0.5), pos, size), {"type": "Image", "sprite": "atlases/ui#ui_panel",
                                                    "border": 16}], children)


# ---------------------------------------------------------------------------------------------- start menu

def start_menu():
    top_left, top_right = (0, 1), (1, 1)
    switches = []
    for i, (name, method, sprite) in enumerate([("Music", "TurnMusic", "icon_music"),
                                                ("Sound", "TurnSound", "icon_sound"),
                                                ("Vibration", "TurnVibration", "icon_vibration")]):
        switches.append(button(name, rect(top_left, (24, -140 - i * 132), (176, 120)), "blue", method,
                               MENU + "/StartMenu", sprite, name.upper() + " ON", 20))
    coins = node("Coins", [rect(top_left, (24, -24), (200, 96)),
                           {"type": "Image", "sprite": "atlases/ui#ui_panel", "border": 16},
                           {"type": "MainMenuUpdateCoins", "coins": MENU + "/StartMenu/Coins/Value"}],
                 [icon("icon_coin", 64, (52, 0), (0, 0.5)),
                  text("Value", "25", 44, rect((0, 0), (94, 0), (-104, 0), (0, 0.5), (1, 1)), "MiddleLeft")])
    children = [
        # The title and the play button start off screen and move to their destinations.
        node("TitleDestination", [rect((0.5, 1), (0, -40), (760, 150))]),
        node("Title", [rect((0.5, 1), (0, 200), (760, 150)),
                       {"type": "Text", "text": "SKIPJACK", "fontSize": 136, "gradient": True,
                        "outlineWidth": 4}]),
        node("ButtonDestination", [rect((0.5, 0.5), (0, 0), (320, 150))]),
        button("Play", rect((0.5, 0.5), (0, -560), (320, 150)), "green", "OpenWorldChoose", MENU,
               "icon_play", "PLAY", 40, 80),
        coins,
        button("CoinOffer", rect(top_left, (234, -24), (110, 96)), "orange", "WatchVideoAd", MENU,
               None, None, extra_children=[icon("icon_video", 56, (0, 10)),
                                           text("Label", "+50", 22, rect((0, 0), (0, 6), (0, 28), (0.5, 0), (1, 0)))]),
        button("Help", rect(top_right, (-24, -24), (110, 110)), "plum", "ShowHelper", MENU + "/Help", "icon_help"),
        button("Gift", rect(top_right, (-150, -24), (110, 110)), "orange", "OpenDailyRewardPanel", MENU, "icon_gift"),
        button("News", rect(top_right, (-24, -272), (110, 110)), "blue", "OpenFacebook", MENU + "/StartMenu",
               "icon_globe"),
        button("Community", rect(top_right, (-24, -404), (110, 110)), "blue", "OpenTwitter", MENU + "/StartMenu",
               "icon_chat"),
        button("Quit", rect((1, 0), (-24, 24), (110, 110)), "red", "OpenGameExitPanel", MENU, "icon_quit"),
        button("Characters", rect((0.5, 0), (-200, 24), (180, 136)), "plum", "OpenCharacterChoose", MENU,
               "icon_characters", "HEROES", 28),
        button("Shop", rect((0.5, 0), (0, 24), (180, 136)), "orange", "OpenShop", MENU, "icon_shop", "SHOP", 28),
        button("Wheel", rect((0.5, 0), (200, 24), (180, 136)), "blue", "OnClickWheel", MENU, "icon_wheel",
               "WHEEL", 28),
        button("Settings", rect(top_left, (24, -140 - 3 * 132), (176, 96)), "blue", "Open", MENU + "/Settings",
               None, "SETTINGS", 26),
    ] + switches
    sm = MENU + "/StartMenu/"
    start = {"type": "MainMenu_StartMenu",
             "facebookLink": "https://skipjack.example/news",
             "twitterLink": "https://skipjack.example/community",
             "musicImage": sm + "Music/Icon", "musicOn": ICONS + "icon_music", "musicOff": ICONS + "icon_music_off",
             "soundImage": sm + "Sound/Icon", "soundOn": ICONS + "icon_sound", "soundOff": ICONS + "icon_sound_off",
             "vibrationImage": sm + "Vibration/Icon", "vibrationOn": ICONS + "icon_vibration",
             "vibrationOff": ICONS + "icon_vibration_off",
             "txtMusicOnOff": sm + "Music/Label", "txtSoundOnOff": sm + "Sound/Label",
             "txtVibrationOnOff": sm + "Vibration/Label", "txtColor": YELLOW}
    return node("StartMenu", [stretch(), start, scope(MENU + "/StartMenu/Play", MENU, "OpenGameExitPanel")],
                children)


# --------------------------------------------------------------------------------- welcome / daily reward

GIFTS = [("icon_coin", "200"), ("icon_coin", "300"), ("icon_bullet", "50"), ("icon_heart", "1"),
         ("icon_coin", "200"), ("icon_coin", "300"), ("icon_gift", "300+50")]


def daily_reward_panel():
    cards = []
    for day, (sprite, amount) in enumerate(GIFTS):
        x = (day - 3) * 128
        cards.append(node("Day%d" % (day + 1), [rect((0.5, 0.5), (x, 40), (116, 170)),
                                                {"type": "Image", "sprite": ICONS + "gift_card", "border": 12,
                                                 "borderScale": 2}],
                          [text("Title", "DAY %d" % (day + 1), 24, rect((0, 1), (0, -8), (0, 32), (0.5, 1), (1, 1))),
                           icon(sprite, 56, (0, 4)),
                           text("Amount", amount, 26, rect((0, 0), (0, 8), (0, 34), (0.5, 0), (1, 0))),
                           node("Today", [stretch(-6), {"type": "Image", "sprite": ICONS + "day_marker",
                                                        "border": 12, "borderScale": 2}])]))
    p = MENU + "/DailyReward/Panel/"
    body = [
        text("Title", "Welcome", 60, rect((0, 1), (0, -18), (0, 80), (0.5, 1), (1, 1)), gradient=True),
        text("TitleBack", "Welcome Back", 60, rect((0, 1), (0, -18), (0, 80), (0.5, 1), (1, 1)), gradient=True),
        text("Hint", "A gift for every day you play", 26, rect((0, 1), (0, -92), (0, 36), (0.5, 1), (1, 1))),
        node("Calendar", [stretch()], cards),
        button("Claim", rect((0.5, 0), (-150, 118), (260, 96)), "green", "OnClickClamp", MENU, "icon_gift",
               None, extra_children=[], icon_size=56),
        node("Timer", [rect((0.5, 0), (150, 118), (300, 96))],
             [text("Caption", "NEXT DAILY REWARD", 22, rect((0, 1), (0, -4), (0, 32), (0.5, 1), (1, 1))),
              text("Value", "READY", 40, rect((0, 0), (0, 4), (0, 56), (0.5, 0), (1, 0)), color=YELLOW)]),
        button("CoinOffer", rect((0, 0), (28, 24), (170, 96)), "orange", "WatchVideoAd", MENU, None, None,
               extra_children=[icon("icon_video", 56, (40, 0), (0, 0.5)),
                               text("Label", "+50", 30, rect((0, 0), (-8, 0), (-80, 0), (1, 0.5), (1, 1)),
                                    "MiddleRight")]),
        button("Home", rect((0.5, 0), (0, 24), (260, 96)), "blue", "OnClickHome", MENU,
               extra_children=side_label("icon_home", "HOME")),
        button("Resume", rect((0.5, 0), (0, 24), (260, 96)), "green", "OnClickResume", MENU,
               extra_children=side_label("icon_play", "RESUME")),
        button("Close", rect((1, 1), (-16, -16), (96, 96)), "red", "OnClickHome", MENU, "icon_close", icon_size=56),
        rewards_button(MENU),
    ]
    body[4]["children"] = side_label("icon_gift", "CLAIM")
    return node("DailyReward", [stretch(), scope(p + "Claim", MENU, "OnClickHome")],
                [shade(), panel("Panel", (1000, 620), body)], active=False), p


# ------------------------------------------------------------------------------------------- other panels

def help_overlay():
    lines = ("Run with the arrows, jump with the up button: press it again in the air for an air jump.\n"
             "Fire shoots a bullet, the fist strikes up close. Stomp on enemies from above.\n"
             "Bump blocks from below, grab coins, pass checkpoints before the timer runs out,\n"
             "and touch the flag to finish the level.\n\n"
             "Keys: A/D or arrows run, Space or Up jumps, S drops through planks, F fires, X strikes,\n"
             "Escape or P pauses. Pads: stick or d-pad, South jumps, West fires, East strikes.\n"
             "Menus: arrows move between buttons, Enter presses, Escape goes back.")
    overlay = node("Overlay", [stretch(), scope(MENU + "/Help/Overlay/Panel/Close", MENU + "/Help", "HideHelper")],
                   [shade(), panel("Panel", (1060, 560), [
                       text("Title", "How to play", 56, rect((0, 1), (0, -20), (0, 76), (0.5, 1), (1, 1)), gradient=True),
                       text("Body", lines, 26, rect((0, 0), (0, 20), (-80, -200), (0.5, 0.5), (1, 1))),
                       button("Close", rect((0.5, 0), (0, 28), (240, 96)), "green", "HideHelper", MENU + "/Help",
                              None, "GOT IT", 36)])])
    return node("Help", [stretch(), {"type": "MainMenuHelper", "Helper": MENU + "/Help/Overlay"}], [overlay])


def exit_panel():
    return node("GameExit", [stretch(), scope(MENU + "/GameExit/Panel/No", MENU, "OnClickNo")],
                [shade(), panel("Panel", (600, 300), [
        text("Title", "Quit the game?", 56, rect((0, 1), (0, -36), (0, 80), (0.5, 1), (1, 1)), gradient=True),
        button("No", rect((0.5, 0), (-130, 36), (220, 96)), "green", "OnClickNo", MENU, None, "NO", 36),
        button("Yes", rect((0.5, 0), (130, 36), (220, 96)), "red", "OnClickYes", MENU, None, "YES", 36)])],
        active=False)


def no_video_panel():
    inner = node("Panel", [stretch(), scope(MENU + "/NoVideoAds/Panel/Box/Ok", MENU + "/NoVideoAds", "HideHelper")],
                 [shade(), panel("Box", (640, 300), [
        text("Title", "No video right now", 52, rect((0, 1), (0, -30), (0, 76), (0.5, 1), (1, 1)), gradient=True),
        text("Body", "Try again in a little while.", 30, rect((0, 1), (0, -110), (0, 44), (0.5, 1), (1, 1))),
        button("Ok", rect((0.5, 0), (0, 30), (220, 96)), "green", "HideHelper", MENU + "/NoVideoAds", None,
               "OK", 36)])])
    return node("NoVideoAds", [stretch(), {"type": "MainMenuHelper", "Helper": MENU + "/NoVideoAds/Panel"}],
                [inner])


def calls(target, method):
    return [{"object": target, "method": method}]


def page(name, overrides, active=False):
    """An instance of a selection page (templates/menu/NAME), its ways back bound to this scene."""
    n = {"name": name, "template": "templates/menu/" + name, "overrides": overrides}
    if not active:
        n["active"] = False
    return n


def pages():
    to_start, to_worlds = calls(MENU, "OpenStartMenu"), calls(MENU, "OpenWorldChoose")
    levels = {}
    for w in (1, 2, 3):
        levels["World%d/Back/Button" % w] = {"onClick": to_worlds}
        levels["World%d/FocusScope" % w] = {"onBack": to_worlds}
    return [
        page("WorldsChoose", {"Back/Button": {"onClick": to_start}, "FocusScope": {"onBack": to_start}}),
        page("LevelsChoose", levels),
        page("CharacterChoose", {"Back/Button": {"onClick": to_start}, "FocusScope": {"onBack": to_start}}),
        page("Shop", {"Panel/Close/Button": {"onClick": calls(MENU, "OnClickClose")},
                      "FocusScope": {"onBack": calls(MENU, "OnClickClose")}}),
        page("Settings", {"SettingsPage": {"previous": MENU + "/StartMenu"}}),
    ]


# -------------------------------------------------------------------------------------------------- scenes

def background_objects():
    """The meadow of world 1 behind the menu: the camera and the three parallax layers of the levels."""
    return [
        node("Camera", [{"type": "Camera", "orthographicSize": 7.5, "backgroundColor": "#29ADFF"}]),
        node("Sky", [{"type": "RepeatingTexture", "texture": "atlases/world1_background#world1_sky",
                      "tileSize": [26.667, 15], "parallax": [0, 0], "fillAbove": "#29ADFF", "sortingLayer": "Background", "sortingOrder": 0}]),
        node("FarHills", [{"type": "RepeatingTexture", "texture": "atlases/world1_background#world1_hills_far",
                           "size": [0, 9], "parallax": [0, 1], "fillBelow": "#5F574F", "sortingLayer": "Background", "sortingOrder": 1}]),
        node("NearHills", [{"type": "RepeatingTexture", "texture": "atlases/world1_background#world1_hills_near",
                            "size": [0, 9], "parallax": [0, 1], "fillBelow": "#1D2B53", "sortingLayer": "Background", "sortingOrder": 2}]),
    ]


def services(music):
    return [
        # Kept across scenes with the advertising, analytics and deep-link start-up beside the ad controller.
        node("AdController", [{"type": "AdController"}, {"type": "AdsManager"},
                              {"type": "BasicAdController", "androidInters": "test/interstitial",
                               "androidVideo": "test/rewarded"},
                              {"type": "AnalyticsInit"}, {"type": "DynamicLinkHandler"}]),
        node("CharacterHolder", [{"type": "CharacterHolder", "Characters": [
            "templates/Player", "templates/PlayerClimber", "templates/PlayerGunner", "templates/PlayerAcrobat"]}]),
        node("SoundManager", [{"type": "SoundManager", "musicsGame": music, "soundClick": "click",
                               "soundGamefinish": "level_finish", "soundGameover": "game_over",
                               "soundReward": "reward"}]),
        node("GameMode", [{"type": "GameMode"}]),
    ]


def main_menu():
    panel_node, p = daily_reward_panel()
    home = {"type": "MainMenuHomeScene",
            "StartMenu": MENU + "/StartMenu", "WorldsChoose": MENU + "/WorldsChoose",
            "LoadingScreen": MENU + "/LoadingScreen", "LevelsChoose": MENU + "/LevelsChoose",
            "CharacterChoose": MENU + "/CharacterChoose",
            "WorldLevel": [MENU + "/LevelsChoose/World%d" % w for w in (1, 2, 3)],
            "gameExitPanel": MENU + "/GameExit", "clamBtn": p + "Claim", "btnPlay": MENU + "/StartMenu/Play",
            "dailyRewardPanel": MENU + "/DailyReward", "gameTitleName": MENU + "/StartMenu/Title",
            "btnHome": p + "Home", "btnResume": p + "Resume",
            "txtRewardTitle": p + "Title", "txtRewardTitleBack": p + "TitleBack", "txtRewardTimer": p + "Timer/Value",
            "hideOfffer": [p + "Calendar/Day%d/Today" % d for d in range(1, 8)],
            "noVideoAdsPanel": MENU + "/NoVideoAds/Panel", "shop": MENU + "/Shop",
            "titleDestination": MENU + "/StartMenu/TitleDestination",
            "buttonDestination": MENU + "/StartMenu/ButtonDestination"}
    canvas = node(MENU, [{"type": "Canvas", "match": 1}, home],
                  [start_menu()] + pages() + [help_overlay(), panel_node, reward_calendar(MENU), exit_panel(), no_video_panel(),
                                              page("NotEnoughCoins", {}, active=True),
                                              # Activated by the home scene at start, when the overlay
                                              # registers itself and hides at once.
                                              page("LoadingScreen", {})])
    return {"objects": services("menu") + background_objects() + [canvas]}


def main():
    # The fortune wheel scene is written by reward_scenes.py.
    return write_documents("main_menu", {"content/scenes/MainMenu.json": main_menu()}, "scenes")

if __name__ == "__main__":
    sys.exit(main())
