#!/usr/bin/env python3
"""Writes the two interface sets (landscape left and portrait) and their
texts: content/scenes/ui/*.json and content/texts/InterfaceTexts.json.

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
    o = {"id": s.id(key or name), "name": name, "rect": True, "transform": transform}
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
    return {"type": "Text", "fields": {"text": content, "fontSize": size, "alignment": align,
                                       "color": color, "raycastTarget": False}}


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

def map_buttons(s):
    buttons = []
    for i in range(7):
        children = []
        if i == 0:  # the frame moves to the chosen button at start
            children.append(node(s, "MapSeletFrame", stretch(), [image("UI_Map_Frame")]))
        # A locked map shows its lock and the level that opens it.
        children.append(node(s, "Lock_Pic", rect(pos=(0, 8), size=(36, 36)), [image("UI_Lock", "#FFFFFF00")],
                             key="MapLock_Pic_%d" % i))
        children.append(node(s, "Lock_Text", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 2), (116, 24)),
                             [text("", 14 if s.landscape else 18)], key="MapLock_Text_%d" % i))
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
        cases = rect((0.5, 0), pivot=(0.5, 0), pos=(0, MARGIN_END + 8), size=(7 * 120 + 6 * 8, 76))
        grid = {"cellSize": [120, 72], "spacing": [8, 8], "childAlignment": 7}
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
        name_field = rect((0.5, 1), pivot=(0.5, 1), pos=(0, -368), size=(360, 60))
        money = rect((1, 1), pivot=(1, 1), pos=(-170, -MARGIN_END), size=(200, 52))
        buff = rect((1, 0), pivot=(1, 0), pos=(-MARGIN_END, 528), size=(140, 64))
        strength = rect((0, 0), pivot=(0, 0), pos=(MARGIN_END, 528), size=(140, 64))
        logo_y = -160
    # The menu slides up and away for a round (-1, and -2 for the count-in of
    # the endless mode) and back down for the menu (0). The map list's own
    # states (1 scrolled, -1 at rest) move nothing: all seven maps fit.
    away = (0, 1800)
    menu_states = [slide(0, away, (0, 0)), slide(-1, (0, 0), away), slide(-2, (0, 0), away)]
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
        node(s, "Ads_Buff_Button", buff, [image("AddLength_Button", raycast=True), press(None)], [
            # The offer's picture, its name and what it gives; the manager fills them.
            node(s, "Type_Pic", rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(52, 52)),
                 [image("AddLength_Pic", aspect=True)], key="Buff_Type_Pic"),
            node(s, "Type", rect((0, 1), (1, 1), (0.5, 1), (30, -4), (-68, 28)), [text("", 22)],
                 key="Buff_Type"),
            node(s, "Pay_Text", rect((0, 0), (1, 0), (0.5, 0), (30, 4), (-68, 28)), [text("", 24, 4, "#FFE9A0")],
                 key="Buff_Pay_Text"),
        ], active=False),
        strength_button(s, strength),
        level_case(s), skin_panel(s),
    ])


def menu_background(s):
    return node(s, "MenuBackground", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (4000, 260 if s.landscape else 460)),
                [image("White", "#0000003A")], active=False)


SKIN_CELL = (104, 120)
SKIN_SPACING = 8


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
    return node(s, "SkinPanel", place, [image("White", "#00000050", raycast=True)], title + [
        node(s, "SkinView", stretch((12, 10, 12, top)), [], [
            node(s, "SkinContent", rect((0, 0), pivot=(0, 1), pos=(0, SKIN_CELL[1]), size=(0, SKIN_CELL[1])), [], [
                # Stands behind the shop's buttons; the padding skips the fixed ones.
                node(s, "BackGround", stretch(), [{"type": "GridLayoutGroup", "fields": grid}],
                     [node(s, "Stand_Space", rect(size=(0, 0)))]),
                node(s, "SkinCase", stretch(), [{"type": "GridLayoutGroup", "fields": grid}]),
            ]),
        ]),
        node(s, "Close_Button", rect((1, 1), pivot=(0.5, 0.5), pos=(-12, -4), size=(56, 56)),
             [image("UI_Close", raycast=True), press("OpenSkinPanel", "bool", False)]),
        skin_button(s),
    ], active=False)


# --- round --------------------------------------------------------------

def kill_hint(s):
    y = -130 if s.landscape else -600
    return node(s, "KillHintCase", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(384, 112)), [], [
        node(s, "KillHintCaseBG", stretch(), [image("KillHint_0")]),
        node(s, "KillHintCaseSource", rect((0, 0.5), pivot=(0.5, 0.5), pos=(40, 0), size=(64, 64)), [image(None)]),
        node(s, "KillHintCaseTarget", rect((1, 0.5), pivot=(0.5, 0.5), pos=(-40, 0), size=(64, 64)), [image(None)]),
        node(s, "KillHintCaseText", rect(size=(240, 48)), [text("", 30)]),
    ], active=False)


def gaming_panel(s):
    if s.landscape:
        rank = rect((1, 1), pivot=(1, 1), pos=(-MARGIN_SIDE, -MARGIN_END), size=(280, 360))
        kills = rect((0, 1), pivot=(0, 1), pos=(MARGIN_SIDE, -MARGIN_END), size=(200, 64))
        guide_move = rect((0, 0), pivot=(0, 0), pos=(MARGIN_SIDE, 300), size=(360, 48))
        guide_attack = rect((1, 0), pivot=(1, 0), pos=(-MARGIN_SIDE, 260), size=(360, 48))
        timer_y = -MARGIN_END
    else:
        rank = rect((1, 1), pivot=(1, 1), pos=(-MARGIN_END, -240), size=(260, 340))
        kills = rect((0, 1), pivot=(0, 1), pos=(MARGIN_END, -120), size=(200, 64))
        guide_move = rect((0.5, 0), pivot=(0.5, 0), pos=(0, 420), size=(560, 48))
        guide_attack = rect((0.5, 0), pivot=(0.5, 0), pos=(0, 480), size=(560, 48))
        timer_y = -MARGIN_END - 40
    return node(s, "GamingPanel", stretch(), [], [
        node(s, "TextTime", rect((0.5, 1), pivot=(0.5, 1), pos=(0, timer_y), size=(240, 72)), [text("2:30", 56)]),
        node(s, "_4_RemainingPeople", rect((0.5, 1), pivot=(0.5, 1), pos=(0, timer_y - 76), size=(480, 40)),
             [text("", 28)]),
        node(s, "BattlefieldText", rect((0.5, 1), pivot=(0.5, 1), pos=(0, timer_y - 118), size=(480, 36)),
             [text("", 24, 4, "#FFE9A0")]),
        node(s, "Invincible_Text", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 160), size=(480, 44)),
             [text("", 30, 4, "#9FE8FF")]),
        node(s, "KillCase", kills, [], [
            node(s, "Kill_Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(40, 56)),
                 [image("Unit_0_Knife", aspect=True)]),
            node(s, "TextKillCout", rect((0, 0.5), pivot=(0, 0.5), pos=(52, 0), size=(140, 56)),
                 [text("0", 44, 3)]),
        ]),
        # The swarm mode's wave progress; other modes keep it hidden.
        node(s, "_6_WaveStrip", rect((0.5, 1), pivot=(0.5, 1), pos=(0, timer_y - 160), size=(360, 28)),
             [image("UI_Bar_Back")],
             [node(s, "WaveStrip", stretch(), [image("UI_Bar_Fill", "#FF8C42", fill=1)])], active=False),
        node(s, "RankGrop", rank, [image("White", "#00000040")], [
            node(s, "RankCase_1", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(rank["sizeDelta"][0] - 16, 330))),
        ]),
        caption(s, "Move_Guide", "GamingPanel", "Move_Guide", "Drag to move", guide_move, active=False),
        caption(s, "Attack_Guide", "GamingPanel", "Attack_Guide", "Hold the button to spin", guide_attack,
                active=False),
        kill_hint(s),
    ], active=False)


def virtual_handle(s):
    stick = 240 if s.landscape else 220
    return node(s, "VirtualHandle", stretch(), [], [
        node(s, "Virtual_Handle_Base", rect((0, 0), pivot=(0, 0), pos=(MARGIN_SIDE + 16, MARGIN_END + 16),
                                            size=(stick, stick)), [image("UI_Stick_Base", "#FFFFFFA0")], [
            node(s, "Virtual_Handle_Point", rect(size=(104, 104)), [image("UI_Stick_Knob")]),
        ]),
        node(s, "Virtual_Button_Attack", rect((1, 0), pivot=(1, 0), pos=(-MARGIN_SIDE - 16, MARGIN_END + 24),
                                              size=(176, 176)),
             [image("UI_Attack_Button", raycast=True), button(call("ClickAttackButtonAnime", "float", 0.1))]),
    ], active=False)


# --- round end ------------------------------------------------------------

# The round-end panel comes from the modes' templates, laid out 1600 units
# wide; it is scaled down whole to fit the narrowest screen of each set.
END_PANEL_WIDTH = 1600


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
        ("RankCase_Button", "UI_Leaderboard", None),
        ("RecordingButton", "UI_Record", None),
    ]
    # The recording button's speech bubble; the manager sizes it to its text.
    bubble = [node(s, "ChatBubble", rect((1, 0), pivot=(1, 1), pos=(0, -8), size=(320, 52)),
                   [image("UI_HintBox", "#000000B0")],
                   [node(s, "RecordingHintText", stretch((16, 0, 16, 0)), [text("", 22)],
                         key="Recording_Hint_Text")])]
    buttons = [node(s, n, rect(), [image(p, raycast=True), press(m)],
                    bubble if n == "RecordingButton" else (), active=n != "RecordingButton")
               for n, p, m in strip_buttons]
    n = len(buttons) - 1
    if s.landscape:
        strip = rect((1, 1), pivot=(1, 1), pos=((n + 0.3) * CELL, -64), size=((n + 1.7) * CELL, CELL))
        # Sliding right hides the buttons; the toggle at the left end stays.
        case = rect((1, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(4 * CELL, CELL))
        grid = {"cellSize": [CELL, CELL], "startAxis": 0, "constraint": 2, "constraintCount": 1,
                "startCorner": 1, "childAlignment": 5}
        toggle = rect((0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(88, 88))
    else:
        strip = rect((1, 1), pivot=(1, 1), pos=(-80, (n + 0.3) * CELL), size=(CELL, (n + 1.7) * CELL))
        # Sliding up hides the buttons; the toggle at the bottom end stays.
        case = rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(CELL, 4 * CELL))
        grid = {"cellSize": [CELL, CELL], "startAxis": 1, "constraint": 1, "constraintCount": 1}
        toggle = rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(88, 88))
    # The strip slides off the screen's own edge, so the panel reaches it there.
    inset = (MARGIN_SIDE, MARGIN_END, 0, 0) if s.landscape else (MARGIN_END, MARGIN_END, 0, 0)
    return node(s, "OptionPanel", stretch(inset), [], [
        node(s, "StripCase", strip, [image("UI_Strip", "#FFFFFFE0", raycast=True)], [
            node(s, "Case", case, [{"type": "GridLayoutGroup", "fields": grid}], buttons),
            node(s, "OptionButton", toggle, [image("-1OptionButtonPic", raycast=True),
                                             button(call("PlayButtonVoice"), call("OpenStripOption"))]),
        ]),
    ])


def centred_panel(s, name, title_key, title, extra=(), active=False):
    size = (600, 420) if s.landscape else (640, 520)
    return node(s, name, rect(size=size), [image("UI_Panel", raycast=True)], [
        caption(s, "Title_Text", "MenuPanel", title_key, title,
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(520, 56)), size=36),
        *extra,
    ], active=active, key=name)


def teach_panel(s):
    return node(s, "TeachPanel", stretch(), [], [
        caption(s, "Teach_Text", "GamingPanel", "Teach", "Drag anywhere to move, hold the button to spin",
                rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 120), size=(660, 56)), size=30),
    ], active=False)


# --- dialogs and the shared layer -------------------------------------------

DIALOGS = [
    ("DaySignInCase", "DaySignIn_Title", "Daily gifts"),
    ("TrySkinOnCase", "TrySkin_Title", "Try this skin"),
    ("UnlockMapCase", "UnlockMap_Title", "New arena"),
    ("ChangeRandomMapCase", "RandomMap_Title", "Random arena"),
    ("ShareRecordingCase", "ShareRecording_Title", "Share your round"),
    ("ShareRecordingHintCase", "ShareRecordingHint_Title", "Recording"),
]


def dialog(s, name, key, title):
    recording_hint = name == "ShareRecordingHintCase"
    # The recording prompt's button and hint are written by the manager.
    if recording_hint:
        gain_label = node(s, "ButtonText", stretch((8, 4, 8, 4)), [text("", 26)], key=name + "_ButtonText")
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
    else:
        gain = press(None)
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
        node(s, "Close_Button", rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(72, 72)),
             [image("UI_Close", raycast=True), press("CloseDialogBoxPanel")], key=name + "_Close"),
    ]
    return node(s, name, rect(size=(640, 480)), [image("UI_Dialog", raycast=True)], children, active=False)


def dialog_box_panel(s):
    return node(s, "DialogBoxPanel", stretch(), [], [dialog(s, *d) for d in DIALOGS], active=False)


def public_panel(s):
    # The round's coins show in the top corner, clear of the result screen.
    money = rect((1, 1), pivot=(1, 1), pos=(-MARGIN_SIDE, -MARGIN_END), size=(220, 52))
    if s.landscape:
        hint_y = 200
        timer_y = -MARGIN_END
    else:
        hint_y = 300
        timer_y = -MARGIN_END - 40
    return node(s, "PublicPanel", stretch(), [], [
        node(s, "MoneyCase", money, [image("White", "#00000050")], [
            node(s, "Coin_Pic", rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(44, 44)), [image("UI_Coin")]),
            node(s, "Money_Text", rect((0, 0.5), pivot=(0, 0.5), pos=(60, 0), size=(150, 48)), [text("0", 32, 3)],
                 key="Round_Money_Text"),
        ], active=False),
        node(s, "Information_Text_0", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(560, 48)),
             [text("", 30)]),
        # Shown while the screen is being recorded.
        # right of the round clock
        node(s, "Rec_Image", rect((0.5, 1), pivot=(0, 1), pos=(136, timer_y - 22), size=(28, 28)),
             [image("Particle_Dot", "#FF3B30")], active=False),
        node(s, "HintCase", rect((0.5, 0), pivot=(0.5, 0), pos=(0, hint_y), size=(400, 64)),
             [image("UI_HintBox", "#00000080")],
             [node(s, "Text", stretch(), [text("", 28)], key="HintCase_Text")], active=False),
    ])


def canvas(s):
    ref = [1280, 720] if s.landscape else [720, 1280]
    children = [
        menu_panel(s),
        end_panel(s),
        gaming_panel(s), virtual_handle(s), teach_panel(s),
        {"instanceOf": "Modes_UpperLevelPanel", "id": s.id("UpperLevelPanel")},
        centred_panel(s, "RatePanel", "Rate_Title", "Enjoying Ringblade?"),
        option_panel(s),
        node(s, "Black", stretch(), [image("White", "#00000000")]),
        dialog_box_panel(s), public_panel(s),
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
            "RankCase_1"]

ITEM_IDS = {"Move_Guide": "Move_Guide_Move_Guide", "Attack_Guide": "Attack_Guide_Attack_Guide"}

# The option buttons, the strength upgrade's pictures and the level badges 1 to 15.
UI_SPRITES = ["Mute", "UnMute", "1OptionButtonPic", "-1OptionButtonPic", "UpperStrong_On", "UpperStrong_Off",
              "Ad_Pic_0", "Upper_Pic"] + [str(i) for i in range(1, 16)]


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


def vice(s, menu_camera, gaming_camera):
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
                                {"Name": "GamingCamera", "intNumber": 0, "floatNumber": gaming_camera}],
                "ColorGroup": ["#FFD84A", "#DCE3EA", "#E0A060", "#FFFFFF"],
            },
            "objectsPacksGroup": {"objectsPacks": [
                {"Name": "MapButtons", "objectPack": buttons(["MapButton_%d" % i for i in range(7)])},
                {"Name": "StripCaseButtons", "objectPack": buttons(
                    ["VoiceButton", "ShakeButton", "RankCase_Button", "RecordingButton"])},
                {"Name": "RoundRankGainCase", "objectPack": end_cards(s)},
                {"Name": "AttributeButton", "objectPack": buttons(["AttributeButton_Strong"])},
            ]},
        }}]}


def write(path, data):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


LANDSCAPE = Set("L", "LandscapeLeft", True)
PORTRAIT = Set("P", "Portrait", False)

write("content/scenes/ui/LandscapeLeft.json", {"objects": [canvas(LANDSCAPE), vice(LANDSCAPE, 9.0, 12.0)]})
write("content/scenes/ui/Portrait.json", {"objects": [canvas(PORTRAIT), vice(PORTRAIT, 14.0, 22.0)]})
# Group, key, Chinese, English.
TEXTS = [
    ("MenuPanel", "TapToStart", "点击屏幕开始", "Tap to start"),
    ("MenuPanel", "Name_Placeholder", "输入名字", "Your name"),
    ("MenuPanel", "Skin_Title", "皮肤", "Skins"),
    ("MenuPanel", "UpperLevel_Title", "升级啦！", "Level up!"),
    ("MenuPanel", "Rate_Title", "喜欢刀环大战吗？", "Enjoying Ringblade?"),
    ("DialogBoxPanel", "DaySignIn_Title", "每日签到", "Daily gifts"),
    ("DialogBoxPanel", "TrySkin_Title", "试用皮肤", "Try this skin"),
    ("DialogBoxPanel", "UnlockMap_Title", "新地图解锁", "New arena"),
    ("DialogBoxPanel", "RandomMap_Title", "随机地图", "Random arena"),
    ("DialogBoxPanel", "ShareRecording_Title", "分享你的精彩对局", "Share your round"),
    ("DialogBoxPanel", "ShareRecordingHint_Title", "录屏", "Recording"),
    ("DialogBoxPanel", "Gain", "领取", "Claim"),
    ("GamingPanel", "Move_Guide", "拖动屏幕移动", "Drag to move"),
    ("GamingPanel", "Attack_Guide", "按住按钮旋转刀环", "Hold the button to spin"),
    ("GamingPanel", "Teach", "拖动屏幕移动，按住按钮旋转刀环", "Drag anywhere to move, hold the button to spin"),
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
    ("GamingPanel", "Battlefield", "战场", "arena"),
    ("GamingPanel", "Invincible_Text", "无敌 ", "Invincible "),
    ("GamingPanel", "Kill_Text", "击杀", "Kills"),
    *[("EndPanel", "%d_RankName" % i, cn, en) for i, (cn, en) in enumerate([
        ("木刃", "Wood"), ("青铜", "Bronze"), ("白银", "Silver"), ("黄金", "Gold"), ("铂金", "Platinum"),
        ("翡翠", "Emerald"), ("钻石", "Diamond"), ("红宝石", "Ruby"), ("紫晶", "Amethyst"),
        ("大师", "Master"), ("传说", "Legend")])],
    ("EndPanel_6", "Score", "本次得分：{0}", "Score: {0}"),
    ("EndPanel_6", "BestScore", "最高得分：{0}", "Best: {0}"),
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
            {"type": "FlagBitController", "fields": {"AndroidDouyin": True, "IOSDouyin": True}}]},
        # Presses and taps reach the interface through it.
        {"id": "EventSystem", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]})
