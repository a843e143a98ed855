#pragma once
// Lets the event loop deliver what is queued, and what that queues in turn.
#include "toolkit/application.h"

inline void Settle(int passes = 5) {
    for (int i = 0; i < passes; ++i)
        Application->ProcessMessages();
}
