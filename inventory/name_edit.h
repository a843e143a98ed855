#pragma once
// A name typed on the edit tab: its category guessed, its value shown.
#include <string>

void NameEdited(const std::string& text);
