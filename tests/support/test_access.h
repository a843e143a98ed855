#pragma once
// What the user or the message loop would do, done by a test at the moment it chooses: the
// toolkit keeps these entry points private and befriends this class alone.
#include "toolkit/stdctrls.h"
#include "toolkit/timer.h"

class TestAccess {
public:
    static void Fire(TTimer& timer) { timer.Fire(); }
    static void UserToggled(TCheckBox& box, bool checked) { box.UserToggled(checked); }
    static void UserChose(TComboBox& combo, int item) { combo.UserChose(item); }
    static void UserTyped(TComboBox& combo) { combo.UserTyped(); }
    static void TextEditedByUser(TSpinEdit& spin) { spin.TextEditedByUser(); }
    static void FocusLeft(TSpinEdit& spin) { spin.FocusLeft(); }
};
