#pragma once
// For timing a real modal window (a message box) without a user: the window that next runs its
// own event loop is closed as soon as that loop runs, once it has been laid out and shown.
void CloseNextModalWindowOnceShown();
