// Line edits that carry texts of any length.
#include "long_line_p.h"
#include "qt_text_p.h"
#include "toolkit/shown_text.h"

#include <QLineEdit>

#include <limits>

LongLineText::LongLineText(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->setMaxLength(std::numeric_limits<int>::max());
    // Connected before the control's own handlers, so that they read the edited text whole.
    connect(edit, &QLineEdit::textEdited, this, [this] { UserEdited(); });
    // Qt reports the selection's change after the edit that removes it.
    connect(edit, &QLineEdit::selectionChanged, this, [this] {
        selectedToEnd_ = edit_->hasSelectedText() && edit_->selectionEnd() == edit_->text().size();
    });
}

LongLineText* LongLineText::Of(const QObject* edit) {
    return edit ? edit->findChild<LongLineText*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::string LongLineText::Text() const {
    return FromQt(edit_->text()) + rest_;
}

void LongLineText::SetText(std::string_view text) {
    const size_t held = std::min(text.size(), EditHeldLimit);
    rest_.assign(text.substr(held));
    edit_->setText(ToQt(text.substr(0, held)));
    selectedToEnd_ = false;
    // The widget's end is not the text's end: the field opens on the start.
    if (!rest_.empty())
        edit_->setCursorPosition(0);
}

void LongLineText::UserEdited() {
    if (!selectedToEnd_ || rest_.empty())
        return;
    // The user replaced everything up to the end of what the field holds: the rest goes too.
    rest_.clear();
    selectedToEnd_ = false;
    // An undo would bring the replaced characters back without the rest; the widget's history
    // starts again from here (setting its text clears it), after Qt has finished with the edit.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const int cursor = edit_->cursorPosition();
            edit_->setText(edit_->text());
            edit_->setCursorPosition(cursor);
        },
        Qt::QueuedConnection);
}
