// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/window/QNWindow.h"

#include <array>

// Menu 100: its popups and items in order, with their mnemonics and command ids.
// The popups have mnemonics too, so the whole menu is reached from the keyboard.
// An item with a submenu sits in a submenu of that title within its popup.
struct MenuItem {
    const char* popup;
    const char* text;
    int id;
    const char* submenu = nullptr;
};

inline constexpr std::array<MenuItem, 15> MENU_100{{
    {"&Game", "&New", CM_NEWGAME},
    {"&Game", "&Save", CM_SAVEGAME},
    {"&Game", "&Restore", CM_RESTOREGAME},
    {"&Game", "S&how Scores", CM_SHOWSCORES},
    {"&Game", "H&int", CM_HINT},
    {"&Game", "High &Contrast", CM_HIGHCONTRAST},
    {"&Game", "&Slow", CM_PACESLOW, "&Pace"},
    {"&Game", "&Normal", CM_PACENORMAL, "&Pace"},
    {"&Game", "&Fast", CM_PACEFAST, "&Pace"},
    {"&Game", "E&xit", CM_EXITGAME},
    {"Hall of &Fame", "Sho&w", CM_HIGHSCORE},
    {"Hall of &Fame", "&Clear", CM_HSCLEAR},
    {"Hall of &Fame", "&Statistics", CM_STATISTICS},
    {"&Help", "&Help", CM_HELP},
    {"&Help", "&About", CM_ABOUT},
}};
