#include "support/scripted_dialogs.h"

ModalResult ScriptedDialogs::ShowMessageBox(const MessageRequest& request) {
    messages.push_back(request);
    if (answers.empty())
        return ModalResult::OK;
    ModalResult r = answers.front();
    answers.erase(answers.begin());
    return r;
}

bool ScriptedDialogs::ChooseColor(TColor& color) {
    colorDialogOpenedOn.push_back(color);
    if (colorAnswers.empty())
        return false;
    bool ok = colorAnswers.front();
    colorAnswers.erase(colorAnswers.begin());
    if (ok && !colorChoices.empty()) {
        color = colorChoices.front();
        colorChoices.erase(colorChoices.begin());
    }
    return ok;
}

std::vector<std::string> ScriptedDialogs::Texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages)
        out.push_back(m.text);
    return out;
}

ScopedScriptedDialogs::ScopedScriptedDialogs()
    : current_(std::make_shared<ScriptedDialogs>()), previous_(SetDialogService(current_)) {}

ScopedScriptedDialogs::~ScopedScriptedDialogs() {
    SetDialogService(previous_);
}
