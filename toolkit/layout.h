#pragma once
// Reading of stored form layouts: one table per form in resources/layouts/<form>.layout.
//
// Each line: name | class | parent | left | top | width | height | caption | hint | settings
// Cells are trimmed; a cell in double quotes keeps its blanks and knows the escapes \" \\ \r \n \t
// (a backslash before any other character gives that character).
// Settings are "key=value" pairs separated by ";". Lines starting with # are comments.
#include "toolkit/types.h"

#include <string>
#include <vector>

class TForm;

void LoadLayout(TForm& form, const std::string& layoutName);
// The rows of a layout file as LoadLayout reads them, still UTF-8: lines end at LF (a CR before
// it is dropped); comment and blank lines are left out but counted. Cells are split at `|`
// outside quotes, cells 1-9 trimmed and unquoted, the settings cell and any later as written.
// The layout headers' generator reads the names and classes through it.
struct LayoutRow {
    int line; // from 1
    std::vector<std::string> cells;
};
std::vector<LayoutRow> LayoutRows(const std::string& text);

// Helpers for settings values. LayoutInt and LayoutColor raise std::invalid_argument for a value
// that is no number or colour; the loader adds the layout and the line.
std::vector<std::string> ParseLayoutList(const std::string& value); // "a","b",c
int LayoutInt(const std::string& value);
bool LayoutBool(const std::string& value);
TColor LayoutColor(const std::string& value);
// A text carried with the program (UTF-8 file in the resources) as program text lines.
std::vector<std::string> ResourceTextLines(const std::string& path);
std::string ResourceBytes(const std::string& path);
