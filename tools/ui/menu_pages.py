"""Writes the menu's selection pages as content templates (and the splash scene) from one description,
so that their shared look (frames, fonts, button sizes) stays in one place.

    python3 tools/ui/menu_pages.py          # rewrites content/templates/menu/*.json and content/scenes/Splash.json

Layouts are in reference pixels of the 1280×720 canvas; every page stretches over the whole canvas.
Buttons that lead to the home scene's pages (back, close) carry no binding here: the scene that
instances a page binds them through overrides, since only it knows where the home scene lives.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAVY = "#1D2B53"
YELLOW = [1, 235 / 255, 4 / 255, 1]
GREY = "#C2C3C7"
CARD = "atlases/menu_select#card"
BUY = "atlases/menu_select#button_buy"
BUTTON = "atlases/ui#ui_button"
BUTTON_PRESSED = "atlases/ui#ui_button_pressed"
WORLDS = [("Meadow", "world_meadow"), ("Caverns", "world_caverns"), ("Sky Fort", "world_skyfort")]
# Shop order, as the character holder lists them; prices and feel from the content notes.
CHARACTERS = [
    ("All-Rounder", "templates/Player", "atlases/player#player_idle_0", 0, "Air jump, bullets"),
    ("Climber", "templates/PlayerClimber", "atlases/climber#climber_idle_0", 300, "Wall jumps, strike"),
    ("Gunner", "templates/PlayerGunner", "atlases/gunner#gunner_idle_0", 600, "Fast shots, strike"),
    ("Acrobat", "templates/PlayerAcrobat", "atlases/acrobat#acrobat_idle_0", 1000, "Triple jump, all moves"),
]
LEVELS_PER_WORLD = 5
MAP_STEP = 1600  # wide enough that the neighbouring pages lie off any phone or desktop screen


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rect((0, 0), (0, 0), (-2 * inset, -2 * inset), anchor_max=(1, 1))


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def text(name, value, r, size=32, align="MiddleCenter", colour=None, gradient=False):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align}
    if colour is not None:
        t["color"] = colour
    if gradient:
        t["gradient"] = True
    return node(name, [r, t])


def image(name, sprite, r, preserve=False, raycast=False, children=None, active=True, colour=None, border=0):
    i = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if border:
        i["border"] = border
    if preserve:
        i["preserveAspect"] = True
    if colour is not None:
        i["color"] = colour
    return node(name, [r, i], children, active)


def bind(path, method):
    return [{"object": path, "method": method}] if path else []


def button(name, r, on_click=None, sprite=BUTTON, pressed=BUTTON_PRESSED, label=None, extra=(), children=(),
           label_size=34):
    b = {"type": "Button", "onClick": on_click or []}
    if pressed:
        b["pressedSprite"] = pressed
    kids = list(children)
    if label is not None:
        kids.insert(0, text("Label", label, stretch(), label_size))
    return node(name, [r, {"type": "Image", "sprite": sprite, "border": 16}, b, *extra], kids)


def backdrop():
    return {"type": "Image", "color": NAVY}


def title(value):
    return text("Title", value, rect((0.5, 1), (0, -64), (900, 90)), 60, gradient=True)


def back_button(name="Back"):
    """The page's way back, top left; the instancing scene binds it."""
    return button(name, rect((0, 1), (24, -24), (180, 96), pivot=(0, 1)), [], label="Back", label_size=38)


def scope(first, on_back=None):
    return {"type": "FocusScope", "firstSelected": first, "onBack": on_back or []}


def world_card(i):
    n = i + 1
    name, picture = WORLDS[i]
    path = f"Map/Strip/World{n}"
    locked = node("Locked", [stretch()], [
        image("Shade", "atlases/menu_select#card_shade", stretch(), border=16),
        image("Lock", "atlases/menu_select#lock", rect(pos=(0, 40), size=(112, 112))),
        text("Hint", f"Finish World {n - 1} to open" if n > 1 else "", rect(pos=(0, -70), size=(520, 60)), 32),
    ], active=False)
    return node(f"World{n}", [
        rect(pos=(i * MAP_STEP, 0), size=(600, 430)),
        {"type": "Image", "sprite": CARD, "border": 16},
        {"type": "Button", "onClick": bind(path, "OpenWorld")},
        {"type": "MainMenu_World", "worldNumber": n, "Locked": f"{path}/Locked"},
    ], [
        image("Picture", f"atlases/menu_select#{picture}", rect((0.5, 1), (0, -20), (544, 306), pivot=(0.5, 1))),
        text("Number", f"World {n}", rect((0.5, 0), (-130, 52), (260, 60)), 34, colour=GREY),
        text("Name", name, rect((0.5, 0), (90, 52), (340, 70)), 48),
        locked,
    ])


def worlds_choose():
    dots = [image(f"Dot{i + 1}", "atlases/menu_select#dot", rect(pos=((i - 1) * 60, 0), size=(28, 28)),
                  colour=[1, 1, 1, 0.5]) for i in range(len(WORLDS))]
    map_node = node("Map", [
        rect(pos=(0, -10), size=(600, 430)),
        {"type": "MapControllerUI", "BlockLevel": "Map/Strip", "howManyBlocks": len(WORLDS), "step": MAP_STEP,
         "Dots": [f"Map/Dots/Dot{i + 1}" for i in range(len(WORLDS))], "music": "world1",
         "btnNext": "Map/Next", "btnPre": "Map/Prev"},
    ], [
        node("Strip", [rect(size=(600, 430))], [world_card(i) for i in range(len(WORLDS))]),
        node("Prev", [rect(pos=(-410, 0), size=(120, 120)), {"type": "Image", "sprite": "atlases/ui#btn_left"},
                      {"type": "Button", "pressedSprite": "atlases/ui#btn_left_pressed",
                       "onClick": bind("Map", "Pre")}]),
        node("Next", [rect(pos=(410, 0), size=(120, 120)), {"type": "Image", "sprite": "atlases/ui#btn_right"},
                      {"type": "Button", "pressedSprite": "atlases/ui#btn_right_pressed",
                       "onClick": bind("Map", "Next")}]),
        node("Dots", [rect((0.5, 0), (0, -40), (240, 40))], dots),
    ])
    return node("WorldsChoose", [stretch(), backdrop(), scope("Map/Strip/World1")],
                [title("Choose a World"), back_button(), map_node])


def level_button(world, level, page):
    path = f"{page}/Levels/Level{level}"
    x = (level - 3) * 190
    kids = [
        text("Number", str(level), stretch(), 72),
        image("Lock", "atlases/menu_select#lock", rect(size=(80, 80)), active=False),
    ]
    if level == LEVELS_PER_WORLD:
        kids.append(text("Boss", "Boss", rect((0.5, 0), (0, -28), (160, 40)), 28, colour="#FFA300"))
    kids.append(text("Best", "", rect((0.5, 1), (0, 30), (170, 34)), 24, colour=YELLOW))
    return node(f"Level{level}", [
        rect(pos=(x, 0), size=(150, 150)),
        {"type": "Image", "sprite": BUTTON, "border": 16},
        {"type": "Button", "pressedSprite": BUTTON_PRESSED, "onClick": bind(path, "LoadScene")},
        {"type": "MainMenu_Level", "worldNumber": world, "levelNumber": level, "loadscene": f"World {world}-{level}",
         "TextLevel": f"{path}/Number", "Locked": f"{path}/Lock", "TextBest": f"{path}/Best"},
    ], kids)


def level_page(i):
    n = i + 1
    page = f"World{n}"
    name, picture = WORLDS[i]
    return node(page, [stretch(), scope(f"{page}/Levels/Level1")], [
        title(f"World {n}: {name}"),
        back_button(),
        image("Picture", f"atlases/menu_select#{picture}", rect(pos=(0, 110), size=(480, 270))),
        node("Levels", [rect(pos=(0, -170), size=(950, 150))],
             [level_button(n, level, page) for level in range(1, LEVELS_PER_WORLD + 1)]),
    ], active=(i == 0))


def levels_choose():
    return node("LevelsChoose", [stretch(), backdrop()], [level_page(i) for i in range(len(WORLDS))])


def character_card(i):
    n = i + 1
    name, template, sprite, price, ability = CHARACTERS[i]
    path = f"Cards/Card{n}"
    buy = node("Buy", [rect((0.5, 0), (0, 18), (196, 84), pivot=(0.5, 0)),
                       {"type": "Image", "sprite": BUY, "border": 16},
                       {"type": "Button", "onClick": bind(path, "Unlock")}], [
        image("Coin", "atlases/pickups#coin_0", rect((0, 0.5), (22, 0), (44, 44), pivot=(0, 0.5))),
        text("Price", str(price), rect((0, 0), (38, 0), (-76, 0), anchor_max=(1, 1)), 40),
    ])
    return node(f"Card{n}", [
        # Four cards fit the narrowest canvas the menu meets (960 wide at 4:3).
        rect(pos=((i - 1.5) * 236, 0), size=(224, 420)),
        {"type": "Image", "sprite": CARD, "border": 16},
        {"type": "Button", "onClick": bind(path, "Pick")},
        {"type": "MainMenu_ChracterChoose", "characterID": n, "price": price, "character": template,
         "unlockDefault": i == 0, "UnlockButton": f"{path}/Buy", "pricetxt": f"{path}/Buy/Price",
         "state": f"{path}/State"},
    ], [
        image("Portrait", sprite, rect((0.5, 1), (0, -24), (128, 192), pivot=(0.5, 1)), preserve=True),
        text("Name", name, rect((0.5, 1), (0, -250), (216, 50)), 36),
        text("Ability", ability, rect((0.5, 1), (0, -292), (216, 36)), 21, colour=GREY),
        text("State", "", rect((0.5, 0), (0, 60), (216, 60)), 40, colour=YELLOW),
        buy,
    ])


def character_choose():
    return node("CharacterChoose", [stretch(), backdrop(), scope("Cards/Card1")], [
        title("Characters"),
        back_button(),
        node("Cards", [rect(pos=(0, -40), size=(940, 420))], [character_card(i) for i in range(len(CHARACTERS))]),
    ])


def shop_row(name, y, icon, price):
    return node(name, [rect(pos=(0, y), size=(700, 120))], [
        image("Icon", icon, rect((0, 0.5), (20, 0), (96, 96), pivot=(0, 0.5)), preserve=True, children=[
            text("Count", "3", rect((1, 0), (6, -6), (70, 40), pivot=(1, 0)), 30),
        ]),
        text("Caption", "", rect((0, 0.5), (140, 0), (300, 70), pivot=(0, 0.5)), 40, align="MiddleLeft"),
        node("Buy", [rect((1, 0.5), (-10, 0), (250, 100), pivot=(1, 0.5)),
                     {"type": "Image", "sprite": BUY, "border": 16},
                     {"type": "Button", "onClick": bind(".", f"Buy{'Live' if name == 'Lives' else 'Bullet'}")}], [
            text("Plus", "+1", rect((0, 0.5), (22, 0), (60, 60), pivot=(0, 0.5)), 34),
            image("Coin", "atlases/pickups#coin_0", rect((0, 0.5), (90, 0), (44, 44), pivot=(0, 0.5))),
            text("Price", str(price), rect((0, 0), (70, 0), (-150, 0), anchor_max=(1, 1)), 40),
        ]),
    ])


LIFE_PRICE, BULLET_PRICE = 100, 5


def shop():
    panel = node("Panel", [rect(pos=(0, -10), size=(780, 520)), {"type": "Image", "sprite": CARD, "border": 16}], [
        text("Title", "Shop", rect((0.5, 1), (0, -56), (500, 80)), 56, gradient=True),
        node("Close", [rect((1, 1), (-16, -16), (96, 96), pivot=(1, 1)), {"type": "Image", "sprite": CARD, "border": 16},
                       {"type": "Button", "onClick": []}], [text("Label", "X", stretch(), 48)]),
        shop_row("Lives", 40, "atlases/menu_select#heart", LIFE_PRICE),
        shop_row("Bullets", -110, "atlases/pickups#bullet_refill", BULLET_PRICE),
        text("Hint", "One life or one bullet per press", rect((0.5, 0), (0, 40), (700, 40)), 24, colour=GREY),
    ])
    return node("Shop", [
        stretch(), {"type": "Image", "color": [29 / 255, 43 / 255, 83 / 255, 0.85]},
        {"type": "MainMenuShopItems", "livePrice": LIFE_PRICE, "bulletPrice": BULLET_PRICE, "boughtSound": "coin",
         "livePriceTxt": "Panel/Lives/Buy/Price", "bulletPriceTxt": "Panel/Bullets/Buy/Price",
         "livesTxt": "Panel/Lives/Caption", "bulletTxt": "Panel/Bullets/Caption",
         "txtLifes": "Panel/Lives/Icon/Count", "txtbuttets": "Panel/Bullets/Icon/Count"},
        scope("Panel/Lives/Buy"),
    ], [panel])


def not_enough_coins():
    card = node("Card", [rect(size=(660, 360)), {"type": "Image", "sprite": CARD, "border": 16}], [
        text("Title", "Not enough coins", rect((0.5, 1), (0, -60), (600, 80)), 52, gradient=True),
        image("Coin", "atlases/pickups#coin_0", rect(pos=(0, 30), size=(64, 64))),
        text("Body", "Collect coins in the levels to buy this.", rect(pos=(0, -40), size=(600, 50)), 28),
        button("Ok", rect((0.5, 0), (0, 28), (220, 88), pivot=(0.5, 0)), bind(".", "Close"), label="OK", label_size=40),
    ])
    panel = node("Panel", [stretch(), {"type": "Image", "color": [0, 0, 0, 0.6]},
                           scope("Panel/Card/Ok", bind(".", "Close"))], [card])
    return node("NotEnoughCoins", [stretch(), {"type": "NotEnoughCoins", "Panel": "Panel"}], [panel])


def loading_bar(path):
    return node("Bar", [rect(pos=(0, -40), size=(560, 34)),
                        {"type": "Image", "sprite": "atlases/ui#ui_panel", "border": 16, "borderScale": 0.5},
                        {"type": "Slider", "interactable": False, "value": 0, "fillRect": f"{path}Bar/FillArea/Fill"}], [
        node("FillArea", [stretch(5)], [node("Fill", [rect((0, 0), size=(0, 0), anchor_max=(0, 1)),
                                                      {"type": "Image", "color": YELLOW}])]),
    ])


def loading_screen():
    return node("LoadingScreen", [stretch(), backdrop(), {"type": "LoadingSreen", "bar": "Bar", "progressText": "Percent"}], [
        text("Label", "Loading...", rect(pos=(0, 50), size=(600, 80)), 56, gradient=True),
        loading_bar(""),
        text("Percent", "0%", rect(pos=(0, -96), size=(300, 50)), 34),
    ])


def splash():
    ui = node("Interface", [{"type": "Canvas", "match": 0.5}, {"type": "FlashScene", "sceneLoad": "MainMenu", "delay": 2,
                                                              "slider": "Interface/Bar", "progressText": "Interface/Percent"}], [
        node("Backdrop", [stretch(), backdrop()]),
        image("Picture", "atlases/menu_select#world_meadow", rect(pos=(0, 130), size=(576, 324))),
        text("Title", "Skipjack", rect(pos=(0, 130), size=(900, 140)), 110, gradient=True),
        text("Label", "loading", rect(pos=(0, -90), size=(600, 60)), 40),
        node("Bar", [rect(pos=(0, -150), size=(560, 34)),
                     {"type": "Image", "sprite": "atlases/ui#ui_panel", "border": 16, "borderScale": 0.5},
                     {"type": "Slider", "interactable": False, "value": 0, "fillRect": "Interface/Bar/FillArea/Fill"}], [
            node("FillArea", [stretch(5)], [node("Fill", [rect((0, 0), size=(0, 0), anchor_max=(0, 1)),
                                                          {"type": "Image", "color": YELLOW}])]),
        ]),
        text("Percent", "0%", rect(pos=(0, -206), size=(300, 50)), 34),
    ])
    holder = node("CharacterHolder", [{"type": "CharacterHolder", "Characters": [c[1] for c in CHARACTERS]}])
    camera = {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "orthographicSize": 7.5, "backgroundColor": NAVY}]}
    return {"objects": [camera, holder, ui]}


# Rows of the settings page: (row name, caption, handler). Left: sound, screen, controls' look, assists
# and the speedrun options; right: a remapping row per action, then reset and back.
SETTINGS_LEFT = [("Music", "Music", "TurnMusic"), ("Sound", "Sound", "TurnSound"),
                 ("Vibration", "Vibration", "TurnVibration"), ("Screen", "Screen", "ToggleFullscreen"),
                 ("ControlsSize", "Touch buttons size", "CycleControlsSize"),
                 ("ControlsOpacity", "Touch buttons opacity", "CycleControlsOpacity"),
                 ("GameSpeed", "Assist: game speed", "CycleGameSpeed"),
                 ("Invincible", "Assist: invincible", "ToggleInvincible"),
                 ("ExtraJump", "Assist: extra air jump", "ToggleExtraJump"),
                 ("Timer", "Speedrun timer", "ToggleSpeedrunTimer"), ("Ghost", "Ghost of best run", "ToggleGhost")]
SETTINGS_RIGHT = [(a, a, "Rebind" + a) for a in ("Left", "Right", "Down", "Jump", "Fire", "Strike", "Pause")]
ROW_H, ROW_STEP, COLUMN_W = 44, 50, 440


def settings_row(name, caption, method, x, y):
    return button(name, rect((0.5, 1), (x, y), (COLUMN_W, ROW_H), pivot=(0.5, 1)), bind(".", method), children=[
        text("Caption", caption, rect((0, 0), (16, 0), (-32, 0), pivot=(0, 0.5), anchor_max=(1, 1)), 22,
             align="MiddleLeft"),
        text("Value", "", rect((0, 0), (-16, 0), (-32, 0), pivot=(1, 0.5), anchor_max=(1, 1)), 22,
             align="MiddleRight", colour=YELLOW),
    ])


def settings():
    """The settings page, for the main menu and the pause screen; the instancing scene sets `previous`."""
    left_x, right_x, top = -COLUMN_W / 2 - 12, COLUMN_W / 2 + 12, -84
    rows = [settings_row(n, c, m, left_x, top - i * ROW_STEP) for i, (n, c, m) in enumerate(SETTINGS_LEFT)]
    rows += [settings_row(n, c, m, right_x, top - i * ROW_STEP) for i, (n, c, m) in enumerate(SETTINGS_RIGHT)]
    y = top - len(SETTINGS_RIGHT) * ROW_STEP - 12
    rows.append(button("Reset", rect((0.5, 1), (right_x, y), (COLUMN_W, 56), pivot=(0.5, 1)),
                       bind(".", "ResetDefaults"), label="Reset to defaults", label_size=26))
    rows.append(button("Back", rect((0.5, 1), (right_x, y - 68), (COLUMN_W, 56), pivot=(0.5, 1)),
                       bind(".", "Close"), label="Back", label_size=30))
    panel = node("Panel", [rect(size=(940, 650)), {"type": "Image", "sprite": CARD, "border": 16}], [
        text("Title", "Settings", rect((0.5, 1), (0, -12), (600, 64), pivot=(0.5, 1)), 48, gradient=True),
        node("Rows", [stretch()], rows),
        text("Message", "", rect((0.5, 0), (0, 14), (900, 36), pivot=(0.5, 0)), 22, colour=GREY),
    ])
    return node("Settings", [
        stretch(), {"type": "Image", "color": [29 / 255, 43 / 255, 83 / 255, 0.92]},
        {"type": "SettingsPage", "rows": "Panel/Rows", "message": "Panel/Message"},
        scope("Panel/Rows/Music", bind(".", "Close")),
    ], [panel], active=False)


def write(path, document):
    full = os.path.join(ROOT, "content", path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def main():
    write("templates/menu/WorldsChoose.json", worlds_choose())
    write("templates/menu/LevelsChoose.json", levels_choose())
    write("templates/menu/CharacterChoose.json", character_choose())
    write("templates/menu/Shop.json", shop())
    write("templates/menu/NotEnoughCoins.json", not_enough_coins())
    write("templates/menu/LoadingScreen.json", loading_screen())
    write("templates/menu/Settings.json", settings())
    write("scenes/Splash.json", splash())


if __name__ == "__main__":
    main()
