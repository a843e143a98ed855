#pragma once
// A shown top-level window resized without a place: under X, a request that carries a place
// (as Qt's own resize does) is taken by some window managers, while the user drags a corner,
// as the frame's place, and the window moves by its frame.
class QWindow;

// True when the size went to the window system alone; false where that cannot be done here (no
// X connection), and the caller resizes the usual way.
bool ResizeWithoutPlace(QWindow* window, int width, int height);
