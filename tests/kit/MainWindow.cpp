#include "MainWindow.h"

#include <QStringList>
#include <QWidget>
#include <stdexcept>

#include "Application.h"
#include "Canvas.h"
#include "Pixels.h"
#include "Screen.h"
#include "ShoreModel.h"
#include "Unit1.h"

namespace vantrel::testing {

using platform::Application;

void OpenWindow(const char* locale) {
    qputenv("LC_ALL", locale);
    Application->Initialize("vantrel");
    Application->CreateForm(Form1);
    Application->ShowMainForm();
}

void CloseWindow() {
    platform::FailSurfaceAfter(-1);
    platform::FailSurfaceGrowthAfter(-1);
    Application->Shutdown();
    Form1 = nullptr;
    ShoreModel = {};
    platform::TForm::SetLayoutSource(&platform::CompiledInLayout);
}

void ReopenWindow() {
    CloseWindow();
    OpenWindow();
}

void Drive(const QString& script) {
    for (const QString& word : script.split(' ', Qt::SkipEmptyParts)) {
        bool ok = true;
        if (word == "beach") Form1->ButtonPlotBeachAngles->Click();
        else if (word == "clear") Form1->ButtonClear->Click();
        else if (word.startsWith("wave=")) Form1->TrackBarWaveHeight->DragTo(word.mid(5).toInt(&ok));
        else if (word.startsWith("wind=")) Form1->TrackBarWindDirection->DragTo(word.mid(5).toInt(&ok));
        else ok = false;
        if (!ok) throw std::invalid_argument("unknown action " + word.toStdString());
    }
}

QImage Surface() { return Form1->SurfaceImage().copy(); }

platform::TColor PixelAt(int x, int y) { return PixelAt(Form1->SurfaceImage(), x, y); }

QImage OnScreen() { return OnScreen(*Form1->Window()); }

int ScreenDifferences() { return DifferencesOutsideControls(*Form1, OnScreen(), Form1->SurfaceImage()); }

}  // namespace vantrel::testing
