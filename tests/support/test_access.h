#pragma once
// Events the message loop would deliver, raised by a test at the moment it chooses: the toolkit
// keeps these entry points private and befriends this class alone.
#include "toolkit/timer.h"

class TestAccess {
public:
    static void Fire(TTimer& timer) { timer.Fire(); }
};
