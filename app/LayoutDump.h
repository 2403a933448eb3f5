#pragma once
// The interface as laid out on the screen now, written as JSON for a script that checks the screens' looks
// (tests/app/looks_session.sh): what the player reads and where, measured by the game itself instead of guessed
// from pixels.
//
//   {"screen":{"w":540,"h":960},"scene":"Fight","language":"en-US",
//    "texts":[{"name":"Name","text":"Archer","px":13,"box":[x,y,w,h],"ink":[w,h],"frame":[x,y,w,h],
//              "frameName":"Bg","panel":"RoleShower","scrolled":false,"clip":[x,y,w,h]}, ...],
//    "worldTexts":[{"name":"name","text":"Archer","px":14,"at":[x,y],"ink":[x,y,w,h]}, ...],
//    "cells":[{"x":..,"y":..,"half":..}, ...],
//    "roleCards":[{"card":[x,y,w,h],"name":[x,y,w,h],"nameText":"Spearm…","namePx":13,"tip":[x,y,w,h]}, ...],
//    "bars":{"top":[x,y,w,h],"bottom":[..],"shop":[..]},
//    "detail":[x,y,w,h],
//    "panels":[{"name":"BottomView","rect":[x,y,w,h],"dim":0}, ...]}
//
// Rectangles are window pixels, y down. A text's `box` is its element, `ink` the size its shown text needs
// (wrapped at the box's width when it wraps), `frame` the nearest drawn picture above it in the tree that its box
// overlaps (a button, a panel's back; the screen when none), `panel` the interface root's child it belongs to, `clip` the scroll area that
// cuts it (when one does). `px` is the font's height in pixels. `cells` are the board cells shown (centre and
// half their size in pixels), `worldTexts` the board's texts as last drawn (`ink` where their letters fell),
// `roleCards` the board's role cards with their name as drawn on the card's foot (the band when it is not
// drawn; "nameless" when the role has none) and their newest number tip while it shows, `bars` the battle's top strip, bottom bar and open shop, `detail` the role detail
// panel's box while it is open, `panels` the interface root's children in drawing order with the darkness (alpha)
// of the backdrop a modal one lays over the whole screen. Texts and pictures fading out (nearly transparent) are left out.
#include <string>

namespace game::app {

class LayoutDump {
public:
    // Writes the layout of the frame just drawn to `path` (through a temporary file, renamed over it); false
    // when it cannot be written.
    static bool Write(const std::string& path);
};

}  // namespace game::app
