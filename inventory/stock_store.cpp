#include "inventory/stock_store.h"
#include "common/data_files.h"
#include "inventory/stock_tables.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/file_names.h"
#include "toolkit/numbers.h"
#include "toolkit/text_file.h"

#include <algorithm>
#include <string_view>

namespace {
StockView* View = nullptr;

// Every line with three separators is a record, however short, so a record the edit tab can
// make (category 1, empty name, quantity 5, one blank) survives a save and a load. Other lines
// of 6 characters or fewer (blank lines among them) are no records.
bool IsRecordLine(const std::string& line) {
    return line.size() > 6 || std::count(line.begin(), line.end(), FieldSeparator) >= 3;
}

// The text up to the next separator (or the end), removed from rest with its separator.
std::string TakeField(std::string& rest) {
    auto pos = rest.find(FieldSeparator);
    std::string field;
    if (pos == std::string::npos) {
        field.swap(rest);
    } else {
        field = rest.substr(0, pos);
        rest.erase(0, pos + 1);
    }
    return field;
}

// main.dat's numbers are decimal: "$10" is no number there.
uint16_t LowWord(const std::string& text) {
    return static_cast<uint16_t>(DecimalStrToInt(text));
}
} // namespace

void SetStockView(StockView* view) {
    View = view;
}

std::string TooManyRecordsInFileText(const std::string& fileName) {
    return A("В файле ") + DisplayName(fileName) + A(" больше ") + IntToStr(MaxPartCount) +
           A(" записей. Загрузка остановлена; файл не будет перезаписан.");
}

std::string StockFullText() {
    return A("В базе уже ") + IntToStr(MaxPartCount) + A(" записей: новую деталь добавить нельзя.");
}

std::string ControlCharacterText(bool inName, bool inDescription) {
    std::string text;
    if (inName)
        text = A("Название детали не может содержать символы с кодами 01, 0D и 1A.");
    if (inName && inDescription)
        text += ' ';
    if (inDescription)
        text += A("Описание детали не может содержать символы с кодами 0D и 1A.");
    return text;
}

std::vector<std::string> OpenDataFile(const std::string& name) {
    const std::string path = DataPath + name;
    try {
        return ReadTextFile(path);
    } catch (const EInOutError&) {
        // A file that is there but cannot be read, or is no regular file (a folder, a named pipe:
        // refused at once, never waited on), keeps its contents: the error stops the load.
        if (!NothingNamed(path))
            throw;
    }
    ShowMessage(A("Файл с данными не найден: создаю новый файл"));
    CreateEmptyFileIfMissing(path);
    return ReadTextFile(path);
}

void LoadDatabase() {
    {
        const std::vector<std::string> lines = OpenDataFile(StockFileName);
        PartCount = 0;
        TotalParts = 0;
        VocabularyCount = 0;
        for (const auto& line : lines) {
            if (!IsRecordLine(line))
                continue;
            // The tables end at record 65535; stopping here keeps StockLoaded false, so the
            // file is never written back without the records that did not fit.
            if (PartCount == MaxPartCount)
                throw Exception(TooManyRecordsInFileText(DataPath + StockFileName));
            ++PartCount;
            ParseRecordLine(line, PartCount);
            if (View)
                View->AddPartRow(static_cast<uint8_t>(PartCategory[PartCount]), PartName[PartCount],
                                 PartQuantity[PartCount], PartDescription[PartCount]);
            TotalParts += PartQuantity[PartCount];
        }
        if (View)
            View->ShowStatus(A("Количество деталей в базе: ") + IntToStr(TotalParts));
        StockLoaded = true;
    }

    HoldVocabulary(OpenDataFile(VocabularyFileName));

    {
        const std::vector<std::string> lines = OpenDataFile(CategoryFileName);
        if (View)
            for (const auto& line : lines)
                View->AddCategoryItem(line);
    }
}

void HoldVocabulary(std::vector<std::string> lines) {
    VocabularyCount = 0;
    DefaultVocabularyLine = 0;
    int32_t n = 0;
    for (auto& line : lines) {
        ++n;
        // Vocabulary has VocabularySlots slots; later lines are not held, and this program
        // never writes strings.dat, so nothing of the file is lost.
        if (n > int32_t(VocabularySlots))
            break;
        ++VocabularyCount;
        if (!line.empty() && line.back() != ' ')
            line += ' ';
        if (line.empty())
            DefaultVocabularyLine = n;
        Vocabulary[size_t(n - 1)] = std::move(line);
    }
}

void ParseRecordLine(const std::string& line, uint16_t n) {
    std::string rest = line;
    PartCategory[n] = LowWord(TakeField(rest));
    PartName[n] = TakeField(rest);
    PartQuantity[n] = LowWord(TakeField(rest));
    PartDescription[n] = std::move(rest);
}

void SaveDatabase() {
    // Field by field straight into the file: a record is never joined into one line in memory,
    // so the save takes time in proportion to the bytes it writes, however long a field is.
    WriteTextFileFrom(DataPath + StockFileName, [](TextFileWriter& out) {
        const std::string_view separator(&FieldSeparator, 1);
        for (uint32_t i = 1; i <= PartCount; ++i) {
            out.Write(IntToStr(PartCategory[i]));
            out.Write(separator);
            out.Write(PartName[i]);
            out.Write(separator);
            out.Write(IntToStr(PartQuantity[i]));
            out.Write(separator);
            out.Write(PartDescription[i]);
            out.EndLine();
        }
    });
}

void MoveLastRecord(uint16_t slot) {
    PartCategory[slot] = PartCategory[PartCount];
    PartName[slot] = PartName[PartCount];
    PartQuantity[slot] = PartQuantity[PartCount];
    PartDescription[slot] = PartDescription[PartCount];
}

uint16_t FirstEmptyRecord() {
    for (uint32_t i = 1; i <= PartCount; ++i)
        if (PartQuantity[i] == 0)
            return static_cast<uint16_t>(i);
    return 0;
}

bool DeleteEmptyRecord() {
    const uint16_t i = FirstEmptyRecord();
    if (i == 0)
        return false;
    if (i != PartCount)
        MoveLastRecord(i);
    --PartCount;
    return true;
}

uint16_t AppendRecord(uint16_t category, const std::string& name, uint16_t quantity,
                      const std::string& description) {
    if (PartCount == MaxPartCount)
        throw Exception(StockFullText());
    // A separator in the name, or a line end or 0x1A anywhere, would change main.dat's records
    // (0x1A would even cut off every record behind it) at the next save and load.
    auto breaksLine = [](const std::string& s) { return s.find_first_of("\r\x1A") != s.npos; };
    const bool badName = name.find(FieldSeparator) != name.npos || breaksLine(name);
    const bool badDescription = breaksLine(description);
    if (badName || badDescription)
        throw Exception(ControlCharacterText(badName, badDescription));
    ++PartCount;
    PartCategory[PartCount] = category;
    PartName[PartCount] = name;
    PartQuantity[PartCount] = quantity;
    PartDescription[PartCount] = description;
    return PartCount;
}
