#pragma once
// The help pages of the tab "Справка".
#include <cstddef>
#include <string>
#include <vector>

// Appends the page txt\name of the data folder to the help memo.
void LoadHelpText(const std::string& name);

// What the help memo shows of a page as read. Pages of the usual size (a few kilobytes) are shown
// whole. The memo lays out a shown line as one paragraph, which for megabytes of text on one
// line keeps the window busy for minutes, so a line (or a part of a line between bare LF bytes,
// which the memo shows as line breaks) longer than HelpLineLimit characters shows its first
// HelpLineLimit characters followed by the mark of the message boxes (MessageCutMark, "…");
// and a page that goes on beyond HelpPageLineLimit shown lines or HelpPageCharLimit characters
// shows its start and then the line HelpPageCutText.
constexpr size_t HelpLineLimit = 10000;
constexpr size_t HelpPageLineLimit = 10000;
constexpr size_t HelpPageCharLimit = 1000000;
extern const char* const HelpPageCutTextUtf8;
std::vector<std::string> HelpPageShown(const std::vector<std::string>& page);
