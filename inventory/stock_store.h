#pragma once
// Moving the stock between the data folder and the record tables: loading main.dat,
// strings.dat and components.lst, saving main.dat, and the record moves of a deletion.
#include <cstdint>
#include <string>
#include <vector>

// What the load shows in the main window, and nothing more: the store is tested without a
// window, and the main window implements this.
class StockView {
public:
    virtual ~StockView() = default;
    // Appends one row to the parts list; category is the picture index (low byte).
    virtual void AddPartRow(uint8_t category, const std::string& name, uint16_t quantity,
                            const std::string& description) = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    // Adds the next category name to the category picker, then to the move target list.
    virtual void AddCategoryItem(const std::string& name) = 0;
};

// The view the load reports to; null (the default) shows nothing.
void SetStockView(StockView* view);

// Reads DataPath + name whole. A missing file is announced and created empty first; a file
// that exists but cannot be read, or is no regular file, raises EInOutError naming it at once
// and is left untouched.
std::vector<std::string> OpenDataFile(const std::string& name);

// Reads main.dat, strings.dat and components.lst, in this order, into the tables and the view.
// Sets StockLoaded once main.dat is read completely; any error stops the load where it occurs.
void LoadDatabase();

// Holds the lines of strings.dat in Vocabulary: the first VocabularySlots of them, each but an
// empty one ending in a blank; the last empty line becomes DefaultVocabularyLine.
void HoldVocabulary(std::vector<std::string> lines);

// Stores the four fields of one main.dat line into record n. A field that is no integer raises
// EConvertError; the fields before it stay stored.
void ParseRecordLine(const std::string& line, uint16_t n);

// Writes records 1 to PartCount to main.dat. The old file is replaced only by a complete new
// one; a failure raises EInOutError and leaves it as it was. A main.dat this process may not
// write is refused before anything is written; a symbolic link is followed and stays.
void SaveDatabase();

// Copies record PartCount into record slot; PartCount stays.
void MoveLastRecord(uint16_t slot);

// The lowest-numbered record at quantity 0, or 0 when there is none.
uint16_t FirstEmptyRecord();
// Removes that record (the last record takes its number); true when one was removed.
bool DeleteEmptyRecord();

// Appends a record as number PartCount + 1 and returns that number. With MaxPartCount records
// held, or with texts that main.dat cannot hold (a separator in the name; CR or 0x1A in either
// text), it raises Exception and changes nothing. TotalParts is the caller's to keep.
uint16_t AppendRecord(uint16_t category, const std::string& name, uint16_t quantity,
                      const std::string& description);

// The refusal texts, for callers that want to tell them apart.
std::string TooManyRecordsInFileText(const std::string& fileName);
std::string StockFullText();
// What an add refuses: in the name the separator 0x01, CR and 0x1A; in the description (which
// may hold the separator) CR and 0x1A.
std::string ControlCharacterText(bool inName, bool inDescription);
