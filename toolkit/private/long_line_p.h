#pragma once
// Private to the toolkit: a Qt line edit that carries a text of any length (toolkit/shown_text.h,
// EditHeldLimit).
#include <QObject>
#include <string>
#include <string_view>

class QLineEdit;

// Lives as a child of its line edit. Qt would cut the widget's text at its maximum length (32767
// by default); that limit is lifted, and the widget holds the text's first EditHeldLimit
// characters while the rest waits here behind them.
class LongLineText : public QObject {
    Q_OBJECT

public:
    explicit LongLineText(QLineEdit* edit);
    // The one that serves `edit`, or null.
    static LongLineText* Of(const QObject* edit);
    std::string Text() const;
    // A text set from code; a text longer than the widget holds shows from its start.
    void SetText(std::string_view text);

private:
    void UserEdited();
    QLineEdit* edit_;
    std::string rest_;
    // Whether the selection reached the end of the widget's text before the user's last edit.
    bool selectedToEnd_ = false;
};
