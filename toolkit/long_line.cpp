// Line edits that carry texts of any length.
#include "long_line_p.h"
#include "qt_text_p.h"
#include "toolkit/shown_text.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <functional>
#include <limits>

LongLineText::LongLineText(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->installEventFilter(this);
    // A combo box takes the keys and the context menu of its field and hands them to the line
    // edit past its filters.
    if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
        combo && combo->lineEdit() == edit)
        combo->installEventFilter(this);
    // Connected before the control's own handlers, so that they read the edited text whole.
    connect(edit, &QLineEdit::textEdited, this, [this] { UserEdited(); });
    // Qt reports the selection's change after the edit that removes it.
    connect(edit, &QLineEdit::selectionChanged, this, [this] { allSelected_ = AllSelected(); });
}

LongLineText* LongLineText::Of(const QObject* edit) {
    return edit ? edit->findChild<LongLineText*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::string LongLineText::Text() const {
    return FromQt(edit_->text()) + rest_;
}

void LongLineText::SetText(std::string_view text) {
    Hold(text);
    // The widget's end is not the text's end: the field opens on the start.
    if (!rest_.empty())
        edit_->setCursorPosition(0);
}

void LongLineText::Hold(std::string_view text) {
    const size_t held = std::min(text.size(), EditHeldLimit);
    rest_.assign(text.substr(held));
    edit_->setText(ToQt(text.substr(0, held)));
    allSelected_ = false;
}

// The user cannot see past what the widget holds: a selection of all of it is the whole text.
bool LongLineText::AllSelected() const {
    return edit_->hasSelectedText() && edit_->selectionStart() == 0 &&
           edit_->selectionLength() == edit_->text().size();
}

void LongLineText::Copy() {
    if (rest_.empty() || !AllSelected())
        edit_->copy();
    else
        QGuiApplication::clipboard()->setText(ToQt(Text()));
}

void LongLineText::Cut() {
    if (edit_->isReadOnly() || !edit_->hasSelectedText())
        return;
    Copy();
    // A user's edit: the rest goes with a selection of the whole text.
    edit_->del();
}

void LongLineText::Paste(QClipboard::Mode mode) {
    if (edit_->isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty() && !edit_->hasSelectedText())
        return;
    const QString held = edit_->text();
    const int start = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    const int end = start + edit_->selectionLength();
    if (held.size() - (end - start) + pasted.size() <= qsizetype(EditHeldLimit)) {
        // Qt's own paste, which the user can undo.
        if (mode == QClipboard::Clipboard)
            edit_->paste();
        else
            edit_->insert(pasted);
        return;
    }
    // Too long for the widget: the text is held again as a text set from code would be, with
    // the cursor after what was pasted as far as the widget holds.
    const std::string before = FromQt(held.left(start)) + FromQt(pasted);
    std::string after = FromQt(held.mid(end));
    if (!AllSelected())
        after += rest_;
    Hold(before + after);
    edit_->setCursorPosition(int(std::min(before.size(), EditHeldLimit)));
    emit edit_->textEdited(edit_->text());
}

void LongLineText::ShowMenu(QContextMenuEvent* event) {
    QMenu* menu = edit_->createStandardContextMenu();
    // Qt's own Cut, Copy and Paste take and give what the widget holds. Its items are known by
    // their captions (without the key shown after a tab), as Qt names them only in later versions.
    for (QAction* action : menu->actions()) {
        const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
        std::function<void()> ours;
        if (caption == QLineEdit::tr("Cu&t"))
            ours = [this] { Cut(); };
        else if (caption == QLineEdit::tr("&Copy"))
            ours = [this] { Copy(); };
        else if (caption == QLineEdit::tr("&Paste"))
            ours = [this] { Paste(QClipboard::Clipboard); };
        if (ours) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, ours);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

// Under X the selection is offered to other programs as it is made; Qt offers what the widget
// selects once it has handled the event.
void LongLineText::OfferSelectionLater() {
    if (rest_.empty() || !QGuiApplication::clipboard()->supportsSelection())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!rest_.empty() && AllSelected())
                QGuiApplication::clipboard()->setText(ToQt(Text()), QClipboard::Selection);
        },
        Qt::QueuedConnection);
}

bool LongLineText::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            const bool selection = key->key() == Qt::Key_Insert &&
                                   key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
            Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
        } else if (rest_.empty()) {
            return false;
        } else if (key->matches(QKeySequence::Copy)) {
            Copy();
        } else if (key->matches(QKeySequence::Cut)) {
            Cut();
        } else if (key->matches(QKeySequence::DeleteEndOfLine) ||
                   key->matches(QKeySequence::DeleteCompleteLine)) {
            // Qt cuts these, putting only what the widget holds on the clipboard.
            if (edit_->isReadOnly())
                return true;
            if (key->matches(QKeySequence::DeleteCompleteLine))
                edit_->selectAll();
            else
                edit_->setSelection(edit_->cursorPosition(),
                                    int(edit_->text().size()) - edit_->cursorPosition());
            Cut();
        } else {
            OfferSelectionLater();
            return false;
        }
        key->accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == edit_ && mouse->button() == Qt::MiddleButton && !edit_->isReadOnly() &&
            QGuiApplication::clipboard()->supportsSelection()) {
            // Qt would put the X selection into the widget whatever its length.
            edit_->deselect();
            Paste(QClipboard::Selection);
            return true;
        }
        if (mouse->button() == Qt::LeftButton)
            OfferSelectionLater();
        return false;
    }
    case QEvent::ContextMenu:
        // A combo box's field has no menu of its own: the event reaches the combo box.
        if (watched == edit_ && edit_->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        ShowMenu(static_cast<QContextMenuEvent*>(event));
        return true;
    default:
        return false;
    }
}

void LongLineText::UserEdited() {
    if (rest_.empty())
        return;
    if (allSelected_) {
        // The user replaced the whole text: the rest goes too.
        rest_.clear();
        allSelected_ = false;
        // An undo would bring the replaced characters back without the rest; the widget's
        // history starts again from here (setting its text clears it), after Qt has finished
        // with the edit.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const int cursor = edit_->cursorPosition();
                edit_->setText(edit_->text());
                edit_->setCursorPosition(cursor);
            },
            Qt::QueuedConnection);
    } else if (edit_->text().isEmpty()) {
        // The user deleted all the widget held, not the text: it shows what follows.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!edit_->text().isEmpty() || rest_.empty())
                    return;
                const std::string text = std::move(rest_);
                rest_.clear();
                Hold(text);
                edit_->setCursorPosition(0);
            },
            Qt::QueuedConnection);
    }
}
