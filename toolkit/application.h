#pragma once
// The application object: title, forms created in order, the message loop, and the one place
// where an error that escaped a user event is shown.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;

class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();

    void Initialize();
    // Whether Qt's own Russian texts (qtbase_ru.qm) were found and installed at construction.
    bool QtTranslationsLoaded() const;
    std::string Title; // Windows-1251
    // The program's own icon, a picture carried with the program (e.g. "icons/database.svg").
    void SetIcon(const std::string& resource);

    // Creates a form, stores it in `ref` before its creation handler runs (the handler's
    // routines reach the window through it), runs the handler, then shows the form when its
    // layout marks it visible. The first form created this way is the main form. The
    // application owns the form and sets `ref` back to null when it frees it.
    template <class T> void CreateForm(T*& ref) {
        T* form = new T();
        ref = form;
        AdoptForm(form, [&ref, form] {
            if (ref == form)
                ref = nullptr;
        });
    }
    TForm* MainForm() const { return mainForm_; }
    void Run();
    void Terminate();
    // Lets pending window events (painting, deferred list changes) run.
    void ProcessMessages();

    // The default exception handler: shows the error's text with the application's title.
    void HandleException(const std::exception& e);
    // Busy cursor on or off.
    void SetBusyCursor(bool busy);
    bool BusyCursor() const { return busy_; }

    // Owns a form created outside CreateForm (the splash: never the main form) and runs its
    // creation handler; destroyed with the others.
    void Own(TForm* form);
    // Destroys every form, the last created first, each global cleared before its form goes
    // (tests start each case with none).
    void ReleaseForms();

private:
    void AdoptForm(TForm* form, std::function<void()> clearGlobal);
    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> clearGlobal;
    };
    TForm* mainForm_ = nullptr;
    std::vector<OwnedForm> forms_;
    bool busy_ = false;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

extern TApplication* Application;

// Title used by message boxes; empty when no application object exists (tests).
const std::string& ApplicationTitle();

// Runs fn; any exception is handed to the application's default handler. Used wherever control
// enters the program from the window system (user input, timers, painting).
void RunGuarded(const std::function<void()>& fn);
