#pragma once
// The standard controls, one header per family: buttons and labels, text entry, choices and the
// picture control.
#include "toolkit/buttons_labels.h"
#include "toolkit/choices.h"
#include "toolkit/edits.h"
#include "toolkit/image.h"
