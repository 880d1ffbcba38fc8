// forms/: the application and its windows. The application object owns the
// Qt application and the forms, runs the message loop, handles pending
// messages on demand and shows the errors that handlers raise, which reach it
// up the owner chain; a form (Form.h) is built from its stored layout
// (LayoutReader.h, and the layout loader) and shows one persistent surface
// (FormWindow.h). The room is the platform's top: it stands on controls/,
// canvas/, glyphs/, components/ and system/, and nothing of the platform
// stands on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/components/Component.h"
#include "platform/system/Font.h"
#include "Form.h"

class QApplication;

namespace vantrel::platform {

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the toolkit with the program's name and ToolkitArguments.
    // Where no window system can be opened, the program ends there with
    // status 1 after OnNoWindowSystem has said why; where the process cannot
    // have what starting takes, after OnMissingResource has.
    void Initialize(const char* programName);
    // Qt's own options from the command line, such as "-platform" "offscreen",
    // passed on to Qt as they stand: the entry has sorted them from the rest.
    // Set before Initialize.
    std::vector<std::string> ToolkitArguments;
    // The menu entry that stands for the program, its file name without
    // ".desktop": the desktop takes the window's name and icon from it.
    // Set before Initialize.
    std::string DesktopFileName;
    // Says, on one line of standard error, why no window can be opened; by
    // default the program's title and the reason.
    std::function<void(const std::string& reason)> OnNoWindowSystem;
    // Says, on one line of standard error, what the windows need that the
    // process cannot have and the system's reason ("cannot start the
    // toolkit: Too many open files", "cannot load the font "Liberation
    // Sans": ..."); by default the program's title and that line.
    std::function<void(const std::string& line)> OnMissingResource;

    template <class F>
    void CreateForm(F*& reference) {
        reference = nullptr;
        auto form = std::make_unique<F>(this);
        form->LoadStoredLayout();
        HoldFaces(*form);
        reference = form.get();
        Adopt(std::move(form));
    }

    // Shows the main form, then loops over messages until it is closed.
    void Run();
    void ShowMainForm();
    int Loop();
    // Handles every message already waiting, so handlers can run nested here.
    void ProcessMessages();
    // The error box: error icon, OK, the message with its full stop.
    void ShowException(const std::exception& error);
    // What a handler's exception leads to, once it has come up the owner
    // chain: OnException where one is set (a program without a screen reports
    // elsewhere), the error box otherwise.
    bool HandleException(const std::exception& error) override;
    std::function<void(const std::exception&)> OnException;

    std::string Title() const;
    TForm* MainForm() const { return mainForm_; }
    // Destroys the forms and the toolkit, and puts the process-wide settings
    // back as a process starts (the layout source, the decimal symbol), so
    // that a later start begins afresh; the entry calls it before it returns.
    void Shutdown();

private:
    void Adopt(std::unique_ptr<TForm> form);
    // Loads the faces of the form's fonts before anything is drawn or
    // written; where one cannot be had, the program ends with status 1
    // after OnMissingResource has said why.
    void HoldFaces(const TForm& form);
    [[noreturn]] void EndForMissing(const std::string& line);
    void DestroyFormsAndToolkit();

    std::unique_ptr<QApplication> qt_;
    HeldFaces faces_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    std::string programName_;
};

extern TApplication* Application;

// The application's default title from its executable path: folder dropped,
// cut at the first full stop, every letter after the first in lower case by
// Unicode rules. The path is UTF-8.
std::string TitleFromExecutable(const std::string& path);

}  // namespace vantrel::platform
