/*
 * Opens and closes the main window through the platform Application as the entry does, replays
 * scripted user actions, and reads the window's surface and the screen. CloseWindow clears Form1,
 * ShoreModel and the fault hooks, so the OpenWindow after it starts like a fresh run.
 */
#include "MainWindow.h"

#include <QStringList>
#include <QWidget>
#include <optional>
#include <stdexcept>

#include "platform/forms/Application.h"
#include "platform/testing/FaultHooks.h"
#include "Pixels.h"
#include "Screen.h"
#include "model/ShoreModel.h"
#include "app/Unit1.h"
#include "app/UserAction.h"

namespace vantrel::testing {

using platform::Application;

void OpenWindow(const char* locale) {
    // Set before Initialize, so the locale is already in the environment when the application is
    // set up.
    qputenv("LC_ALL", locale);
    Application->Initialize("vantrel");
    Application->CreateForm(Form1);
    Application->ShowMainForm();
}

void CloseWindow() {
    Application->Shutdown();
    platform::ResetFaultHooks();
    Form1 = nullptr;
    ShoreModel = {};
}

void ReopenWindow() {
    CloseWindow();
    OpenWindow();
}

void Drive(const QString& script) {
    // Each word is parsed, checked and performed in turn, so a bad word throws with every action
    // before it already done.
    for (const QString& word : script.split(' ', Qt::SkipEmptyParts)) {
        const Result<app::UserAction> action = app::ParseUserAction(word.toStdString());
        if (!action) throw std::invalid_argument(action.error());
        if (const Result<void> checked = app::CheckUserAction(*action); !checked)
            throw std::invalid_argument(checked.error());
        app::Perform(*action);
    }
}

// copy() gives an image of its own, so drawing after this call leaves the returned picture
// unchanged.
QImage Surface() { return Form1->SurfaceImage().copy(); }

// Reads the live surface directly, with no copy.
platform::TColor PixelAt(int x, int y) { return PixelAt(Form1->SurfaceImage(), x, y); }

QImage OnScreen() { return OnScreen(*Form1->Window()); }

int ScreenDifferences() { return DifferencesOutsideControls(*Form1, OnScreen(), Form1->SurfaceImage()); }

}  // namespace vantrel::testing
