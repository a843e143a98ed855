#pragma once
// The dialog service of the tests: every message box and colour dialog recorded, answered from a
// script, so no test waits on a modal window.
#include "toolkit/dialogs.h"

#include <memory>
#include <string>
#include <vector>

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
