#pragma once
// How much of a stored text the controls hand to the screen. Qt lays out every character of a
// text it shows (a 10 MB list cell or combo item took seconds at each paint), while no control
// shows more than a screen's width of one line; what the program stores, reads back and saves
// is never cut.
#include <cstddef>
#include <string>
#include <string_view>

// A list cell, a combo box item, a line of a label's caption or a window caption longer than
// this shows its first ShownTextLimit - 1 characters and the mark of the message boxes
// (MessageCutMark, "…"): no glyph of the controls' font is narrower than 2 pixels, so the cut
// lies beyond the edge of the widest screen.
constexpr size_t ShownTextLimit = 2000;
std::string ShownText(std::string_view text);
// A label's caption of more lines than this shows its first ShownLineLimit - 1 lines and a line
// holding the mark alone; no screen is that many lines of the font high.
constexpr size_t ShownLineLimit = 200;

// An edit field (and a combo box's field) holds its whole text, but its widget, where the user
// reads and edits, holds only the first EditHeldLimit characters: Qt lays the widget's text out
// again at every key, which stays quick up to about this size. The rest follows what the user
// does to those characters; a selection of all the widget holds is the whole text, which the
// clipboard takes whole and an edit replaces whole (select all, then type).
constexpr size_t EditHeldLimit = 10000;
