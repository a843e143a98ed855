#pragma once
// Every message box and the colour dialog go through one replaceable service, so tests can
// script the answers and no test ever waits on a modal window.
#include "toolkit/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class MessageButtons { OK, OKCancel };
enum class MessageIcon { None, Information, Warning, Error };
enum class ModalResult { OK = 1, Cancel = 2 };

struct MessageRequest {
    std::string text;    // Windows-1251
    std::string caption; // Windows-1251
    MessageButtons buttons = MessageButtons::OK;
    MessageIcon icon = MessageIcon::None;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual ModalResult ShowMessageBox(const MessageRequest& request) = 0;
    // Opens the colour dialog on `color`; true and the chosen colour when confirmed.
    virtual bool ChooseColor(TColor& color) = 0;
};

// The service in use; the default one shows real modal Qt dialogs.
DialogService& Dialogs();
// Installs another service (tests script the answers through it); returns the previous one.
std::shared_ptr<DialogService> SetDialogService(std::shared_ptr<DialogService> service);

// The text a message box shows. Every box passes here unless its caller asks for the whole text
// (MessageLength::Whole); ShowMessage and MessageBox cut the text before any service sees it, so
// the scripted dialogs record what the user reads. Laying out megabytes of text would keep the
// window busy for minutes, and a box cannot show more than a screen anyway. A piece of text
// longer than its limit is cut to exactly the limit: its start, the mark "\x85" (Windows-1251
// "…") for what is left out, and its end, which holds the rest of a message ("' is not a valid
// integer value", the system's reason after a file name). In this order:
//  1. a line (lines end at CR, LF or CR LF) longer than MessageLineLimit characters keeps its
//     first characters, the mark and its last MessageLineTail characters;
//  2. a text of more than MessageLineCountLimit lines keeps its first lines, a line holding only
//     the mark and its last MessageLineCountTail lines;
//  3. a text still longer than MessageTextLimit characters keeps its start, the mark and its last
//     MessageTextTail characters (a CR LF is never split).
// Texts within all three limits are shown unchanged. Windows-1251 has one byte per character, so
// every cut falls on a character boundary.
constexpr size_t MessageLineLimit = 500;
constexpr size_t MessageLineTail = 200;
constexpr size_t MessageLineCountLimit = 40;
constexpr size_t MessageLineCountTail = 9;
constexpr size_t MessageTextLimit = 3000;
constexpr size_t MessageTextTail = 1000;
inline constexpr char MessageCutMark = '\x85'; // "…" in Windows-1251
std::string MessageBoxText(const std::string& text);

// A simple message box: OK button, the application's title as caption.
void ShowMessage(const std::string& text);
// Whether a box shows its text cut by MessageBoxText or whole. Whole is for a question the user
// answers on every line (the take report), whose text grows only with what the user did, never
// with the size of an input file.
enum class MessageLength { Cut, Whole };

// A message box with the given caption, buttons and icon.
ModalResult MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                       MessageIcon icon = MessageIcon::None,
                       MessageLength length = MessageLength::Cut);
