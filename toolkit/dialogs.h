#pragma once
// Every message box and the colour dialog go through one replaceable service, so tests can
// script the answers and no test ever waits on a modal window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using TColor = uint32_t;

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
// Installs another service (tests); returns the previous one.
std::shared_ptr<DialogService> SetDialogService(std::shared_ptr<DialogService> service);

// A simple message box: OK button, the application's title as caption.
void ShowMessage(const std::string& text);
// A message box with the given caption, buttons and icon.
ModalResult MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                       MessageIcon icon = MessageIcon::None);

// The test double: records every request and answers from a script (OK when the script is empty).
class ScriptedDialogs : public DialogService {
public:
    ModalResult ShowMessageBox(const MessageRequest& request) override;
    bool ChooseColor(TColor& color) override;

    std::vector<MessageRequest> messages;
    std::vector<ModalResult> answers;        // consumed front first
    std::vector<bool> colorAnswers;          // consumed front first; empty = cancel
    std::vector<TColor> colorChoices;        // the colour given on each confirmation
    std::vector<TColor> colorDialogOpenedOn; // the colour each colour dialog opened with
    // Texts of all recorded messages, in order.
    std::vector<std::string> Texts() const;
};

// Installs a ScriptedDialogs for the lifetime of the guard.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScriptedDialogs& operator*() { return *current_; }
    ScriptedDialogs* operator->() { return current_.get(); }

private:
    std::shared_ptr<ScriptedDialogs> current_;
    std::shared_ptr<DialogService> previous_;
};
