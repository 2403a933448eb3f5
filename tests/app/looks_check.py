#!/usr/bin/env python3
"""Holds the screens a looks session kept to the rules a player would notice broken.

Each screen is a layout the game wrote itself (--dump-layout, app/LayoutDump.h): NAME.layout.json in one folder per
window size and language (540x960-en-US/). The rules:
  - no text smaller than a phone reads (MIN_PIXELS, the interface's texts and the board's);
  - no text running out of the picture it sits on (a button, a panel's back) or off the screen, nor out of the
    scroll area that cuts it;
  - no bar's button or text over a text of another panel on the top layer (a speed button over a shop's price);
  - every role card on the board shows its role's name as a text (or says the role has none), at least
    MIN_PIXELS high (the board's texts are held to the same size), within the screen, and no two cards' names
    run into each other;
  - no number tip ("+1" over a role) over the name on its role card's foot;
  - the role detail panel's box as big at its tenth opening as at its first;
  - with the shop open, every board cell between the top strip and the shop, inside the screen's width;
  - a modal panel's backdrop dims everything drawn before it, the battle's bars included: no bar or panel is
    drawn over an open modal panel's backdrop (the role detail panel, the question boxes, the pause menu);
  - no raw mark-up ("[城墙]" is drawn as a coloured word, never with its brackets) and no negative life ("-5/25");
  - no Chinese on an English screen (texts the player reads, not numbers or marks).
Prints every fault with its screen and exits 1 when there is one.
Usage: looks_check.py FOLDER
"""
import json
import re
import sys
from pathlib import Path

MIN_PIXELS = 12
SLACK = 2.0  # pixels of rounding and outline
BARS = {"BottomView", "Top", "Lives", "SpeedBar", "Auto", "ReportButton", "MainView"}  # the bars that stay on screen under the panels
CJK = re.compile(r"[\u3400-\u9fff\uf900-\ufaff]")
RAW_MARKUP = re.compile(r"\[[^\]\s]{1,8}\]|</?(color|size)")
NEGATIVE_LIFE = re.compile(r"(^|\s)-\d+/\d+")


def ink_box(text):
    """Where the text's ink falls in its box, by its alignment (0 left/top, 1 centre, 2 right/bottom)."""
    x, y, w, h = text["box"]
    iw, ih = text["ink"]
    h_align, v_align = text.get("hAlign", 1), text.get("vAlign", 1)
    ix = x + (w - iw) * (0 if h_align == 0 else 0.5 if h_align == 1 else 1)
    iy = y + (h - ih) * (0 if v_align == 0 else 0.5 if v_align == 1 else 1)
    return ix, iy, iw, ih


def outside(inner, outer):
    ix, iy, iw, ih = inner
    ox, oy, ow, oh = outer
    return ix < ox - SLACK or iy < oy - SLACK or ix + iw > ox + ow + SLACK or iy + ih > oy + oh + SLACK


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def shrunk(box):
    """A box less the slack on every side (touching is not covering)."""
    x, y, w, h = box
    return x + SLACK, y + SLACK, max(0, w - 2 * SLACK), max(0, h - 2 * SLACK)


def check_screen(name, layout, faults):
    screen = [0, 0, layout["screen"]["w"], layout["screen"]["h"]]
    english = layout.get("language") == "en-US"
    for text in layout["texts"]:
        label = "%s \"%s\"" % (text["name"], text["text"][:40])
        clip = text.get("clip")
        if clip and not overlaps(text["box"], clip):
            continue  # scrolled out of sight
        if text["px"] < MIN_PIXELS:
            faults.append("%s: %s is %d px high (at least %d)" % (name, label, text["px"], MIN_PIXELS))
        ink = ink_box(text)
        if outside(ink, text["frame"]):
            faults.append("%s: %s runs out of %s (ink %s, frame %s)" %
                          (name, label, text["frameName"] or "the screen", [round(v) for v in ink], text["frame"]))
        elif clip is None and outside(ink, screen):
            faults.append("%s: %s leaves the screen (ink %s)" % (name, label, [round(v) for v in ink]))
        if english and CJK.search(text["text"]):
            faults.append("%s: %s is not in English" % (name, label))
        if RAW_MARKUP.search(text["text"]) or NEGATIVE_LIFE.search(text["text"]):
            faults.append("%s: %s shows raw mark-up or a negative life" % (name, label))
    for text in layout.get("worldTexts", []):
        if text["px"] < MIN_PIXELS:
            faults.append("%s: board text %s \"%s\" is %d px high" % (name, text["name"], text["text"], text["px"]))
        if english and CJK.search(text["text"]):
            faults.append("%s: board text %s \"%s\" is not in English" % (name, text["name"], text["text"]))
    cards = layout.get("roleCards", [])
    for i, card in enumerate(cards):
        if "tip" in card and overlaps(shrunk(card["tip"]), shrunk(card["name"])):
            faults.append("%s: a number tip %s covers the name of the role card at %s" %
                          (name, card["tip"], card["name"]))
        if "nameText" not in card:
            if not card.get("nameless"):
                faults.append("%s: the role card at %s shows no name" % (name, card["card"]))
            continue
        label = "the name \"%s\" of the role card at %s" % (card["nameText"], card["card"])
        if card["namePx"] < MIN_PIXELS:
            faults.append("%s: %s is %d px high (at least %d)" % (name, label, card["namePx"], MIN_PIXELS))
        if outside(card["name"], screen):
            faults.append("%s: %s leaves the screen (ink %s)" % (name, label, card["name"]))
        for other in cards[i + 1:]:
            if "nameText" in other and overlaps(shrunk(card["name"]), shrunk(other["name"])) and \
                    not overlaps(shrunk(card["card"]), shrunk(other["card"])):
                faults.append("%s: %s runs into the name \"%s\" of the card at %s" %
                              (name, label, other["nameText"], other["card"]))
    # The top layer: what is drawn after the last modal backdrop (everything when none is open).
    order = [panel["name"] for panel in layout.get("panels", [])]
    modal_at = max([i for i, panel in enumerate(layout.get("panels", [])) if panel["dim"] > 0], default=-1)
    top_layer = [text for text in layout["texts"]
                 if text["panel"] in order and order.index(text["panel"]) >= max(modal_at, 0) and
                 not text.get("clip")]
    for i, a in enumerate(top_layer):
        for b in top_layer[i + 1:]:
            if a["panel"] == b["panel"] or b["panel"] not in BARS:
                continue  # a panel laid over another covers it whole (the report over the result)
            if overlaps(shrunk(ink_box(a)), shrunk(ink_box(b))) or \
                    (b["frameName"] and overlaps(shrunk(ink_box(a)), shrunk(b["frame"]))):
                faults.append("%s: %s \"%s\" (%s) is covered by %s \"%s\" (%s)" %
                              (name, a["name"], a["text"][:20], a["panel"], b["name"], b["text"][:20], b["panel"]))
    modal = None
    for panel in layout.get("panels", []):
        if modal and panel["dim"] == 0 and panel["name"] in BARS:
            faults.append("%s: %s is drawn over the backdrop of %s" % (name, panel["name"], modal))
        if panel["dim"] > 0:
            modal = panel["name"]
    bars = layout.get("bars", {})
    if "shop" in bars and layout.get("cells"):
        top = bars["top"][1] + bars["top"][3] if "top" in bars else 0
        shop_top = bars["shop"][1]
        for cell in layout["cells"]:
            x, y, half = cell["x"], cell["y"], cell["half"]
            if y - half < top - SLACK or y + half > shop_top + SLACK or x - half < -SLACK or \
                    x + half > screen[2] + SLACK:
                faults.append("%s: the cell at (%d, %d) is not in view with the shop open (top strip ends at %d, "
                              "shop starts at %d)" % (name, x, y, top, shop_top))


def main():
    root = Path(sys.argv[1])
    faults = []
    screens = 0
    for folder in sorted(p for p in root.iterdir() if p.is_dir() and list(p.glob("*.layout.json"))):
        layouts = {}
        for path in sorted(folder.glob("*.layout.json")):
            layouts[path.name[: -len(".layout.json")]] = json.loads(path.read_text())
        for name, layout in layouts.items():
            check_screen("%s/%s" % (folder.name, name), layout, faults)
            screens += 1
        first, tenth = layouts.get("detail_1", {}).get("detail"), layouts.get("detail_10", {}).get("detail")
        if not first or not tenth:
            faults.append("%s: the detail panel's first and tenth openings were not both seen" % folder.name)
        elif abs(first[2] - tenth[2]) > 1 or abs(first[3] - tenth[3]) > 1:
            faults.append("%s: the detail panel is %sx%s at its first opening and %sx%s at its tenth" %
                          (folder.name, first[2], first[3], tenth[2], tenth[3]))
    for fault in faults:
        print("FAULT: " + fault)
    print("%d screens checked, %d faults" % (screens, len(faults)))
    return 1 if faults or screens == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
