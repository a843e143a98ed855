// The real message box: its text beside the icon, OK (and "Отмена") below, never beyond the
// screen's work area.
#include "message_dialog_p.h"
#include "qt_text_p.h"
#include "toolkit/forms.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>

#include <algorithm>

namespace {
constexpr QChar kZeroWidthSpace(0x200B);

// The box wraps lines only at break opportunities, so a run without a blank wider than the box
// (a field of garbage, a long file name) would run off its edge: a zero-width space where the run
// reaches the edge lets it wrap there. It shows nothing and is not part of the program's text.
QString WrappableText(const QString& text, const QFontMetrics& metrics, int width) {
    QString out, piece;
    out.reserve(text.size());
    int pieceWidth = 0;
    for (QChar c : text) {
        if (c.isSpace()) {
            out += piece;
            out += c;
            piece.clear();
            pieceWidth = 0;
            continue;
        }
        const int advance = metrics.horizontalAdvance(c);
        if (!piece.isEmpty() && pieceWidth + advance > width) {
            // Laid out together, the characters may come out wider than one by one.
            QString carried;
            while (piece.size() > 1 && metrics.horizontalAdvance(piece) > width) {
                carried.prepend(piece.back());
                piece.chop(1);
            }
            out += piece;
            out += kZeroWidthSpace;
            piece = carried;
            pieceWidth = carried.isEmpty() ? 0 : metrics.horizontalAdvance(carried);
        }
        piece += c;
        pieceWidth += advance;
    }
    return out + piece;
}

// The frame the window manager puts around a window, as on a window already shown; before any
// is shown, the platform's dialog frame (6 x 25).
QMargins FrameAllowance() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        const QRect outer = w->frameGeometry(), inner = w->geometry();
        const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
        if (m.top() > 0)
            return m;
    }
    return QMargins(3, 22, 3, 3);
}

QRect WorkArea() {
    const TRect r = Screen->WorkArea();
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// The style's picture of the box's icon; none for MessageIcon::None.
QPixmap IconPicture(MessageIcon icon, const QWidget* box) {
    QStyle::StandardPixmap picture;
    switch (icon) {
    case MessageIcon::Information:
        picture = QStyle::SP_MessageBoxInformation;
        break;
    case MessageIcon::Warning:
        picture = QStyle::SP_MessageBoxWarning;
        break;
    case MessageIcon::Error:
        picture = QStyle::SP_MessageBoxCritical;
        break;
    case MessageIcon::None:
    default:
        return {};
    }
    const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    return box->style()->standardIcon(picture, nullptr, box).pixmap(size, size);
}

class MessageDialog : public QDialog {
public:
    explicit MessageDialog(const MessageRequest& r) {
        setWindowTitle(ToQt(r.caption));
        // A title and a close box, as a message box has; no resizing.
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // The programs end a line with a lone CR (or CR LF); Qt breaks lines at LF.
        plain_ = ToQt(r.text);
        plain_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        plain_.replace(QChar('\r'), QChar('\n'));

        auto* grid = new QGridLayout(this);
        grid->setSizeConstraint(QLayout::SetFixedSize);
        const QPixmap icon = IconPicture(r.icon, this);
        if (!icon.isNull()) {
            icon_ = new QLabel(this);
            icon_->setPixmap(icon);
            grid->addWidget(icon_, 0, 0, Qt::AlignTop);
        }
        text_ = new QLabel(plain_);
        text_->setObjectName(QStringLiteral("messageText"));
        text_->setTextFormat(Qt::PlainText);
        text_->setWordWrap(true);
        text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text_->setTextInteractionFlags(Qt::TextInteractionFlags(
            style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
        text_->installEventFilter(this);
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("messageScroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setWidgetResizable(true);
        scroll_->setWidget(text_);
        // Read as a label on the box, not as a field.
        scroll_->viewport()->setAutoFillBackground(false);
        text_->setAutoFillBackground(false);
        grid->addWidget(scroll_, 0, 1, Qt::AlignLeft | Qt::AlignTop);

        auto* buttons = new QDialogButtonBox(this);
        buttons->setCenterButtons(
            style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
        // The buttons the take report names ("OK - взять детели,  Отмена - оставить детали"),
        // labelled so also without Qt's translations.
        QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        if (r.buttons == MessageButtons::OKCancel)
            buttons->addButton(QString::fromUtf8("Отмена"), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Under the icon and the text; without an icon an empty column would add its spacing.
        grid->addWidget(buttons, 1, icon_ ? 0 : 1, 1, icon_ ? 2 : 1);
        // Width beyond the text's (a long caption) goes after the text, not before it.
        grid->setColumnStretch(1, 1);
        ok->setDefault(true);
        ok->setFocus();
        FitIntoWorkArea(*grid, *buttons);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Ctrl+C copies the text, as a message box lets the user do.
        if (e->matches(QKeySequence::Copy)) {
            QApplication::clipboard()->setText(plain_);
            return;
        }
        // A long text scrolls from the keyboard wherever the focus is.
        QScrollBar* bar = scroll_->verticalScrollBar();
        if (e->key() == Qt::Key_PageDown)
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        else if (e->key() == Qt::Key_PageUp)
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        else
            QDialog::keyPressEvent(e);
    }

    // What the user selects in the text is copied as shown, without the box's zero-width
    // spaces: by Ctrl+C, by the context menu and, under X, as the selection offered to others.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != text_)
            return QDialog::eventFilter(watched, e);
        switch (e->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
                QApplication::clipboard()->setText(text_->hasSelectedText() ? Selected() : plain_);
                return true;
            }
            OfferSelectionLater();
            break;
        case QEvent::MouseButtonRelease:
            OfferSelectionLater();
            break;
        case QEvent::ContextMenu:
            ShowMenu(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        default:
            break;
        }
        return QDialog::eventFilter(watched, e);
    }

private:
    // The text as wide as it needs up to the width a message box keeps to (half the screen, at
    // most 500 pixels, its scroll bar included), and as high as it needs up to what the work area
    // leaves beside the frame and the buttons; beyond that it scrolls.
    void FitIntoWorkArea(QGridLayout& grid, QDialogButtonBox& buttons) {
        const QRect area = WorkArea();
        const QMargins frame = FrameAllowance();
        const int availableWidth = area.width() - frame.left() - frame.right();
        const int availableHeight = area.height() - frame.top() - frame.bottom();
        const QMargins m = grid.contentsMargins();
        const int gap = std::max(0, grid.horizontalSpacing());
        const int iconWidth = icon_ ? icon_->sizeHint().width() + gap : 0;
        const int besideWidth = m.left() + m.right() + iconWidth;
        const int belowHeight = m.top() + m.bottom() + std::max(0, grid.verticalSpacing()) +
                                buttons.sizeHint().height();

        text_->setWordWrap(false);
        int width = text_->sizeHint().width();
        text_->setWordWrap(true);
        const int softLimit = std::min(area.width() / 2, 500);
        width =
            std::max(1, std::min({width, softLimit - besideWidth, availableWidth - besideWidth}));
        text_->setText(WrappableText(plain_, text_->fontMetrics(), width));
        int height = text_->heightForWidth(width);
        if (belowHeight + height > availableHeight) {
            // The scroll bar, and a gap between it and the text; the bar is part of the box's
            // width.
            const int bar = scroll_->verticalScrollBar()->sizeHint().width() + gap;
            text_->setContentsMargins(0, 0, gap, 0);
            width = std::max(1, std::min({width, softLimit - besideWidth - bar,
                                          availableWidth - besideWidth - bar}));
            text_->setText(WrappableText(plain_, text_->fontMetrics(), width));
            height = std::max(1, availableHeight - belowHeight);
            scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            scroll_->setFixedSize(width + bar, height);
        } else {
            scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll_->setFixedSize(width, height);
        }
        adjustSize();
        // Wide enough for the caption beside the title bar's icon and buttons, which the window
        // manager draws about as wide as the bar is high: a box of one short word still shows
        // its title.
        QFont titleFont = font();
        titleFont.setBold(true);
        const int titleWidth =
            QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 6 * frame.top();
        const int leastWidth = std::min(availableWidth, titleWidth - frame.left() - frame.right());
        if (QDialog::width() < leastWidth) {
            // The layout holds the box to its size hint: widen the row of buttons instead.
            const int buttonsWidth = leastWidth - m.left() - m.right();
            buttons.setMinimumWidth(std::max(buttons.minimumWidth(), buttonsWidth));
            adjustSize();
        }

        // Over the active window, as a dialog stands, but inside the work area.
        QRect outer(QPoint(0, 0), size().grownBy(frame));
        const QWidget* over = QApplication::activeWindow();
        outer.moveCenter(over ? over->frameGeometry().center() : area.center());
        outer.moveLeft(
            std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
        outer.moveTop(
            std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
        move(outer.topLeft());
    }

    QString Selected() const {
        QString shown = text_->text().mid(text_->selectionStart(), text_->selectedText().size());
        return shown.remove(kZeroWidthSpace);
    }
    // Qt offers the label's own selection once it has handled the event.
    void OfferSelectionLater() {
        if (!QApplication::clipboard()->supportsSelection())
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (text_->hasSelectedText())
                    QApplication::clipboard()->setText(Selected(), QClipboard::Selection);
            },
            Qt::QueuedConnection);
    }
    // The label's own menu, Copy and Select All, with Qt's captions.
    void ShowMenu(const QPoint& at) {
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        auto caption = [](const char* source, QKeySequence::StandardKey key) {
            QString text = QCoreApplication::translate("QWidgetTextControl", source);
            if (QGuiApplication::styleHints()->showShortcutsInContextMenus())
                text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
            return text;
        };
        QAction* copy = menu->addAction(caption("&Copy", QKeySequence::Copy), this,
                                        [this] { QApplication::clipboard()->setText(Selected()); });
        copy->setEnabled(text_->hasSelectedText());
        menu->addSeparator();
        menu->addAction(caption("Select All", QKeySequence::SelectAll), this, [this] {
            text_->setSelection(0, int(text_->text().size()));
            OfferSelectionLater();
        });
        menu->popup(at);
    }

    QString plain_;
    QLabel* icon_ = nullptr;
    QLabel* text_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};
} // namespace

ModalResult ExecMessageDialog(const MessageRequest& request) {
    MessageDialog box(request);
    const bool accepted = box.exec() == QDialog::Accepted;
    return accepted || request.buttons == MessageButtons::OK ? ModalResult::OK
                                                             : ModalResult::Cancel;
}
