#pragma once
// The help pages of the tab "Справка".
#include <string>

// Appends the page txt\name of the data folder to the help memo.
void LoadHelpText(const std::string& name);
