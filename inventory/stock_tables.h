#pragma once
// The stock and the vocabulary as held for the whole run: fixed tables numbered from 1 for
// records (65536 slots; 1..PartCount live) and from 0 for vocabulary lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t RecordSlots = 65536;
inline constexpr uint32_t MaxPartCount = 65535;
inline constexpr uint32_t VocabularySlots = 100;

extern std::vector<uint16_t> PartCategory;       // RecordSlots slots
extern std::vector<std::string> PartName;        // RecordSlots slots
extern std::vector<uint16_t> PartQuantity;       // RecordSlots slots
extern std::vector<std::string> PartDescription; // RecordSlots slots
extern uint16_t PartCount;
extern uint32_t TotalParts;
extern bool StockLoaded;

extern std::array<std::string, VocabularySlots> Vocabulary;
extern uint16_t VocabularyCount;
extern int32_t DefaultVocabularyLine;

extern char FieldSeparator;
extern std::string DataPath;

// One stock entry, as the tables hold it column by column.
struct TPartRecord {
    uint16_t category = 0;
    std::string name;
    uint16_t quantity = 0;
    std::string description;
    bool operator==(const TPartRecord&) const = default;
};
// Records 1..PartCount, in record order.
std::vector<TPartRecord> LiveRecords();

// Back to the state before the main window is created (every table empty, counters 0).
void ResetStockTables();
// The same for tables whose records above usedSlots were never filled: those are left alone, so
// a loop that loads again and again (the fuzz targets) need not empty all 65536 each time.
void ResetStockTablesUpTo(uint32_t usedSlots);
