#include "common/contains_text.h"

#include <cstring>

bool ContainsText(const std::string& text, const std::string& part) {
    // n start positions; none when the part is longer than the text.
    long n = long(text.size()) - long(part.size()) + 1;
    for (long i = 0; i < n; ++i)
        if (std::memcmp(text.data() + i, part.data(), part.size()) == 0)
            return true;
    return false;
}
