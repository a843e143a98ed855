#include "toolkit/application.h"
#include "toolkit/dialogs.h"
#include "toolkit/forms.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

TApplication* Application = nullptr;

struct TApplication::Impl {
    std::unique_ptr<QApplication> ownApp;
    std::unique_ptr<QTranslator> qtTranslator;
};

namespace {
// Qt's own Russian texts (Debian package qt6-translations-l10n), whatever the system locale:
// the interface is Russian, the standard dialogs and buttons Qt draws included.
std::unique_ptr<QTranslator> InstallQtTranslations() {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        qWarning("Qt's Russian translations (qtbase_ru.qm) are not installed; Qt's own dialogs "
                 "stay in English");
        return nullptr;
    }
    return translator;
}
} // namespace

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
    if (!QApplication::instance())
        impl_->ownApp = std::make_unique<QApplication>(argc, argv);
    impl_->qtTranslator = InstallQtTranslations();
    // The layouts are measured in "MS Sans Serif" 8 pt, which Liberation Sans at 11 pixels matches.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication() {
    ReleaseForms();
    if (impl_->qtTranslator)
        QCoreApplication::removeTranslator(impl_->qtTranslator.get());
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {}

bool TApplication::QtTranslationsLoaded() const {
    return impl_->qtTranslator != nullptr;
}

void TApplication::SetIcon(const std::string& resource) {
    QApplication::setWindowIcon(QIcon(QString::fromStdString(":/" + resource)));
}

void TApplication::AdoptForm(TForm* form, std::function<void()> clearGlobal) {
    forms_.push_back({std::unique_ptr<TForm>(form), std::move(clearGlobal)});
    if (!mainForm_)
        mainForm_ = form;
    form->DoCreate();
    if (form->LayoutVisible())
        form->Show();
}

void TApplication::Own(TForm* form) {
    forms_.push_back({std::unique_ptr<TForm>(form), {}});
    form->DoCreate();
}

void TApplication::ReleaseForms() {
    mainForm_ = nullptr;
    while (!forms_.empty()) {
        OwnedForm last = std::move(forms_.back());
        forms_.pop_back();
        if (last.clearGlobal)
            last.clearGlobal();
        last.form.reset();
    }
}

void TApplication::Run() {
    if (mainForm_ && !mainForm_->Visible())
        mainForm_->Show();
    QApplication::exec();
}

void TApplication::Terminate() {
    QApplication::quit();
}

void TApplication::ProcessMessages() {
    QApplication::processEvents();
}

void TApplication::HandleException(const std::exception& e) {
    MessageBox(e.what(), Title, MessageButtons::OK, MessageIcon::Error);
}

void TApplication::SetBusyCursor(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

const std::string& ApplicationTitle() {
    static const std::string empty;
    return Application ? Application->Title : empty;
}

void RunGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        if (Application)
            Application->HandleException(e);
        else
            ShowMessage(e.what());
    }
}
