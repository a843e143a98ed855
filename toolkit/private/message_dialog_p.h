#pragma once
// Private to the toolkit: the real message box behind the default dialog service.
#include "toolkit/dialogs.h"

// Shows the box modally and returns the button the user chose (OK for a box with OK alone,
// however it is closed). The box stays within the screen's work area: a text taller than fits
// stands whole in a scrolling area, and the buttons stay in sight below it.
ModalResult ExecMessageDialog(const MessageRequest& request);
