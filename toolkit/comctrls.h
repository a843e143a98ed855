#pragma once
// The common controls, one header each: the page control with its tab sheets, the status bar,
// the report-style list view and the tree view.
#include "toolkit/list_view.h"
#include "toolkit/page_control.h"
#include "toolkit/status_bar.h"
#include "toolkit/tree_view.h"
