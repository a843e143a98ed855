#pragma once
// The one substring test of the system: the stock selection and the reference lookup share it.
#include <string>

// True when `part` occurs in `text`, comparing bytes as stored (case-sensitive, no look-alikes).
// An empty part occurs in every text, the empty text included.
bool ContainsText(const std::string& text, const std::string& part);
