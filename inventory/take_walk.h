#pragma once
// The state of the take walk, kept from one click of "OK" to the next.
#include <cstdint>
#include <string>
#include <vector>

extern uint32_t BinRow;     // current bin row, i.e. current group
extern uint16_t RowInGroup; // rows of the current group visited so far
extern int32_t TakenForRow; // pieces taken so far for the current bin row
extern uint32_t ListRow;    // current row of the parts list
// The recorded takes: slot k of each table describes take k. They grow with the walk, so no
// confirmed take is ever dropped.
extern std::vector<uint8_t> TakeCategory;
extern std::vector<std::string> TakeName;
extern std::vector<std::string> TakeDescription;
extern std::vector<int32_t> TakeQuantity;
extern uint32_t TakeCount;
extern std::string TakeReport;

void ShowTakePrompt();
void ApplyTakes();
void EndTakeMode();
uint32_t MinOf(uint32_t a, uint32_t b);

// From the start of a walk until the report is shown or take mode ends.
bool TakeWalkUnderWay();
// The bin and the parts list hold one bin match right now.
void RememberBinMatch();
// The bin and the parts list are still exactly as the last bin match left them.
bool BinMatchHeld();
// A walk under way ends, applying nothing, once either list has changed under it.
void EndWalkIfListsChanged();

// Back to the state before the main window is created: no walk, no takes, no match known.
void ResetTakeWalk();
