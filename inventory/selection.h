#pragma once
// The selection: the stored filter, the hit list it produced, and the parts list that shows it.
#include <cstdint>
#include <string>
#include <vector>

// The stored filter of the last selection (-1, empty, 0, empty: any).
extern int32_t FilterCategory;
extern std::string FilterName;
extern uint16_t FilterQuantity;
extern std::string FilterDescription;
extern std::vector<uint16_t> HitList; // 65536 slots, 1..HitCount valid
extern uint16_t HitCount;
extern int LastListItem; // row most recently appended to the parts list (or bin), -1 for none

void SelectRecords(int32_t category, const std::string& name, uint32_t quantity,
                   const std::string& description);
void ShowSelection();
void AddPartRow(uint8_t category, const std::string& name, uint16_t quantity,
                const std::string& description);
void RefreshSelection();
void ListRowSelected();
// Hands a part name to the reference book (its edit box and its hidden search button), whether
// its window is shown or not.
void LookUpInReferenceBook(const std::string& name);

// Back to the state before the main window is created.
void ResetSelection();
