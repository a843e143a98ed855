#pragma once
// The fuzz loop's quick reset of the stock tables: the state ResetStockTables leaves, for tables
// whose records above usedSlots were never filled; those are left alone (emptying all 65536 on
// every input would cost the fuzzer most of its speed).
#include <cstdint>

void ResetStockTablesUpTo(uint32_t usedSlots); // with the tables, in inventory/stock_tables.cpp
