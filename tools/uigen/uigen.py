#!/usr/bin/env python3
"""Writes the two interface sets (landscape left and portrait), the round
end's templates and their texts: content/scenes/ui/*.json,
content/scenes/modes/EndPanel.json and content/texts/InterfaceTexts.json.

Run by hand from the repository root after changing the layout:
    python3 tools/uigen/uigen.py
The output is committed; the game never runs this script.

Both sets keep every element inside a safe margin and are laid out for the
narrowest screen they meet: the landscape set is 720 units tall and from
960 (4:3) to 1560 (19.5:9) units wide, the portrait set 720 units wide and
from 960 to 1560 units tall.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
MANAGER = {"ref": "GameManager", "component": "GameManager_0"}
# The attack button spins the player's flail.
PLAYER_ATTACK = {"target": {"ref": "Player_Body", "component": "PlayerController"}, "method": "Attack_0"}
MARGIN_SIDE = 64   # notches and rounded corners of long screens
MARGIN_END = 32
CELL = 80          # option strip buttons


class Set:
    """One orientation: id prefix, set name and the few places that differ."""

    def __init__(self, prefix, name, landscape):
        self.p = prefix
        self.name = name
        self.landscape = landscape

    def id(self, name):
        return self.p + "_" + name


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0, 0, 0)):
    left, bottom, right, top = inset
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "sizeDelta": [-(left + right), -(bottom + top)]}


def node(s, name, transform, components=(), children=(), active=True, key=None):
    return with_parts({"id": s.id(key or name), "name": name, "rect": True, "transform": transform},
                      components, children, active)


def with_parts(o, components, children, active):
    """Adds what an object has beyond its name and place, leaving out defaults."""
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def image(sprite=None, color=None, raycast=False, aspect=False, fill=None):
    f = {"sprite": sprite, "raycastTarget": raycast}
    if color:
        f["color"] = color
    if aspect:
        f["preserveAspect"] = True
    if fill is not None:
        f["fillMethod"] = fill
    return {"type": "Image", "fields": f}


def text(content, size=28, align=4, color="#FFFFFF"):
    # Long names and the other language's texts shrink instead of spilling out.
    return {"type": "Text", "fields": {"text": content, "fontSize": size, "alignment": align,
                                       "color": color, "raycastTarget": False, "shrinkToFit": True}}


def label(group, key):
    return {"type": "TextController", "fields": {"Class": group, "Key": key}}


def call(method, kind=None, value=None):
    c = {"target": MANAGER, "method": method}
    if kind:
        c["argumentKind"] = {"int": 1, "float": 2, "string": 3, "bool": 4}[kind]
        c[kind + "Argument"] = value
    return c


def button(*calls):
    return {"type": "Button", "fields": {"onClick": list(calls)}}


def press_button(*calls):
    """A control of play: it answers as the finger lands, not on release."""
    b = button(*calls)
    b["fields"]["clickOnPress"] = True
    return b


def press(method, kind=None, value=None):
    """A button that animates, clicks and runs one operation."""
    calls = [call("ClickButtonAnime", "float", 0.1), call("PlayButtonVoice")]
    if method:
        calls.append(call(method, kind, value))
    return button(*calls)


def caption(s, name, group, key, fallback, transform, size=28, align=4, color="#FFFFFF", active=True, id=None):
    return node(s, name, transform, [text(fallback, size, align, color), label(group, key)], active=active,
                key=id or name + "_" + key)


# --- menu ---------------------------------------------------------------

# Labels under the map pictures keep inside their cells (portrait, landscape).
MAP_LABEL_WIDTH = {False: 140, True: 98}


def random_map_button(s):
    """First in the map list: a random open map; it then shows the map it picked."""
    return node(s, "RandomMapButton", rect(), [image("UI_RandomMap", raycast=True),
                                                press("RandomMapButton", "bool", True)], [
        caption(s, "Label", "MenuPanel", "RandomMap_Button", "Random",
                rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 2), (MAP_LABEL_WIDTH[s.landscape], 24)),
                size=14 if s.landscape else 18,
                id="RandomMap_Label"),
    ])


# Each map's own name, Chinese and English, by the map's name "0" to "6".
MAP_NAMES = [("草地", "Meadow"), ("石庭", "Stone Court"), ("漩涡湖", "Lagoon"), ("机关工坊", "Works"),
             ("火山", "Volcano"), ("沙丘", "Dunes"), ("虫巢", "Hive")]


def map_buttons(s):
    buttons = [random_map_button(s)]
    for i in range(7):
        children = []
        if i == 0:  # the frame moves to the chosen button at start
            children.append(node(s, "MapSeletFrame", stretch(), [image("UI_Map_Frame")]))
        # A locked map shows its lock and the level that opens it.
        children.append(node(s, "Lock_Pic", rect(pos=(0, 8), size=(36, 36)), [image("UI_Lock", "#FFFFFF00")],
                             key="MapLock_Pic_%d" % i))
        label_place = rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 2), (MAP_LABEL_WIDTH[s.landscape], 24))
        children.append(node(s, "Lock_Text", label_place,
                             [text("", 14 if s.landscape else 18)], key="MapLock_Text_%d" % i))
        # An open map shows its own name (the manager writes it) where a
        # locked one shows its level.
        children.append(node(s, "MapName_Text", label_place, [text("", 14 if s.landscape else 18)],
                             key="MapName_Text_%d" % i))
        buttons.append(node(s, "MapButton_%d" % i, rect(), [image("MapPic_%d" % i, raycast=True), button()],
                            children))
    return buttons


def level_case(s):
    """The badge, level and experience bar of the menu."""
    level = rect((0, 1), pivot=(0, 1), pos=(MARGIN_SIDE, -320), size=(320, 56)) if s.landscape else \
        rect((0, 1), pivot=(0, 1), pos=(MARGIN_END, -MARGIN_END), size=(300, 56))
    return node(s, "LevelCase", level, [], [
        node(s, "Menu_Level_Image", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(56, 56)), [image("1")]),
        node(s, "Menu_Level_Text", rect((0, 0.5), pivot=(0, 0.5), pos=(64, 12), size=(240, 30)),
             [text("Lv 1", 24, 3)]),
        node(s, "ExperienceStrip_Back", rect((0, 0.5), pivot=(0, 0.5), pos=(64, -14), size=(240, 18)),
             [image("UI_Bar_Back")], [
                 node(s, "ExperienceStrip", stretch(), [image("UI_Bar_Fill", "#7CD35A", fill=1)]),
             ]),
        node(s, "Mune_Experience_Text", rect((0, 0.5), pivot=(0, 0.5), pos=(64, -14), size=(240, 18)),
             [text("0/200", 16, 4)]),
    ], active=True)


def strength_button(s, place):
    """The strength upgrade: its level, the gain, and the price in coins or a video."""
    return node(s, "AttributeButton_Strong", place,
                [image("UpperStrong_On", raycast=True), press("UpAttributeLevel", "int", 1)], [
                    node(s, "State_Image", rect((0, 0.5), pivot=(0, 0.5), pos=(4, 0), size=(44, 44)),
                         [image("Upper_Pic")], key="Strong_State_Image"),
                    node(s, "Level_Text", rect((0, 1), pivot=(0, 1), pos=(52, -4), size=(80, 26)),
                         [text("Lv1", 20, 3)], key="Strong_Level_Text"),
                    node(s, "Number", rect((1, 1), pivot=(1, 1), pos=(-6, -4), size=(60, 26)),
                         [text("+10", 20, 5, "#FFE9A0")], key="Strong_Number"),
                    node(s, "Coin_Pic", rect((0, 0), pivot=(0, 0), pos=(52, 4), size=(24, 24)),
                         [image("UI_Coin_Small")], key="Strong_Coin_Pic"),
                    node(s, "Pay_Text", rect((0, 0), pivot=(0, 0), pos=(80, 2), size=(100, 28)),
                         [text("0", 20, 3)], key="Strong_Pay_Text"),
                ])


def slide(value, start, end, duration=0.25):
    """An animator state moving a rectangle between two anchored positions."""
    return {"parameter": "State", "value": value, "tweens": [
        {"property": 0, "from": list(start), "to": list(end), "duration": duration}]}


def menu_panel(s):
    if s.landscape:
        cases = rect((0.5, 0), pivot=(0.5, 0), pos=(0, MARGIN_END + 8), size=(8 * 104 + 7 * 8, 68))
        grid = {"cellSize": [104, 64], "spacing": [8, 8], "childAlignment": 7}
        tap = rect((0.5, 0), pivot=(0.5, 0), pos=(250, 276), size=(360, 56))
        name_field = rect((0, 1), pivot=(0, 1), pos=(MARGIN_SIDE, -248), size=(320, 60))
        money = rect((0, 1), pivot=(0, 1), pos=(MARGIN_SIDE, -388), size=(220, 52))
        buff = rect((0, 1), pivot=(0, 1), pos=(MARGIN_SIDE + 336, -316), size=(160, 64))
        strength = rect((0, 1), pivot=(0, 1), pos=(MARGIN_SIDE + 236, -388), size=(200, 64))
        logo_y = -MARGIN_END
    else:
        cases = rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(4 * 150 + 3 * 10, 2 * 90 + 10))
        grid = {"cellSize": [150, 90], "spacing": [10, 10], "childAlignment": 7}
        tap = rect((0.5, 0), pivot=(0.5, 0), pos=(0, 236), size=(640, 56))
        name_field = rect((0.5, 1), pivot=(0.5, 1), pos=(-20, -368), size=(320, 60))  # the options sit right of it
        money = rect((1, 1), pivot=(1, 1), pos=(-170, -MARGIN_END), size=(200, 52))
        buff = rect((1, 0), pivot=(1, 0), pos=(-MARGIN_END, 528), size=(140, 64))
        strength = rect((0, 0), pivot=(0, 0), pos=(MARGIN_END, 528), size=(140, 64))
        logo_y = -160
    # The menu leaves at once for a round (-1), so it is never drawn over the
    # round's own interface; it slides up for the count-in of the endless mode
    # (-2), which shows no round interface yet, and back down for the menu (0).
    # The map list's own states (1 scrolled, -1 at rest) move nothing: all
    # seven maps fit.
    away = (0, 1800)
    menu_states = [slide(0, away, (0, 0)), slide(-1, away, away), slide(-2, (0, 0), away)]
    return node(s, "MenuPanel", stretch(), [{"type": "Animator", "fields": {"states": menu_states}}], [
        # The shade behind the map strip belongs to the menu and leaves with it.
        menu_background(s),
        # The menu shows the tap area again, so the whole screen behind the
        # menu's own buttons starts a round; its label sits at the bottom.
        node(s, "TapToStart_Text", stretch(), [image("White", "#00000000", raycast=True), button(call("StartGame"))],
             [caption(s, "TapToStart_Label", "MenuPanel", "TapToStart", "Tap to start", tap, size=40)]),
        node(s, "GameStartEvent", stretch(), active=False),
        node(s, "Logo_Pic", rect((0.5, 1), pivot=(0.5, 1), pos=(0, logo_y), size=(601, 200)),
             [image("Logo_En", aspect=True)]),
        node(s, "MenuMoneyCase", money, [image("White", "#00000050")], [
            node(s, "Coin_Image", rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(44, 44)), [image("UI_Coin")]),
            node(s, "Money_Text", rect((0, 0.5), pivot=(0, 0.5), pos=(60, 0), size=(150, 48)), [text("0", 32, 3)]),
        ]),
        # The list grows upwards with the maps it holds; the strip keeps its place.
        node(s, "MapCase", cases, [{"type": "Animator"}], [
            node(s, "MapList", rect((0.5, 0), pivot=(0.5, 0), size=cases["sizeDelta"]),
                 [{"type": "GridLayoutGroup", "fields": grid}], map_buttons(s))]),
        node(s, "UserNameInputeField", name_field,
             [image("White", "#00000060", raycast=True),
              {"type": "InputField", "fields": {
                  "textComponent": {"ref": s.id("UserName_Text")},
                  "placeholder": {"ref": s.id("UserName_Placeholder")},
                  "onValueChanged": [{"target": MANAGER, "method": "UserNameWriteTextChange"}]}}],
             [node(s, "Text", stretch((16, 4, 16, 4)), [text("", 28, 3)], key="UserName_Text"),
              node(s, "Placeholder", stretch((16, 4, 16, 4)),
                   [text("Your name", 28, 3, "#B0B0B0"), label("MenuPanel", "Name_Placeholder")],
                   key="UserName_Placeholder")]),
        node(s, "Ads_Buff_Button", buff, [image("AddLength_Button", raycast=True), press("AdsBuffButton")], [
            # The offer's picture, its name and what it gives; the manager fills them.
            node(s, "Type_Pic", rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(52, 52)),
                 [image("AddLength_Pic", aspect=True)], key="Buff_Type_Pic"),
            node(s, "Type", rect((0, 1), (1, 1), (0.5, 1), (30, -4), (-68, 28)), [text("", 22)],
                 key="Buff_Type"),
            node(s, "Pay_Text", rect((0, 0), (1, 0), (0.5, 0), (30, 4), (-68, 28)), [text("", 24, 4, "#FFE9A0")],
                 key="Buff_Pay_Text"),
        ], active=False),
        strength_button(s, strength),
        level_case(s), skin_open_button(s), skin_panel(s),
    ])


def menu_background(s):
    return node(s, "MenuBackground", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (4000, 260 if s.landscape else 460)),
                [image("White", "#0000003A")], active=False)


SKIN_CELL = (104, 120)
SKIN_SPACING = 8
CLOSE_ROOM = 64  # the band's right end, kept for its close button


def skin_button(s):
    """The template of one skin button; the manager makes one per skin."""
    return node(s, "SkinButton", rect(size=SKIN_CELL), [image(None, "#FFFFFF00", raycast=True), button()], [
        node(s, "Case", stretch((4, 4, 4, 4)), [image("UI_SkinCase_Unselect")], key="SkinButton_Case"),
        # The manager centres the face 24 units above this anchor.
        node(s, "Head_Image", rect((0.5, 0.3), pivot=(0.5, 0.5), pos=(0, 24), size=(56, 60)), [image(None)],
             key="SkinButton_Head_Image"),
        node(s, "Lock_Image", rect(pos=(0, 10), size=(40, 40)), [image("UI_Lock", "#FFFFFF00")],
             key="SkinButton_Lock_Image"),
        # A dark strip under the white hint and the price keeps them readable on light cards.
        node(s, "Label_Back", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(88, 26)),
             [image("UI_HintBox", "#00000066")], key="SkinButton_Label_Back"),
        node(s, "Hint", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(96, 24)), [text("", 18)],
             key="SkinButton_Hint"),
        node(s, "Coin_Image", rect((0.5, 0), pivot=(0.5, 0), pos=(-30, 6), size=(24, 24)),
             [image("UI_Coin_Small", "#FFFFFF00")], key="SkinButton_Coin_Image"),
        node(s, "Money", rect((0.5, 0), pivot=(0.5, 0), pos=(12, 4), size=(64, 28)), [text("", 20, 3)],
             key="SkinButton_Money"),
        node(s, "AdPack", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 4), size=(96, 28)), [image("White", "#00000060")], [
            node(s, "Ad_Pic", rect((0, 0.5), pivot=(0, 0.5), pos=(2, 0), size=(24, 24)), [image("Ad_Pic_0")],
                 key="SkinButton_Ad_Pic"),
            node(s, "Text", rect((0, 0.5), pivot=(0, 0.5), pos=(28, 0), size=(66, 28)), [text("", 18, 3)],
                 key="SkinButton_AdText"),
        ], active=False, key="SkinButton_AdPack"),
    ], active=False)


def skin_panel(s):
    """A band across the whole screen: the strip of skins runs off its ends,
    never over the menu, and is scrolled so the equipped skin is in view."""
    height = SKIN_CELL[1] + 20 if s.landscape else SKIN_CELL[1] + 64
    side = MARGIN_SIDE if s.landscape else MARGIN_END
    place = rect((0, 0), (1, 0), (0.5, 0), (0, 124), (-2 * side, height)) if s.landscape else \
        rect((0, 0), (1, 0), (0.5, 0), (0, 300), (-2 * side, height))
    top = 10 if s.landscape else 54
    grid = {"cellSize": list(SKIN_CELL), "spacing": [SKIN_SPACING, 0], "constraint": 2, "constraintCount": 1}
    title = [] if s.landscape else [
        caption(s, "Title_Text", "MenuPanel", "Skin_Title", "Skins",
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(300, 44)), size=30)]
    # The view clips the strip to the band and scrolls it sideways; its clear
    # picture catches drags that start between two skins.
    view = [image(None, "#FFFFFF00", raycast=True), {"type": "RectMask2D"},
            {"type": "ScrollRect", "fields": {"content": {"ref": s.id("SkinContent")}}}]
    return node(s, "SkinPanel", place, [image("White", "#00000050", raycast=True)], title + [
        node(s, "SkinView", stretch((12, 10, 12 + CLOSE_ROOM, top)), view, [
            node(s, "SkinContent", rect((0, 0), pivot=(0, 1), pos=(0, SKIN_CELL[1]), size=(0, SKIN_CELL[1])), [], [
                # Stands behind the shop's buttons; the padding skips the fixed ones.
                node(s, "BackGround", stretch(), [{"type": "GridLayoutGroup", "fields": grid}],
                     [node(s, "Stand_Space", rect(size=(0, 0)))]),
                node(s, "SkinCase", stretch(), [{"type": "GridLayoutGroup", "fields": grid}]),
            ]),
        ]),
        # The close button has its own room at the band's right end.
        node(s, "Close_Button", rect((1, 0.5), pivot=(1, 0.5), pos=(-12, 0), size=(56, 56)),
             [image("UI_Close", raycast=True), press("OpenSkinPanel", "bool", False)]),
        skin_button(s),
    ], active=False)


def skin_open_button(s):
    """Brings the closed skin band back; the open band covers it."""
    place = rect((0, 0), pivot=(0, 0), pos=(MARGIN_SIDE, 134), size=(132, 64)) if s.landscape else \
        rect((0, 0), pivot=(0, 0), pos=(MARGIN_END, 310), size=(150, 64))
    return node(s, "SkinOpen_Button", place,
                [image("UI_Button_Purple", raycast=True), press("OpenSkinPanel", "bool", True)],
                [caption(s, "Label", "MenuPanel", "Skin_Title", "Skins", stretch((8, 4, 8, 4)), size=28)])


# --- round --------------------------------------------------------------

KILL_HINT_SIZE = (320, 96)


def kill_hint_own(s):
    """Right under the player's fighter, which the camera keeps in the middle:
    the one place every shape leaves open between the fighter and the
    controls. The faces reach past the notice by about half its height above
    and a quarter below. A 4:3 screen leaves it this scale: in landscape
    between the stick and the attack button, in portrait between the full
    live ranking and the guides."""
    place = rect((0.5, 0.5), pivot=(0.5, 1), pos=(0, -72 if s.landscape else -88), size=KILL_HINT_SIZE)
    place["scale"] = 0.66 if s.landscape else 0.58
    return place


def kill_hint_places(s):
    """Where a kill notice shows: the player's own kills (and fall) big under
    the player's fighter, every other fighter's small at the side, clear of
    the field.
    The faces stand on the notice's ends and reach past them, so the small
    one keeps that much further in."""
    face_room = 40
    other = rect((0, 1), pivot=(0, 1), pos=(MARGIN_SIDE + face_room, -116), size=KILL_HINT_SIZE) if s.landscape \
        else rect((0, 1), pivot=(0, 1), pos=(MARGIN_END + face_room, -336), size=KILL_HINT_SIZE)
    # Narrow enough to keep left of the middle on a 4:3 portrait screen.
    other["scale"] = 0.4
    return [node(s, "KillHintPlace_Own", kill_hint_own(s)), node(s, "KillHintPlace_Other", other)]


def kill_hint(s):
    return node(s, "KillHintCase", kill_hint_own(s), [], [
        node(s, "KillHintCaseBG", stretch(), [image("KillHint_0")]),
        node(s, "KillHintCaseSource", rect((0, 0.5), pivot=(0.5, 0.5), pos=(40, 0), size=(64, 64)), [image(None)]),
        node(s, "KillHintCaseTarget", rect((1, 0.5), pivot=(0.5, 0.5), pos=(-40, 0), size=(64, 64)), [image(None)]),
        node(s, "KillHintCaseText", rect(size=(240, 48)), [text("", 30)]),
    ], active=False)


def gaming_panel(s):
    if s.landscape:
        rank = rect((1, 1), pivot=(1, 1), pos=(-MARGIN_SIDE, -MARGIN_END), size=(280, 360))
        kills = rect((0, 1), pivot=(0, 1), pos=(MARGIN_SIDE, -MARGIN_END), size=(200, 64))
        timer_y = -MARGIN_END
    else:
        rank = rect((1, 1), pivot=(1, 1), pos=(-MARGIN_END, -200), size=(260, 340))
        kills = rect((0, 1), pivot=(0, 1), pos=(MARGIN_END, -120), size=(200, 64))
        timer_y = -MARGIN_END - 40
    # The group fades the round's interface out at the round's end.
    return node(s, "GamingPanel", stretch(), [{"type": "CanvasGroup"}], [
        node(s, "TextTime", rect((0.5, 1), pivot=(0.5, 1), pos=(0, timer_y), size=(240, 72)), [text("2:30", 56)]),
        node(s, "_4_RemainingPeople", rect((0.5, 1), pivot=(0.5, 1), pos=(0, timer_y - 76), size=(480, 40)),
             [text("", 28)]),
        # Under the clock in landscape; under the kill count in portrait, where
        # the live ranking stands high.
        node(s, "BattlefieldText", rect((0.5, 1), pivot=(0.5, 1), pos=(0, timer_y - 118), size=(480, 36))
             if s.landscape else rect((0, 1), pivot=(0, 1), pos=(MARGIN_END, -190), size=(380, 36)),
             [text("", 24, 4 if s.landscape else 3, "#FFE9A0")]),
        # Clear of the clock, the ranking and the kill notices: under the arena's
        # name in landscape, left of the ranking in portrait.
        node(s, "Invincible_Text", rect((0.5, 1), pivot=(0.5, 1), pos=(0, timer_y - 192), size=(480, 44)) if s.landscape
             else rect((0, 1), pivot=(0, 1), pos=(MARGIN_END + 8, -260), size=(340, 44)),
             [text("", 30, 4, "#9FE8FF")]),
        node(s, "KillCase", kills, [], [
            node(s, "Kill_Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(40, 56)),
                 [image("Unit_0_Knife", aspect=True)]),
            node(s, "TextKillCout", rect((0, 0.5), pivot=(0, 0.5), pos=(52, 0), size=(140, 56)),
                 [text("0", 44, 3)]),
        ]),
        # The swarm mode's wave progress; other modes keep it hidden. In
        # portrait right of the kill count, whose row it shares.
        node(s, "_6_WaveStrip", rect((0.5, 1), pivot=(0.5, 1), pos=(0, timer_y - 160), size=(360, 28))
             if s.landscape else rect((0.5, 1), pivot=(0.5, 1), pos=(110, timer_y - 66), size=(340, 28)),
             [image("UI_Bar_Back")],
             [node(s, "WaveStrip", stretch(), [image("UI_Bar_Fill", "#FF8C42", fill=1)])], active=False),
        node(s, "RankGrop", rank, [image("White", "#00000040")], [
            node(s, "RankCase_1", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(rank["sizeDelta"][0] - 16, 330))),
        ]),
        kill_hint(s),
    ] + kill_hint_places(s), active=False)


def guides(s):
    """Each over its control, moved up with the controls when the phone's
    banner lifts them; in landscape clear of the player's kill notices between
    them, in portrait side by side under them."""
    if s.landscape:
        move = rect((0, 0), pivot=(0, 0), pos=(MARGIN_SIDE + 16, 300), size=(240, 48))
        # Flush with the button's side: the words are wider than the button.
        attack = rect((1, 0), pivot=(1, 0), pos=(-MARGIN_SIDE, 300), size=(360, 48))
    else:
        move = rect((0, 0), pivot=(0, 0), pos=(MARGIN_END, 276), size=(320, 44))
        attack = rect((1, 0), pivot=(1, 0), pos=(-MARGIN_END, 276), size=(320, 44))
    return [caption(s, "Move_Guide", "GamingPanel", "Move_Guide", "Drag to move", move, active=False),
            caption(s, "Attack_Guide", "GamingPanel", "Attack_Guide", "Tap the button to spin", attack,
                    align=5 if s.landscape else 4, active=False)]


def virtual_handle(s):
    stick = 240 if s.landscape else 220
    return node(s, "VirtualHandle", stretch(), [], [
        node(s, "Virtual_Handle_Base", rect((0, 0), pivot=(0, 0), pos=(MARGIN_SIDE + 16, MARGIN_END + 16),
                                            size=(stick, stick)), [image("UI_Stick_Base", "#FFFFFFA0")], [
            node(s, "Virtual_Handle_Point", rect(size=(104, 104)), [image("UI_Stick_Knob")]),
        ]),
        node(s, "Virtual_Button_Attack", rect((1, 0), pivot=(1, 0), pos=(-MARGIN_SIDE - 16, MARGIN_END + 24),
                                              size=(176, 176)),
             [image("UI_Attack_Button", raycast=True),
              press_button(call("ClickAttackButtonAnime", "float", 0.1), PLAYER_ATTACK)]),
    ] + guides(s), active=False)


# --- round end ------------------------------------------------------------

# The round-end panel comes from the modes' templates, laid out 1560 units
# wide; it is scaled down whole to fit the narrowest screen of each set.
END_PANEL_WIDTH = 1560
# The darkening behind the results; the field darkens to it while the
# round ends, so the results come in over the same shade.
END_DIM = "#000000B0"


def round_end_dim(s):
    return node(s, "RoundEndDim", stretch(), [image("White", END_DIM), {"type": "CanvasGroup", "fields": {
        "alpha": 0, "blocksRaycasts": False}}], active=False)


def end_panel(s):
    scale = 960 / END_PANEL_WIDTH if s.landscape else 720 / END_PANEL_WIDTH
    height = (720 if s.landscape else 1560) / scale
    return {"instanceOf": "Modes_EndPanel", "id": s.id("EndPanel"),
            "transform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                          "anchoredPosition": [0, 0], "sizeDelta": [END_PANEL_WIDTH, height], "scale": scale},
            "children": [
                {"instanceOf": "Modes_GainCase", "id": s.id("GainCase"), "active": False},
                node(s, "End_Experience_Case", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(600, 64)), [], [
                    node(s, "Level_Image", rect((0, 0.5), pivot=(0, 0.5), size=(64, 64)), [image("1")],
                         key="End_Level_Image"),
                    node(s, "Level_Text", rect((0, 0.5), pivot=(0, 0.5), pos=(76, 14), size=(240, 32)),
                         [text("Lv1", 28, 3)], key="End_Level_Text"),
                    node(s, "Experience_Text", rect((0, 0.5), pivot=(0, 0.5), pos=(76, -18), size=(240, 28)),
                         [text("0/200", 22, 3)], key="End_Experience_Text"),
                ], active=False),
                endless_settlement(s),
                swarm_round_end(s),
                swarm_settlement(s),
            ]}


def endless_settlement(s):
    """The endless round's result: the round, won or lost, its coins, the next
    round's task and the way on (continue, doubled coins by video, menu)."""
    def button_label(name, group, key, fallback, size=34, id=None):
        return caption(s, name, group, key, fallback, stretch(), size, id=id)

    return node(s, "_4_EndSettlementCase", rect(size=(960, 820)), [image("UI_Dialog", raycast=True)], [
        node(s, "Round_Text", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(800, 64)),
             [text("Round 1", 48, 4, "#5A3A10")], key="_4_Round_Text"),
        node(s, "GameSituation_Text", rect(pos=(0, 230), size=(800, 110)), [text("", 88, 4, "#C0502A")]),
        node(s, "Gain_Case", rect(pos=(0, 110), size=(760, 84)), [image("White", "#3A2A1AD0")], [
            node(s, "Gain_Task_Text", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(420, 64)),
                 [text("", 32, 3)], key="_4_Gain_Task_Text"),
            node(s, "Gain_Coin_Pic", rect((1, 0.5), pivot=(1, 0.5), pos=(-196, 0), size=(56, 56)),
                 [image("UI_Coin")], key="_4_Gain_Coin_Pic"),
            node(s, "Gain_Coin_Number_Text", rect((1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(164, 64)),
                 [text("0", 44, 5, "#FFD84A")], key="_4_Gain_Coin_Number_Text"),
        ]),
        node(s, "Task_Text", rect(pos=(0, 0), size=(860, 56)), [text("", 32, 4, "#3A2A1A")], key="_4_Task_Text"),
        caption(s, "Quastion_Text", "EndPanel", "_4_Question", "Ready for the next round?",
                rect(pos=(0, -64), size=(860, 48)), 30, color="#6A5A48"),
        # Kept hidden by the settlement: an endless round offers its revive before it.
        node(s, "AdReLifeButton", rect(size=(0, 0)), active=False, key="_4_AdReLifeButton"),
        node(s, "Buttons", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 56), size=(900, 200)), [], [
            # Continues the run after a win; after a loss the run starts again at round 1.
            node(s, "ContinueButton", rect(pos=(-230, 52), size=(360, 104)),
                 [image("UI_Button_Green", raycast=True), press("StartGame")],
                 [node(s, "Text", stretch(), [text("", 34)], key="_4_ContinueButton_Text")],
                 key="_4_ContinueButton"),
            node(s, "AdContinueButton", rect(pos=(230, 52), size=(360, 104)),
                 [image("UI_Button_Orange", raycast=True), press("RunAds", "string", "多倍奖励|翻倍金币")], [
                     node(s, "Av_Pic", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(56, 56)),
                          [image("Ad_Pic_0", aspect=True)], key="_4_Av_Pic"),
                     caption(s, "DoubleGain_Text", "EndPanel", "_4_DoubleGain", "Double",
                             rect((0, 1), (1, 1), (0.5, 1), (36, -8), (-88, 44)), 30, id="_4_DoubleGain_Text"),
                     node(s, "GainMoney_Text", rect((0, 0), (1, 0), (0.5, 0), (36, 8), (-88, 44)),
                          [text("0", 30, 4, "#FFF1B8")], key="_4_GainMoney_Text"),
                 ], active=False, key="_4_AdContinueButton"),
            node(s, "BackToMenuButton", rect(pos=(0, -44), size=(240, 72)),
                 [image("UI_Button_Grey", raycast=True), press("ToMenu")],
                 [button_label("Text", "EndPanel", "_4_BackToMenu", "Menu", 28, id="_4_BackToMenu_Text")],
                 key="_4_BackToMenuButton"),
        ]),
    ], active=False)


SWARM = {"ref": "mode6"}


def swarm_call(method):
    return {"target": SWARM, "method": method}


def swarm_round_end(s):
    """The break after a won swarm round: the bar runs down to the next,
    larger round; the player may go on at once or take a strength video."""
    return node(s, "_6_RoundEndCase", rect(size=(900, 560)), [image("UI_Dialog", raycast=True)], [
        caption(s, "Title_Text", "EndPanel_6", "RoundWin", "Swarm beaten!",
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(800, 72)), 52, color="#5A3A10",
                id="_6_RoundWin_Text"),
        caption(s, "Next_Text", "EndPanel_6", "NextRound", "A bigger swarm is coming",
                rect(pos=(0, 90), size=(800, 48)), 32, color="#3A2A1A", id="_6_NextRound_Text"),
        node(s, "TimeStrip_Back", rect(pos=(0, 24), size=(700, 32)), [image("UI_Bar_Back")], [
            node(s, "TimeStrip_Image", stretch(), [image("UI_Bar_Fill", "#FF8C42", fill=1)],
                 key="_6_TimeStrip_Image")], key="_6_TimeStrip_Back"),
        node(s, "Buttons", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(860, 200)), [], [
            node(s, "Continue_Button", rect(pos=(-210, 40), size=(360, 104)),
                 [image("UI_Button_Green", raycast=True), button(call("ClickButtonAnime", "float", 0.1),
                                                                 call("PlayButtonVoice"),
                                                                 swarm_call("StartGame"))],
                 [caption(s, "Text", "EndPanel_6", "Continue", "Go on", stretch(), 34,
                          id="_6_Continue_Text")], key="_6_Continue_Button"),
            # A stronger player for the next round, after a video.
            node(s, "AdsBuff_Button", rect(pos=(210, 40), size=(360, 104)),
                 [image("UI_Button_Orange", raycast=True), button(call("ClickButtonAnime", "float", 0.1),
                                                                  call("PlayButtonVoice"),
                                                                  swarm_call("AdsBuffGet"),
                                                                  call("RunAds", "string", "升级物品|临时Buff"))],
                 [node(s, "Av_Pic", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(56, 56)),
                       [image("Ad_Pic_0", aspect=True)], key="_6_Av_Pic"),
                  caption(s, "Text", "EndPanel_6", "StrongBuff", "Stronger", stretch((60, 0, 0, 0)), 32,
                          id="_6_StrongBuff_Text")], key="_6_AdsBuff_Button"),
        ], key="_6_RoundEnd_Buttons"),
    ], active=False)


def swarm_settlement(s):
    """The end of a swarm run: its score, the best one, the coins and the way on."""
    return node(s, "_6_EndSettlementCase", rect(size=(900, 700)), [image("UI_Dialog", raycast=True)], [
        caption(s, "Title_Text", "EndPanel_6", "RunOver", "The swarm got you",
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(800, 72)), 48, color="#5A3A10",
                id="_6_RunOver_Text"),
        node(s, "Score_Text", rect(pos=(0, 170), size=(800, 96)), [text("", 72, 4, "#C0502A")],
             key="_6_Score_Text"),
        node(s, "BestScore_Text", rect(pos=(0, 90), size=(800, 48)), [text("", 34, 4, "#3A2A1A")],
             key="_6_BestScore_Text"),
        node(s, "Gain_Case", rect(pos=(0, 10), size=(420, 72)), [image("White", "#3A2A1AD0")], [
            node(s, "Coin_Pic", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(52, 52)), [image("UI_Coin")],
                 key="_6_Coin_Pic"),
            node(s, "GainMoney_Text", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(300, 60)),
                 [text("+0", 40, 5, "#FFD84A")], key="_6_GainMoney_Text"),
        ], key="_6_Gain_Case"),
        node(s, "Buttons", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(860, 220)), [], [
            node(s, "AdsDoubleMoney_Button", rect(pos=(-210, 60), size=(360, 104)),
                 [image("UI_Button_Orange", raycast=True), press("RunAds", "string", "多倍奖励|翻倍金币")],
                 [node(s, "Av_Pic", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(56, 56)),
                       [image("Ad_Pic_0", aspect=True)], key="_6_Double_Av_Pic"),
                  caption(s, "Text", "EndPanel", "_4_DoubleGain", "Double", stretch((60, 0, 0, 0)), 32,
                          id="_6_Double_Text")], key="_6_AdsDoubleMoney_Button"),
            node(s, "Again_Button", rect(pos=(210, 60), size=(360, 104)),
                 [image("UI_Button_Green", raycast=True), button(call("ClickButtonAnime", "float", 0.1),
                                                                 call("PlayButtonVoice"),
                                                                 swarm_call("StartGame"))],
                 [caption(s, "Text", "EndPanel_6", "Again", "Play again", stretch(), 34, id="_6_Again_Text")],
                 key="_6_Again_Button"),
            node(s, "BackToMenuButton", rect(pos=(0, -40), size=(240, 72)),
                 [image("UI_Button_Grey", raycast=True), press("ToMenu")],
                 [caption(s, "Text", "EndPanel", "_4_BackToMenu", "Menu", stretch(), 28, id="_6_BackToMenu_Text")],
                 key="_6_BackToMenuButton"),
        ], key="_6_End_Buttons"),
    ], active=False)


# --- the round end's templates ---------------------------------------------
# Written to content/scenes/modes/EndPanel.json and placed in both sets by
# end_panel(). The result cards stand where the settlement puts them: two
# columns at x -660 and 140, rows 80 apart; the rest is laid out around them.

CARD = (720, 72)


def tnode(name, transform, components=(), children=(), active=True, id=None):
    """A template object: no set prefix, ids only where something refers to it."""
    o = {"name": name, "rect": True, "transform": transform}
    if id:
        o["id"] = id
    return with_parts(o, components, children, active)


def at(x, y, w, h):
    """A rectangle centred at (x, y) from its parent's centre."""
    return rect(pos=(x, y), size=(w, h))


def template_caption(name, key, fallback, transform, size, color="#FFFFFF"):
    return tnode(name, transform, [text(fallback, size, 4, color), label("EndPanel", key)])


def result_card(i):
    half = CARD[0] / 2
    return tnode("RoundRankCard_%d" % i, rect(pivot=(0, 0.5), size=CARD), [image("UI_RankRow", "#FFFFFFE0")], [
        tnode("RankNumber_Text", at(-half + 60, 0, 110, 60), [text("", 34)]),
        tnode("Name_Text", at(-half + 235, 0, 220, 60), [text("", 32, 3)]),
        tnode("Task_Text", at(-half + 405, 0, 110, 56), [text("", 28)]),
        # The coin, then what it pays, then the experience, each in its own room.
        tnode("Gain_Coin_Case", at(-half + 490, 0, 44, 44), [image("UI_Coin_Small")], [
            tnode("Gain_Coin_Number_Text", rect((1, 0.5), pivot=(0, 0.5), pos=(4, 0), size=(92, 56)),
                  [text("", 30, 3, "#FFE07A")])]),
        tnode("Gain_Experience_Text", at(half - 55, 0, 100, 56), [text("", 28, 5, "#9FE0FF")]),
        tnode("Crown_Image", at(-half + 20, 34, 48, 48), [image("UI_Crown")], active=False),
    ])


def rank_bar():
    tiny = [tnode("TinyRank_%d_Text" % i, at(-256 + 128 * i, 0, 124, 36), [text("", 24)]) for i in range(5)]
    return tnode("RankingCase", at(0, 245, 760, 190), [], [
        tnode("Texts", at(0, -45, 720, 40), [], tiny),
        tnode("Strip_Back", at(0, 5, 640, 28), [image("UI_Bar_Back")]),
        tnode("Strip_Red", at(0, 5, 640, 28),
              [{"type": "Image", "fields": {"sprite": "UI_Bar_Fill", "color": "#E04040", "raycastTarget": False,
                                            "fillMethod": 1, "fillAmount": 0}}]),
        tnode("Strip_Yellow", at(0, 5, 640, 28),
              [{"type": "Image", "fields": {"sprite": "UI_Bar_Fill", "color": "#F0C030", "raycastTarget": False,
                                            "fillMethod": 1, "fillAmount": 0}}]),
        tnode("NowRankText", at(0, 60, 400, 50), [text("", 38)]),
        tnode("NextRank", at(380, 5, 90, 90), [image("1_RankPic")]),
        tnode("UpperRankEffect", at(0, 40, 160, 160), [image("White", "#FFFFFF40")],
              [tnode("number", at(0, 0, 120, 120), [image("1_RankPic")])], active=False),
    ], active=False)


def settlement_case():
    """The result: a headline, the player's name and place, the cards on their backing."""
    # The cards are placed from its centre, which centres their two columns;
    # its rectangle stays inside the panel, the backing spans both columns.
    return tnode("EndSettlementCase", at(-100, -90, 1360, 360), [], [
        tnode("Cards_Back", at(100, 4, 1540, 340), [image("White", "#0F1A2AC8")]),
        # Names the killer, or says the round was won or timed out.
        tnode("KillerName_Text", at(100, 485, 1240, 100), [text("", 72, 4, "#FFD84A")]),
        tnode("PlayerName_Text", at(-360, 200, 600, 56), [text("", 36, 3)]),
        tnode("Rank_Text", at(560, 200, 600, 56), [text("", 36, 5)]),
    ] + [result_card(i) for i in range(8)], active=False)


def result_buttons():
    return tnode("EndPanel_Buttons", at(0, -440, 1200, 150), [], [
        tnode("AdContinueButton", at(-260, 0, 460, 140),
              [image("UI_Button_Orange", raycast=True), button(call("RunAds", "string", "多倍奖励|翻倍金币"))], [
                  tnode("Av_Pic", at(-170, 0, 90, 68), [image("Ad_Pic_0", aspect=True)]),
                  template_caption("DoubleGain_Text", "Double_Coins", "Double coins", at(40, 28, 300, 50), 36),
                  tnode("Coint_Pic", at(-40, -30, 40, 40), [image("UI_Coin_Small")]),
                  tnode("Ad_MoneyText", at(60, -30, 160, 44), [text("", 34, 3)]),
                  tnode("X2_Text", at(185, -30, 70, 44), [text("X2", 40)]),
              ]),
        tnode("BackToMenuButton", at(260, 0, 460, 140),
              [image("UI_Button_Green", raycast=True), button(call("ToMenu"))],
              [template_caption("Back_Text", "Continue", "Continue", stretch((20, 10, 20, 10)), 46)]),
    ], active=False)


def revive_offer():
    """One dialog: its title, the countdown and its bar, the revive and the way on."""
    return tnode("RelifeCase", at(0, -150, 800, 540), [image("UI_Dialog", raycast=True)], [
        template_caption("Title_Text", "Revive_Title", "Revive and fight on?", at(0, 222, 700, 70), 44),
        tnode("ReLifeTimeCase", at(0, 100, 200, 110), [text("10", 96, 4, "#3A2A1A")]),
        tnode("ReLife_Strip_Back", at(0, 22, 520, 26), [image("UI_Bar_Back")]),
        tnode("ReLife_Strip", at(0, 22, 520, 26),
              [{"type": "Image", "fields": {"sprite": "UI_Bar_Fill", "color": "#40C0F0", "raycastTarget": False,
                                            "fillMethod": 1, "fillAmount": 1}}]),
        tnode("ReLife_Button", at(0, -88, 420, 120),
              [image("UI_Button_Green", raycast=True), button(call("AdsReLife"))], [
                  tnode("Ad_Icon", at(-140, 0, 84, 64), [image("Ad_Pic_0", aspect=True)]),
                  template_caption("ReLife_Text", "Revive", "Revive", at(40, 0, 260, 80), 46),
              ]),
        tnode("Continue_Button", at(0, -205, 300, 64),
              [image("UI_Button_Grey", raycast=True), button(call("SkipReLife"))],
              [template_caption("Continue_Text", "Skip", "No thanks", stretch((12, 4, 12, 4)), 30)]),
    ], active=False)


def end_panel_template():
    return tnode("EndPanel", stretch(), [], [
        tnode("Dim", at(0, 0, 4000, 4000), [image("Backdrop", END_DIM, raycast=True)]),
        tnode("NowRank", at(-430, 245, 110, 110), [image("0_RankPic")], active=False),
        rank_bar(), settlement_case(), result_buttons(), revive_offer(),
    ], active=False, id="Modes_EndPanel")


def upper_level_template():
    return tnode("UpperLevelPanel", stretch(), [image("White", "#000000A0", raycast=True)], [
        tnode("Upper_Level_Pic", at(0, 80, 160, 160), [image("1")]),
        tnode("Upper_Level_Text", at(0, -40, 300, 60), [text("Lv1", 44)]),
        tnode("Explain_Text", at(0, -110, 700, 50), [text("", 28)]),
    ], active=False, id="Modes_UpperLevelPanel")


def gain_case_template():
    return tnode("GainCase", at(0, -250, 600, 80), [], [
        tnode("Gain_Name_Text", at(-200, 0, 200, 60), [text("", 28)]),
        tnode("Gain_Coin_Number_Text", at(0, 0, 160, 60), [text("", 28)]),
        tnode("Gain_Experience_Text", at(200, 0, 160, 60), [text("", 28, 4, "#9FE0FF")]),
    ], id="Modes_GainCase")


def modes_templates():
    return {"objects": [
        {"id": "ModesTemplates", "name": "ModesTemplates", "active": False, "children": [
            end_panel_template(), upper_level_template(), gain_case_template(),
            {"id": "Modes_Coin_Image", "name": "Coin_Image",
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "UI_Coin_Small"}}]},
        ]},
        {"id": "Modes_EffectCase", "name": "EffectCase"},
    ]}


def canvas_name(s):
    return "Canvas" if s.landscape else "Canvas_Portrait"


def end_cards(s):
    root = canvas_name(s)
    return [{"Name": "RoundRankCard_%d" % i,
             "Object": {"path": "%s/EndPanel/EndSettlementCase/RoundRankCard_%d" % (root, i)}} for i in range(8)]


# --- options --------------------------------------------------------------

def option_panel(s):
    strip_buttons = [
        ("VoiceButton", "UnMute", "MuteChange"),
        ("ShakeButton", "UI_Shake", "PhoneShakeChange"),
        ("RankCase_Button", "UI_Leaderboard", "ShowRank"),
        ("RecordingButton", "UI_Record", ("OpenRecordState", "string", "主界面")),
    ]
    # The recording button's speech bubble; the manager sizes it to its text.
    bubble = [node(s, "ChatBubble", rect((1, 0), pivot=(1, 1), pos=(0, -8), size=(320, 52)),
                   [image("UI_HintBox", "#000000B0")],
                   [node(s, "RecordingHintText", stretch((16, 0, 16, 0)), [text("", 22)],
                         key="Recording_Hint_Text")])]
    buttons = [node(s, n, rect(), [image(p, raycast=True), press(*m) if isinstance(m, tuple) else press(m)],
                    bubble if n == "RecordingButton" else (), active=n != "RecordingButton")
               for n, p, m in strip_buttons]
    n = len(buttons) - 1
    if s.landscape:
        strip = rect((1, 1), pivot=(1, 1), pos=((n + 0.3) * CELL, -64), size=((n + 1.7) * CELL, CELL))
        # Sliding right hides the buttons; the toggle at the left end stays.
        case = rect((1, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(4 * CELL, CELL))
        grid = {"cellSize": [CELL, CELL], "startAxis": 0, "constraint": 2, "constraintCount": 1,
                "startCorner": 1, "childAlignment": 5}
        toggle = rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(72, 72))
    else:
        strip = rect((1, 1), pivot=(1, 1), pos=(-80, (n + 0.3) * CELL), size=(CELL, (n + 1.7) * CELL))
        # Sliding up hides the buttons; the toggle at the bottom end stays.
        case = rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(CELL, 4 * CELL))
        grid = {"cellSize": [CELL, CELL], "startAxis": 1, "constraint": 1, "constraintCount": 1}
        toggle = rect((0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(72, 72))
    # The strip slides out from under the panel's edge, which clips it, so
    # the closed strip shows only its toggle. The panel starts below the logo
    # so the open strip never covers it.
    inset = (MARGIN_SIDE, MARGIN_END, MARGIN_SIDE, 184) if s.landscape else \
        (MARGIN_END, MARGIN_END, MARGIN_END, 340)
    return node(s, "OptionPanel", stretch(inset), [{"type": "RectMask2D"}], [
        node(s, "StripCase", strip, [image("UI_Strip", "#FFFFFFE0", raycast=True)], [
            node(s, "Case", case, [{"type": "GridLayoutGroup", "fields": grid}], buttons),
            node(s, "OptionButton", toggle, [image("-1OptionButtonPic", raycast=True),
                                             button(call("PlayButtonVoice"), call("OpenStripOption"))]),
        ]),
    ])


STARS = 5


def rate_panel(s):
    """The one-time rating question: five stars and a close button. Each
    star hands its own name to the panel, which lights the stars up to it."""
    size = (600, 330) if s.landscape else (640, 380)
    panel = {"ref": s.id("RatePanel"), "component": "RatePanel"}
    star_size, gap = 84, 16
    left = -(STARS - 1) * (star_size + gap) / 2
    stars = [node(s, "Star_%d" % i, rect(pos=(left + i * (star_size + gap), -40), size=(star_size, star_size)),
                  [image("UI_Star_Grey", raycast=True, aspect=True),
                   button({"target": panel, "method": "OnStar", "argumentKind": 3,
                           "stringArgument": "Star_%d" % i}, call("PlayButtonVoice"))],
                  key="RateStar_%d" % i) for i in range(STARS)]
    # 0: opening (grows in), 2: answered (a small nod), 1: closing (shrinks
    # away over the fade).
    states = [{"parameter": "AnimState", "value": 0, "tweens": [
                  {"property": 1, "from": [0.8, 0.8, 1], "to": [1, 1, 1], "duration": 0.15}]},
              {"parameter": "AnimState", "value": 2, "tweens": [
                  {"property": 1, "from": [1, 1, 1], "to": [1.06, 1.06, 1], "duration": 0.2}]},
              {"parameter": "AnimState", "value": 1, "tweens": [
                  {"property": 1, "from": [1, 1, 1], "to": [0, 0, 1], "duration": 0.6}]}]
    rate = {"type": "RatePanel", "fields": {
        "yellowStar": "UI_Star_Yellow",
        "starList": [{"ref": s.id("RateStar_%d" % i), "component": "Image"} for i in range(STARS)],
        "uiController": {"ref": s.id("uiController")},
        "switchAnim": {"ref": s.id("RatePanel"), "component": "Animator"}}}
    return node(s, "RatePanel", rect(size=size),
                [image("UI_Panel", raycast=True), {"type": "Animator", "fields": {"states": states}}, rate], [
        caption(s, "Title_Text", "MenuPanel", "Rate_Title", "Enjoying Ringblade?",
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(520, 56)), size=36, color="#3A2A1A"),
        caption(s, "Hint_Text", "MenuPanel", "Rate_Hint", "Tap a star to rate it",
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -88), size=(520, 44)), size=26, color="#3A2A1A"),
        *stars,
        node(s, "Close_Button", rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(72, 72)),
             [image("UI_Close", raycast=True), button(call("PlayButtonVoice"),
                                                      {"target": panel, "method": "OnClose"})],
             key="RatePanel_Close"),
    ], active=False, key="RatePanel")


def teach_panel(s):
    return node(s, "TeachPanel", stretch(), [], [
        caption(s, "Teach_Text", "GamingPanel", "Teach", "Drag anywhere to move, tap the button to spin",
                rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 120), size=(660, 56)), size=30),
    ], active=False)


# --- dialogs and the shared layer -------------------------------------------

DIALOGS = [
    ("TrySkinOnCase", "TrySkin_Title", "Try this skin"),
    ("UnlockMapCase", "UnlockMap_Title", "New arena"),
    ("ShareRecordingCase", "ShareRecording_Title", "Share your round"),
    ("ShareRecordingHintCase", "ShareRecordingHint_Title", "Recording"),
]


SHARE_TYPES = {"ShareRecordingCase": "分享", "ShareRecordingHintCase": "录屏"}


def dialog(s, name, key, title):
    recording_hint = name == "ShareRecordingHintCase"
    # The recording prompt's button and hint are written by the manager.
    if recording_hint:
        gain_label = node(s, "ButtonText", stretch((8, 4, 8, 4)), [text("", 26)], key=name + "_ButtonText")
    elif name == "ShareRecordingCase":
        gain_label = caption(s, "Text", "DialogBoxPanel", "Share", "Share", stretch(), size=32, id=name + "_Gain_Text")
    else:
        gain_label = caption(s, "Text", "DialogBoxPanel", "Gain", "Claim", stretch(), size=32, id=name + "_Gain_Text")
    extra = [node(s, "HintText", rect(pos=(0, 120), size=(560, 90)), [text("", 28, 4, "#3A2A1A")],
                  key=name + "_HintText")] if recording_hint else []
    if name == "UnlockMapCase":
        extra.append(node(s, "Map_Pic", rect(pos=(0, -10), size=(200, 120)), [image(None, aspect=True)],
                          key=name + "_Map_Pic"))
    # The trial's button starts the video; its reward puts the skin on. The
    # unlock dialog's button collects the grant its opener stored, then closes.
    if name == "TrySkinOnCase":
        gain = button(call("ClickButtonAnime", "float", 0.1), call("PlayButtonVoice"), call("TryOnSkinButton"),
                      call("RunAds", "string", "解锁物品|试用皮肤"))
    elif name == "UnlockMapCase":
        gain = button(call("ClickButtonAnime", "float", 0.1), call("PlayButtonVoice"), call("GainButton"),
                      call("CloseDialogBoxPanel"))
    elif name == "ShareRecordingHintCase":
        gain = button(call("ClickButtonAnime", "float", 0.1), call("PlayButtonVoice"),
                      call("OpenRecordState", "string", "弹窗"), call("CloseDialogBoxPanel"))
    else:
        # The share dialog hands the clip to the host; its answer pays the reward.
        gain = button(call("ClickButtonAnime", "float", 0.1), call("PlayButtonVoice"), call("ShareRecoding"),
                      call("CloseDialogBoxPanel"))
    # Closing a share dialog turns that share down.
    close = press("CloseDialogBoxPanel", "string", SHARE_TYPES[name]) if name in SHARE_TYPES else \
        press("CloseDialogBoxPanel")
    children = extra + [
        caption(s, "Title_Text", "DialogBoxPanel", key, title,
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(560, 60)), size=34),
        node(s, "ExplainText", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 100), size=(560, 48)),
             [text("", 26, 4, "#3A2A1A")], key=name + "_ExplainText"),
        node(s, "Skin_Pic", rect(pos=(0, -10), size=(110, 120)), [image(None)], key=name + "_Skin_Pic"),
        node(s, "Bag_Pic", rect(pos=(0, -10), size=(64, 64)), [image("Defaultball")], key=name + "_Bag_Pic"),
        node(s, "GainMoneyCase", rect(pos=(0, -10), size=(240, 64)), [], [
            node(s, "Coin_Pic", rect((0, 0.5), pivot=(0, 0.5), size=(56, 56)), [image("UI_Coin")],
                 key=name + "_Gain_Coin_Pic"),
            node(s, "Gain_Text", rect((0, 0.5), pivot=(0, 0.5), pos=(64, 0), size=(170, 56)),
                 [text("+1000", 34, 3, "#E0A030")], key=name + "_Gain_Money_Text"),
        ], active=False, key=name + "_GainMoneyCase"),
        node(s, "Gain_Button", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(240, 92)),
             [image("UI_Button_Green", raycast=True), gain], [gain_label], key=name + "_Gain"),
        dialog_close(s, name, close),
    ]
    return node(s, name, rect(size=(640, 480)), [image("UI_Dialog", raycast=True)], children, active=False)


def dialog_close(s, name, handler):
    """A dialog's close control, in its top corner and inside its frame."""
    return node(s, "Close_Button", rect((1, 1), pivot=(1, 1), pos=(-10, -10), size=(64, 64)),
                [image("UI_Close", raycast=True), handler], key=name + "_Close")


# What each day of a sign-in week grants, as the calendar shows it: the
# picture and the label (coins also rise by 3000 a week).
SIGN_IN_WEEK = [("UI_Coin_Pile", 200), ("UI_Coin_Pile", 800), ("UI_Gift", "SignIn_Skin"),
                ("UI_Coin_Pile", 2600), ("UI_Gift", "SignIn_Skin"), ("UI_Coin_Pile", 5200),
                ("UI_Gift", "SignIn_Skins")]
SIGN_IN_CARD = (120, 152)
SIGN_IN_PAGES = 3


def sign_in_card(s, page, k):
    """Day k of a page: its frame, the day strip, what it grants and the
    mark of a day already taken; the manager sets the pictures."""
    day = page * 7 + k + 1
    picture, grant = SIGN_IN_WEEK[k]
    w, h = SIGN_IN_CARD
    # Four cards on the upper row, three centred under them.
    row, col = (0, k) if k < 4 else (1, k - 4)
    across = 4 if row == 0 else 3
    x = (col - (across - 1) / 2) * (w + 12)
    y = 78 - row * (h + 12)
    key = "SignIn_%d" % day
    if isinstance(grant, int):
        label = node(s, "Grant_Text", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(w - 8, 30)),
                     [text("+%d" % (grant + 3000 * page), 22, 4, "#B86E00")], key=key + "_Grant_Text")
    else:
        label = caption(s, "Grant_Text", "DialogBoxPanel", grant, "Skin",
                        rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(w - 8, 30)), size=22,
                        color="#B86E00", id=key + "_Grant_Text")
    return node(s, "DaySignInButton_%d" % day, rect(pos=(x, y), size=SIGN_IN_CARD),
                [image("DaySignInButtonDefault")], [
                    node(s, "TopCase_Pic", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -4), size=(w - 8, 44)),
                         [image("DaySignInButtonUnLock")], key=key + "_TopCase_Pic"),
                    caption(s, "Day_Text", "DialogBoxPanel", "SignIn_Day_%d" % day, "Day %d" % day,
                            rect((0.5, 1), pivot=(0.5, 1), pos=(-10, -10), size=(w - 28, 32)), size=22,
                            id=key + "_Day_Text"),
                    node(s, "Grant_Pic", rect(pos=(0, -4), size=(64, 64)), [image(picture, aspect=True)],
                         key=key + "_Grant_Pic"),
                    label,
                    node(s, "Gained_Strip_Pic", stretch(), [image("UI_SignIn_Gained")], active=False,
                         key=key + "_Gained_Strip_Pic"),
                ], key=key)


def day_sign_in_case(s):
    """The calendar: three weeks of seven days, one week shown at a time."""
    name = "DaySignInCase"
    pages = [node(s, "DaySignInPage_%d" % p, stretch(), [], [sign_in_card(s, p, k) for k in range(7)],
                  active=p == 0) for p in range(SIGN_IN_PAGES)]
    gain = button(call("ClickButtonAnime", "float", 0.1), call("PlayButtonVoice"), call("GainButton"),
                  call("CloseDialogBoxPanel"))
    return node(s, name, rect(size=(640, 600)), [image("UI_Dialog", raycast=True)], [
        caption(s, "Title_Text", "DialogBoxPanel", "DaySignIn_Title", "Daily gifts",
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(560, 60)), size=34),
        *pages,
        node(s, "Gain_Button", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(240, 92)),
             [image("UI_Button_Green", raycast=True), gain],
             [caption(s, "Text", "DialogBoxPanel", "Gain", "Claim", stretch(), size=32, id=name + "_Gain_Text")],
             key=name + "_Gain"),
        dialog_close(s, name, press("CloseDialogBoxPanel")),
    ], active=False)


def change_random_map_case(s):
    """The offer to a player who keeps to one arena: a random one each time."""
    name = "ChangeRandomMapCase"
    take = button(call("ClickButtonAnime", "float", 0.1), call("PlayButtonVoice"),
                  call("RandomMapButton", "bool", False), call("CloseDialogBoxPanel"))
    return node(s, name, rect(size=(640, 480)), [image("UI_Dialog", raycast=True)], [
        caption(s, "Title_Text", "DialogBoxPanel", "RandomMap_Title", "Random arena",
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(560, 60)), size=34),
        caption(s, "ExplainText", "DialogBoxPanel", "RandomMap_Explain", "A new arena every few rounds?",
                rect(pos=(0, 96), size=(560, 48)), size=26, color="#3A2A1A", id=name + "_ExplainText"),
        node(s, "Map_Pic", rect(pos=(0, -6), size=(200, 120)), [image("UI_RandomMap", aspect=True)],
             key=name + "_Map_Pic"),
        node(s, "Gain_Button", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(240, 92)),
             [image("UI_Button_Green", raycast=True), take],
             [caption(s, "Text", "DialogBoxPanel", "RandomMap_Take", "Shuffle", stretch(), size=32,
                      id=name + "_Gain_Text")], key=name + "_Gain"),
        dialog_close(s, name, press("CloseDialogBoxPanel")),
    ], active=False)


def sign_in_pages(s):
    return [{"Name": "DaySignInButtons_%d" % p, "objectPack": [
        {"Name": "DaySignInButton_%d" % (p * 7 + k + 1), "Object": {"ref": s.id("SignIn_%d" % (p * 7 + k + 1))}}
        for k in range(7)]} for p in range(SIGN_IN_PAGES)]


def dialog_box_panel(s):
    return node(s, "DialogBoxPanel", stretch(), [],
                [day_sign_in_case(s), change_random_map_case(s)] + [dialog(s, *d) for d in DIALOGS],
                active=False)


def public_panel(s):
    # The round's coins show in the top corner, clear of the result screen.
    money = rect((1, 1), pivot=(1, 1), pos=(-MARGIN_SIDE, -MARGIN_END), size=(220, 52))
    if s.landscape:
        hint_y = 200
        timer_y = -MARGIN_END
        # Left of the arena, which the count-in's camera shows whole in the middle.
        round_info = rect((0, 0.5), pivot=(0.5, 0.5), pos=(148, 124), size=(240, 48))
        seconds_info = rect((0, 0.5), pivot=(0.5, 0.5), pos=(148, 0), size=(240, 200))
    else:
        hint_y = 300
        timer_y = -MARGIN_END - 40
        # In the band above the arena, under the coins.
        round_info = rect((0.5, 1), pivot=(0.5, 1), pos=(0, -90), size=(560, 48))
        seconds_info = rect((0.5, 1), pivot=(0.5, 1), pos=(0, -136), size=(400, 180))
    return node(s, "PublicPanel", stretch(), [], [
        node(s, "MoneyCase", money, [image("White", "#00000050")], [
            node(s, "Coin_Pic", rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(44, 44)), [image("UI_Coin")]),
            node(s, "Money_Text", rect((0, 0.5), pivot=(0, 0.5), pos=(60, 0), size=(150, 48)), [text("0", 32, 3)],
                 key="Round_Money_Text"),
        ], active=False),
        # Behind the host's banner on Android, along the bottom edge.
        node(s, "BannerBackground_Image", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 100)),
             [image("White", "#000000C0")], active=False),
        # The endless count-in: the round, and under it the seconds left,
        # both off the arena, so no fighter's name tag is hidden under them.
        node(s, "Information_Text_0", round_info, [text("", 30)]),
        node(s, "Information_Text_1", seconds_info, [text("", 96, 4, "#FFE9A0")]),
        # Shown while the screen is being recorded.
        # right of the round clock
        node(s, "Rec_Image", rect((0.5, 1), pivot=(0, 1), pos=(136, timer_y - 22), size=(28, 28)),
             [image("Particle_Dot", "#FF3B30")], active=False),
        node(s, "HintCase", rect((0.5, 0), pivot=(0.5, 0), pos=(0, hint_y), size=(400, 64)),
             [image("UI_HintBox", "#00000080")],
             [node(s, "Text", stretch(), [text("", 28)], key="HintCase_Text")], active=False),
    ])


DEV_SHORTCUTS = [("Test_UpperLevel", "Level up"), ("Test_Get1000Money", "+1000 coins"),
                 ("Test_ReSetData", "Wipe settings"), ("Test_InitalizedPlayer", "Reset player")]


def developer_panel(s):
    """Developer shortcuts, shown only in a developer run: the frame counter,
    the manager's shortcuts, the map switches and the turning cube."""
    panel = {"ref": s.id("DebugPanel"), "component": "Test_0"}
    width, row = 220, 52
    top = -(MARGIN_END + 120)
    rows = [node(s, "FpsText", rect((0, 1), pivot=(0, 1), pos=(0, 0), size=(width, 44)),
                 [text("0", 28, 3, "#7CFF7C")], key="Debug_FpsText")]
    for i, (method, caption_text) in enumerate(DEV_SHORTCUTS):
        rows.append(node(s, method + "_Button", rect((0, 1), pivot=(0, 1), pos=(0, -(i + 1) * row), size=(width, 44)),
                         [image("White", "#000000A0", raycast=True), button(call(method))],
                         [node(s, "Text", stretch(), [text(caption_text, 24)], key=method + "_Text")]))
    for i in range(4):
        rows.append(node(s, "ChangeMap_%d" % i,
                         rect((0, 1), pivot=(0, 1), pos=(i * (width // 4), -5 * row), size=(width // 4 - 4, 44)),
                         [image("White", "#000000A0", raycast=True),
                          button({"target": panel, "method": "ChangeMap", "argumentKind": 1, "intArgument": i})],
                         [node(s, "Text", stretch(), [text(str(i + 1), 24)], key="ChangeMap_%d_Text" % i)]))
    rows.append(node(s, "Cube", rect((0, 1), pivot=(0.5, 0.5), pos=(22, -6 * row - 22), size=(32, 32)),
                     [image("White", "#FFD84A")], key="Debug_Cube"))
    return node(s, "DebugPanel", rect((0, 1), pivot=(0, 1), pos=(MARGIN_SIDE, top), size=(width, 7 * row)), [
        {"type": "Test_0", "fields": {"Manager": MANAGER,
                                      "FpsText": {"ref": s.id("Debug_FpsText"), "component": "Text"}}},
        {"type": "Debug_0", "fields": {"manager": MANAGER, "Cube": {"ref": s.id("Debug_Cube")}, "Angle": 90}},
        {"type": "JsonTest"},
        {"type": "Test_Avtive"},
    ], rows, active=False)


def canvas(s):
    ref = [1280, 720] if s.landscape else [720, 1280]
    children = [
        menu_panel(s),
        round_end_dim(s),
        end_panel(s),
        gaming_panel(s), virtual_handle(s), teach_panel(s),
        {"instanceOf": "Modes_UpperLevelPanel", "id": s.id("UpperLevelPanel")},
        option_panel(s),
        node(s, "Black", stretch(), [image("White", "#00000000")]),
        # Above the dim it opens with, which catches every tap around it.
        rate_panel(s),
        dialog_box_panel(s), public_panel(s),
        developer_panel(s),
    ]
    return {"id": s.id("Canvas"), "name": canvas_name(s), "rect": True,
            "components": [{"type": "Canvas", "fields": {"referenceResolution": ref,
                                                          "matchWidthOrHeight": 1 if s.landscape else 0}},
                           {"type": "UiController", "id": s.id("uiController"), "fields": ui_controller(s)}],
            "children": children}


UI_ITEMS = ["MenuPanel", "MapCase", "MapSeletFrame", "MenuBackground", "SkinPanel", "SkinContent", "EndPanel",
            "GamingPanel", "OptionPanel", "TeachPanel", "VirtualHandle", "DialogBoxPanel", "PublicPanel",
            "Black", "KillHintCase", "Move_Guide", "Attack_Guide", "Virtual_Button_Attack", "UpperLevelPanel",
            "RatePanel", "Coin_Image", "Money_Text", "Menu_Level_Image", "Menu_Level_Text",
            "Mune_Experience_Text", "ExperienceStrip", "KillHintCaseSource", "KillHintCaseTarget",
            "KillHintCaseBG", "KillHintCaseText", "RankGrop", "TextTime", "TextKillCout", "GainCase", "End_Experience_Case",
            "RankCase_1", "RoundEndDim"]

ITEM_IDS = {"Move_Guide": "Move_Guide_Move_Guide", "Attack_Guide": "Attack_Guide_Attack_Guide"}

# The option buttons, the strength upgrade's pictures and the level badges 1 to 15.
UI_SPRITES = ["Mute", "UnMute", "1OptionButtonPic", "-1OptionButtonPic", "UpperStrong_On", "UpperStrong_Off",
              "Ad_Pic_0", "Upper_Pic", "DaySignInButtonDefault", "DaySignInButtonSelectCase",
              "DaySignInButtonSelect", "DaySignInButtonUnLock"] + [str(i) for i in range(1, 16)]


def ui_controller(s):
    return {
        "UiPacks": {
            "ItemPacks": [{"Name": n, "Item": {"ref": s.id(ITEM_IDS.get(n, n))}} for n in UI_ITEMS] + [
                {"Name": "EndKillerText", "Item": {"path": "%s/EndPanel/EndSettlementCase/KillerName_Text" % canvas_name(s)}}],
            "ItemsPacks": [{"Name": "PublicPanel", "itemsPack": [
                {"Name": "HintCase", "Item": {"ref": s.id("HintCase")}},
                {"Name": "MoneyCase", "Item": {"ref": s.id("MoneyCase")}},
                {"Name": "Rec_Image", "Item": {"ref": s.id("Rec_Image")}}]}],
            "SpritePacks": [{"Name": n, "Sprite": n} for n in UI_SPRITES],
        },
        "TextTime": {"ref": s.id("TextTime"), "component": "Text"},
        "RankGrop": {"ref": s.id("RankGrop")},
        "TextKillCout": {"ref": s.id("TextKillCout"), "component": "Text"},
    }


def vice(s, menu_camera, gaming_camera, start_camera):
    buttons = lambda names: [{"Name": n, "Object": {"ref": s.id(n)}} for n in names]
    return {"id": s.id("Vice"), "name": "Vice_" + s.name, "components": [{
        "type": "Vice_GameManager", "id": s.id("vice"), "fields": {
            "Name": s.name,
            "uiController": {"ref": s.id("uiController")},
            "Items": {
                "ItemPacks": [{"Name": "UserNameInputeField", "Item": {"ref": s.id("UserNameInputeField")}},
                              {"Name": "SkinCase", "Item": {"ref": s.id("SkinCase")}},
                              {"Name": "SkinButton", "Item": {"ref": s.id("SkinButton")}},
                              {"Name": "Invincible_Text", "Item": {"ref": s.id("Invincible_Text")}},
                              {"Name": "RecordingHintText", "Item": {"ref": s.id("Recording_Hint_Text")}}],
                "NumberPacks": [{"Name": "MenuCamera", "intNumber": 0, "floatNumber": menu_camera},
                                {"Name": "GamingCamera", "intNumber": 0, "floatNumber": gaming_camera},
                                # The whole arena in view during the endless count-in.
                                {"Name": "_4_StartCamera", "intNumber": 0, "floatNumber": start_camera}],
                "ColorGroup": ["#FFD84A", "#DCE3EA", "#E0A060", "#FFFFFF"],
            },
            "objectsPacksGroup": {"objectsPacks": [
                {"Name": "MapButtons", "objectPack": buttons(["MapButton_%d" % i for i in range(7)])},
                {"Name": "StripCaseButtons", "objectPack": buttons(
                    ["VoiceButton", "ShakeButton", "RankCase_Button", "RecordingButton"])},
                {"Name": "RoundRankGainCase", "objectPack": end_cards(s)},
                {"Name": "AttributeButton", "objectPack": buttons(["AttributeButton_Strong"])},
                *sign_in_pages(s),
            ]},
        }}]}


def write(path, data):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


LANDSCAPE = Set("L", "LandscapeLeft", True)
# The round cameras are close enough that a fighter and its ball read at a
# glance on a phone; the knives and the attack still zoom them out.
PORTRAIT = Set("P", "Portrait", False)

write("content/scenes/ui/LandscapeLeft.json", {"objects": [canvas(LANDSCAPE), vice(LANDSCAPE, 9.0, 10.0, 22.0)]})
write("content/scenes/ui/Portrait.json", {"objects": [canvas(PORTRAIT), vice(PORTRAIT, 14.0, 18.0, 36.0)]})
write("content/scenes/modes/EndPanel.json", modes_templates())
# Group, key, Chinese, English.
TEXTS = [
    ("MenuPanel", "TapToStart", "点击屏幕开始", "Tap to start"),
    ("MenuPanel", "Name_Placeholder", "输入名字", "Your name"),
    ("MenuPanel", "Skin_Title", "皮肤", "Skins"),
    ("MenuPanel", "Not_Enough_Money", "金币不够哦", "Not enough coins"),
    ("MenuPanel", "Leaderboard_Unavailable", "排行榜在手机上才能看哦", "Leaderboards are on the phone version"),
    ("MenuPanel", "Profile_Unreadable", "存档读不出来，已另存一份副本", "Saved progress could not be read; a copy was kept"),
    ("MenuPanel", "Vibration_Unavailable", "电脑不能振动哦", "This computer cannot vibrate"),
    ("MenuPanel", "Video_Not_Ready", "视频还没准备好，请稍后再试", "No video is ready yet, try again later"),
    *[("MenuPanel", "Map_%d_Name" % i, zh, en) for i, (zh, en) in enumerate(MAP_NAMES)],
    ("MenuPanel", "UpperLevel_Title", "升级啦！", "Level up!"),
    ("MenuPanel", "Rate_Title", "喜欢刀环大战吗？", "Enjoying Ringblade?"),
    ("MenuPanel", "Rate_Hint", "点亮星星，给我们打个分吧", "Tap a star to rate it"),
    ("DialogBoxPanel", "DaySignIn_Title", "每日签到", "Daily gifts"),
    ("DialogBoxPanel", "TrySkin_Title", "试用皮肤", "Try this skin"),
    ("DialogBoxPanel", "UnlockMap_Title", "新地图解锁", "New arena"),
    ("DialogBoxPanel", "RandomMap_Title", "随机地图", "Random arena"),
    ("DialogBoxPanel", "ShareRecording_Title", "分享你的精彩对局", "Share your round"),
    ("DialogBoxPanel", "ShareRecordingHint_Title", "录屏", "Recording"),
    ("DialogBoxPanel", "Gain", "领取", "Claim"),
    ("DialogBoxPanel", "Share", "分享", "Share"),
    ("DialogBoxPanel", "SignIn_Skin", "皮肤", "Skin"),
    ("DialogBoxPanel", "RandomMap_Explain", "每隔几局换一张新地图？", "A new arena every few rounds?"),
    ("DialogBoxPanel", "RandomMap_Take", "随机", "Shuffle"),
    ("MenuPanel", "RandomMap_Button", "随机", "Random"),
    ("DialogBoxPanel", "SignIn_Skins", "皮肤 ×2", "2 skins"),
    *[("DialogBoxPanel", "SignIn_Day_%d" % n, "第%d天" % n, "Day %d" % n) for n in range(1, 22)],
    ("GamingPanel", "Move_Guide", "拖动屏幕移动", "Drag to move"),
    ("GamingPanel", "Attack_Guide", "点击按钮旋转刀环", "Tap the button to spin"),
    ("GamingPanel", "Teach", "拖动屏幕移动，点击按钮旋转刀环", "Drag anywhere to move, tap the button to spin"),
    ("GamingPanel", "RemainingPeople", "剩余 {0} 人", "{0} left"),
    ("GamingPanel", "slain", "击杀", "Slain"),
    ("GamingPanel", "double_kill", "双杀", "Double kill"),
    ("GamingPanel", "triple_kill", "三杀", "Triple kill"),
    ("GamingPanel", "quadra_kill", "四杀", "Quadra kill"),
    ("GamingPanel", "penta_kill", "五杀", "Penta kill"),
    ("GamingPanel", "god_like", "超神", "Godlike"),
    ("GamingPanel", "lengendary", "传奇", "Legendary"),
    ("GamingPanel", "shut_down", "终结", "Shut down"),
    ("EndPanel", "Killed_By_Someone", "你被 {0} 击败了", "You were defeated by {0}"),
    ("EndPanel", "RoundRank_0", "第一名", "1st"),
    ("EndPanel", "RoundRank_1", "第二名", "2nd"),
    ("EndPanel", "RoundRank_2", "第三名", "3rd"),
    ("EndPanel", "Rank_Text", "第 {0} 名", "Place {0}"),
    ("EndPanel", "Win", "胜利！", "Victory!"),
    ("EndPanel", "TimeOut", "时间到", "Time's up"),
    ("EndPanel", "Upper_Gain_Money", "升级奖励 {0} 金币", "Level-up bonus: {0} coins"),
    ("EndPanel", "Kill_Count_Text", "击杀 {0}", "{0} kills"),
    ("EndPanel", "Kill_Count_One_Text", "击杀 {0}", "{0} kill"),
    ("EndPanel", "Double_Coins", "看视频双倍领取", "Double coins"),
    ("EndPanel", "Continue", "继续", "Continue"),
    ("EndPanel", "Revive_Title", "复活继续战斗？", "Revive and fight on?"),
    ("EndPanel", "Revive", "复活", "Revive"),
    ("EndPanel", "Skip", "不用了", "No thanks"),
    ("GamingPanel", "Battlefield", "战场", "arena"),
    ("GamingPanel", "Invincible_Text", "无敌 ", "Invincible "),
    ("GamingPanel", "Kill_Text", "击杀", "Kills"),
    *[("EndPanel", "%d_RankName" % i, cn, en) for i, (cn, en) in enumerate([
        ("木刃", "Wood"), ("青铜", "Bronze"), ("白银", "Silver"), ("黄金", "Gold"), ("铂金", "Platinum"),
        ("翡翠", "Emerald"), ("钻石", "Diamond"), ("红宝石", "Ruby"), ("紫晶", "Amethyst"),
        ("大师", "Master"), ("传说", "Legend")])],
    ("EndPanel", "_4_Round_Text", "第 {0} 轮", "Round {0}"),
    ("EndPanel", "_4_Lose", "挑战失败", "Defeated"),
    ("EndPanel", "_4_Win", "挑战成功！", "Round cleared!"),
    ("EndPanel", "_4_ReChallenge", "重新挑战", "Start over"),
    ("EndPanel", "_4_ContinueChallenge", "继续挑战", "Next round"),
    ("EndPanel", "_4_TryHard", "再接再厉，从第 1 轮重新开始", "Keep at it: the run starts again at round 1"),
    ("EndPanel", "_4_KillAllEnemy", "击败所有敌人", "All enemies defeated"),
    ("EndPanel", "_4_Task", "下一轮：威胁 {0} 级，奖励 {1} 金币", "Next round: threat {0}, reward {1} coins"),
    ("EndPanel", "_4_Question", "准备好迎接下一轮了吗？", "Ready for the next round?"),
    ("EndPanel", "_4_DoubleGain", "双倍", "Double"),
    ("EndPanel", "_4_BackToMenu", "主菜单", "Menu"),
    ("EndPanel_6", "Score", "本次得分：{0}", "Score: {0}"),
    ("EndPanel_6", "BestScore", "最高得分：{0}", "Best: {0}"),
    ("EndPanel_6", "RoundWin", "虫群被击退！", "Swarm beaten!"),
    ("EndPanel_6", "NextRound", "更大的虫群即将来袭", "A bigger swarm is coming"),
    ("EndPanel_6", "Continue", "继续", "Go on"),
    ("EndPanel_6", "StrongBuff", "变得更强", "Stronger"),
    ("EndPanel_6", "RunOver", "你被虫群吞没了", "The swarm got you"),
    ("EndPanel_6", "Again", "再来一次", "Play again"),
]


def text_groups():
    groups = {}
    for group, key, cn, en in TEXTS:
        groups.setdefault(group, []).append({"Name": key, "CnContens": cn, "EnContens": en})
    return [{"Name": g, "textDatas": entries} for g, entries in groups.items()]


write("content/texts/InterfaceTexts.json", {"objects": [
    {"id": "interfaceTexts", "name": "InterfaceTexts",
     "components": [{"type": "TextDatasSupplement", "fields": {"textDataPacks": text_groups()}}]}]})
write("content/scenes/ui/Interface.json", {
    "include": ["../../texts/InterfaceTexts.json", "LandscapeLeft.json", "Portrait.json"],
    "objects": [
        {"id": "PLController", "name": "PLController", "components": [
            {"type": "PLController", "fields": {"VGameManegers": [{"ref": "L_vice"}, {"ref": "P_vice"}]}}]},
        {"id": "FlagBitController", "name": "FlagBitController", "components": [
            {"type": "FlagBitController", "id": "flagBits", "fields": {"AndroidDouyin": True, "IOSDouyin": True}}]},
        # Presses and taps reach the interface through it.
        {"id": "EventSystem", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]})
