#include "toolkit/dialogs.h"
#include "qt_text_p.h"
#include "toolkit/application.h"

#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
class QtDialogs : public DialogService {
public:
    ModalResult ShowMessageBox(const MessageRequest& r) override {
        QMessageBox box;
        box.setWindowTitle(ToQt(r.caption));
        // A lone CR is the platform's line break; Qt breaks lines at LF.
        QString text = ToQt(r.text);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QChar('\r'), QChar('\n'));
        box.setText(text);
        switch (r.icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        }
        if (r.buttons == MessageButtons::OKCancel) {
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("Отмена"));
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        return box.exec() == QMessageBox::Ok ? ModalResult::OK : ModalResult::Cancel;
    }
    bool ChooseColor(TColor& color) override {
        QColor initial(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
        QColor c = QColorDialog::getColor(initial);
        if (!c.isValid())
            return false;
        color = TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
        return true;
    }
};

std::shared_ptr<DialogService>& Current() {
    static std::shared_ptr<DialogService> service = std::make_shared<QtDialogs>();
    return service;
}
} // namespace

DialogService& Dialogs() {
    return *Current();
}

std::shared_ptr<DialogService> SetDialogService(std::shared_ptr<DialogService> service) {
    auto previous = Current();
    Current() = std::move(service);
    return previous;
}

void ShowMessage(const std::string& text) {
    Dialogs().ShowMessageBox({text, ApplicationTitle(), MessageButtons::OK, MessageIcon::None});
}

ModalResult MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                       MessageIcon icon) {
    return Dialogs().ShowMessageBox({text, caption, buttons, icon});
}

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
