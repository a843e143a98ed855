#include "toolkit/shown_text.h"
#include "toolkit/dialogs.h"

std::string ShownText(std::string_view text) {
    if (text.size() <= ShownTextLimit)
        return std::string(text);
    std::string shown(text.substr(0, ShownTextLimit - 1));
    shown += MessageCutMark; // the mark the message boxes use
    return shown;
}
