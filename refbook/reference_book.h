#pragma once
// The reference book's two windows, created in the order they need.
class TApplication;

// The picture window first: the reference window shows itself while it is created and places
// the picture window under itself.
void CreateReferenceWindows(TApplication& app);
