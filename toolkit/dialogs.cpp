#include "toolkit/dialogs.h"
#include "message_dialog_p.h"
#include "qt_bridge_p.h"
#include "toolkit/application.h"

#include <QColorDialog>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string_view>

namespace {
class QtDialogs : public DialogService {
public:
    ModalResult ShowMessageBox(const MessageRequest& r) override { return ExecMessageDialog(r); }
    bool ChooseColor(TColor& color) override {
        QColor c = QColorDialog::getColor(ToQColor(color));
        if (!c.isValid())
            return false;
        color = FromQColor(c);
        return true;
    }
};

std::shared_ptr<DialogService>& Current() {
    static std::shared_ptr<DialogService> service = std::make_shared<QtDialogs>();
    return service;
}
} // namespace

DialogService& Dialogs() {
    return *Current();
}

std::shared_ptr<DialogService> SetDialogService(std::shared_ptr<DialogService> service) {
    auto previous = Current();
    Current() = std::move(service);
    return previous;
}

namespace {
// Start, mark, end: exactly `limit` characters of a piece longer than that.
void AppendCut(std::string& out, std::string_view piece, size_t limit, size_t tail) {
    if (piece.size() <= limit) {
        out += piece;
        return;
    }
    out += piece.substr(0, limit - tail - 1);
    out += MessageCutMark;
    out += piece.substr(piece.size() - tail);
}

struct LineSpan {
    std::string_view content;   // without its line break
    std::string_view lineBreak; // CR, LF, CR LF, or empty for the last line
};

// Calls fn with each line of text in order; a text ending in a line break has no empty last line.
// The next CR and the next LF are each looked for with memchr, once per break found: a text of
// megabytes without a break is crossed at memory speed.
template <class Fn> void ForEachLine(std::string_view text, Fn fn) {
    auto next = [&text](char c, size_t from) {
        const void* p = std::memchr(text.data() + from, c, text.size() - from);
        return p ? size_t(static_cast<const char*>(p) - text.data()) : text.size();
    };
    size_t begin = 0;
    size_t cr = next('\r', 0), lf = next('\n', 0);
    while (true) {
        const size_t end = std::min(cr, lf);
        if (end == text.size()) {
            fn(LineSpan{text.substr(begin), {}});
            return;
        }
        const size_t breakLength = end == cr && lf == cr + 1 && lf < text.size() ? 2 : 1;
        fn(LineSpan{text.substr(begin, end - begin), text.substr(end, breakLength)});
        begin = end + breakLength;
        if (begin == text.size())
            return;
        if (cr < begin)
            cr = next('\r', begin);
        if (lf < begin)
            lf = next('\n', begin);
    }
}
} // namespace

std::string MessageBoxText(const std::string& text) {
    // The first lines up to the line-count limit, and the last lines seen beyond it; a text of
    // millions of lines is walked once without holding its lines.
    std::vector<LineSpan> first;
    std::deque<LineSpan> last;
    ForEachLine(text, [&](const LineSpan& line) {
        if (first.size() < MessageLineCountLimit) {
            first.push_back(line);
            return;
        }
        last.push_back(line);
        if (last.size() > MessageLineCountTail)
            last.pop_front();
    });
    std::string out;
    auto appendLine = [&out](const LineSpan& line) {
        AppendCut(out, line.content, MessageLineLimit, MessageLineTail);
        out += line.lineBreak;
    };
    if (last.empty()) {
        for (const LineSpan& line : first)
            appendLine(line);
    } else {
        const size_t head = MessageLineCountLimit - MessageLineCountTail - 1;
        for (size_t i = 0; i < head; ++i)
            appendLine(first[i]);
        // The mark's line ends like the line before it, so a text of CR breaks keeps CR breaks.
        out += MessageCutMark;
        out += first[head - 1].lineBreak;
        // The tail lines: the last ones of `first` that precede `last`, then `last`.
        const size_t fromFirst = MessageLineCountTail - std::min(last.size(), MessageLineCountTail);
        for (size_t i = first.size() - fromFirst; i < first.size(); ++i)
            appendLine(first[i]);
        for (const LineSpan& line : last)
            appendLine(line);
    }
    if (out.size() <= MessageTextLimit)
        return out;
    size_t headEnd = MessageTextLimit - MessageTextTail - 1;
    size_t tailBegin = out.size() - MessageTextTail;
    if (out[headEnd - 1] == '\r' && out[headEnd] == '\n')
        --headEnd;
    if (out[tailBegin] == '\n' && out[tailBegin - 1] == '\r')
        ++tailBegin;
    return out.substr(0, headEnd) + MessageCutMark + out.substr(tailBegin);
}

void ShowMessage(const std::string& text) {
    MessageBox(text, ApplicationTitle(), MessageButtons::OK);
}

ModalResult MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                       MessageIcon icon, MessageLength length) {
    return Dialogs().ShowMessageBox(
        {length == MessageLength::Whole ? text : MessageBoxText(text), caption, buttons, icon});
}
