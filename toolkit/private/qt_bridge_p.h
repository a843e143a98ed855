#pragma once
// Private to the toolkit: helpers for the crossing from Qt into program handlers.
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/types.h"

#include <QColor>
#include <QObject>
#include <Qt>
#include <cstdint>
#include <set>

class QKeyEvent;
class QWidget;
class TControl;
class TWinControl;

TShiftState ShiftFrom(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = Qt::NoButton);
TMouseButton ButtonFrom(Qt::MouseButton b);
uint16_t VirtualKeyFrom(const QKeyEvent* e);
QColor ToQColor(TColor c);
// The background of an input field (its palette's base colour).
void SetBase(QWidget* w, TColor c);
TColor FromQColor(const QColor& c);

// Routes focus, key and mouse events of one widget to a control's handlers.
class InputFilter : public QObject {
public:
    InputFilter(TControl* control, TWinControl* input, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Watches(const TControl* c) const { return control_ == c || input_ == c; }
    bool mouse = true;
    bool clickOnRelease = false;

private:
    TControl* control_;
    TWinControl* input_;
    // Keys (PhysicalKey) whose press this widget received and whose release has not come yet: a
    // release whose press went to another window (a message box closed by that press) runs no
    // handler.
    std::set<uint64_t> pressed_;
};
