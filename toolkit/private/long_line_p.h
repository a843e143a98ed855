#pragma once
// Private to the toolkit: a Qt line edit that carries a text of any length (toolkit/shown_text.h,
// EditHeldLimit).
#include <QClipboard>
#include <QObject>
#include <string>
#include <string_view>

class QContextMenuEvent;
class QLineEdit;

// Lives as a child of its line edit. Qt would cut the widget's text at its maximum length (32767
// by default); that limit is lifted, and the widget holds the text's first EditHeldLimit
// characters while the rest waits here behind them. A selection of everything the widget holds
// is the whole text: the clipboard's keys, the context menu and the X selection take it whole,
// and a paste of any length lands whole.
class LongLineText : public QObject {
    Q_OBJECT

public:
    explicit LongLineText(QLineEdit* edit);
    // The one that serves `edit`, or null.
    static LongLineText* Of(const QObject* edit);
    std::string Text() const;
    // A text set from code; a text longer than the widget holds shows from its start.
    void SetText(std::string_view text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool AllSelected() const;
    void Copy();
    void Cut();
    void Paste(QClipboard::Mode mode);
    void ShowMenu(QContextMenuEvent* event);
    void OfferSelectionLater();
    void UserEdited();
    // The widget's text becomes `text`'s first EditHeldLimit characters, the rest waits here.
    void Hold(std::string_view text);

    QLineEdit* edit_;
    std::string rest_;
    // Whether the selection covered the whole text before the user's last edit.
    bool allSelected_ = false;
};
