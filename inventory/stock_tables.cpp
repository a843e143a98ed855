#include "inventory/stock_tables.h"

std::vector<uint16_t> PartCategory(RecordSlots);
std::vector<std::string> PartName(RecordSlots);
std::vector<uint16_t> PartQuantity(RecordSlots);
std::vector<std::string> PartDescription(RecordSlots);
uint16_t PartCount = 0;
uint32_t TotalParts = 0;
bool StockLoaded = false;

std::array<std::string, VocabularySlots> Vocabulary;
uint16_t VocabularyCount = 0;
int32_t DefaultVocabularyLine = 0;

char FieldSeparator = '\x01';
std::string DataPath;

void ResetStockTablesUpTo(uint32_t usedSlots) {
    for (uint32_t i = 0; i <= usedSlots && i < RecordSlots; ++i) {
        PartCategory[i] = 0;
        PartName[i].clear();
        PartQuantity[i] = 0;
        PartDescription[i].clear();
    }
    PartCount = 0;
    TotalParts = 0;
    StockLoaded = false;
    Vocabulary.fill(std::string());
    VocabularyCount = 0;
    DefaultVocabularyLine = 0;
    FieldSeparator = '\x01';
    DataPath.clear();
}

void ResetStockTables() {
    ResetStockTablesUpTo(RecordSlots - 1);
}

std::vector<TPartRecord> LiveRecords() {
    std::vector<TPartRecord> out;
    out.reserve(PartCount);
    for (uint32_t i = 1; i <= PartCount; ++i)
        out.push_back({PartCategory[i], PartName[i], PartQuantity[i], PartDescription[i]});
    return out;
}
