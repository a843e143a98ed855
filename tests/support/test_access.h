#pragma once
// What the user or the message loop would do, done by a test at the moment it chooses, and the Qt
// objects behind the controls, which tests look at or send real input to: the toolkit keeps
// these private and befriends this class alone.
#include "toolkit/canvas.h"
#include "toolkit/controls.h"
#include "toolkit/forms.h"
#include "toolkit/jpeg_image.h"
#include "toolkit/stdctrls.h"
#include "toolkit/timer.h"

#include <QImage>
#include <QWidget>

class TestAccess {
public:
    static void Fire(TTimer& timer) { timer.Fire(); }
    static void UserToggled(TCheckBox& box, bool checked) { box.UserToggled(checked); }
    static void UserChose(TComboBox& combo, int item) { combo.UserChose(item); }
    static void UserTyped(TComboBox& combo) { combo.UserTyped(); }
    static void TextEditedByUser(TSpinEdit& spin) { spin.TextEditedByUser(); }
    static void FocusLeft(TSpinEdit& spin) { spin.FocusLeft(); }

    static QWidget* Widget(const TControl& control) { return control.widget_; }
    // The widget children are placed in (a tab sheet's page, a form's client area).
    static QWidget* ClientWidget(const TWinControl& control) { return control.ClientWidget(); }
    static const QImage& Surface(const TCanvas& canvas) { return canvas.Surface(); }
    // Null until decoded.
    static const QImage* Decoded(const TJPEGImage& jpeg) { return jpeg.Decoded(); }
    // 0 x 0 goes back to the primary screen.
    static void SetScreenSize(int width, int height) { Screen->SetSizeForTesting(width, height); }
};
