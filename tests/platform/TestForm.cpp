/*
 * Builds the platform tests' form from a stored text layout rather than a compiled-in one:
 * UseTestLayouts routes the class name TTestForm to TestFormLayout, and the layout's component and
 * handler names reach the form through BindField and FindMethod. The connected handlers only count
 * or record what happens, on the form's public fields, for tests to read. StartTestForm must run
 * before a test touches TestForm, and StopTestForm after it.
 */
#include "TestForm.h"

#include "platform/forms/Application.h"
#include "platform/components/Exception.h"
#include "platform/testing/FaultHooks.h"

namespace vantrel::testing {

using platform::TComponent;
using platform::TNotifyEvent;

TTestForm* TestForm = nullptr;

// The clamped slider names its handler first: events are connected after all
// other properties, so the clamp from 0 to 1 reports to nobody.
const char* const TestFormLayout = R"(# The platform tests' form.
TTestForm TestForm
  Left = 100
  Top = 50
  Width = 416
  Height = 338
  Caption = "Platform test"
  Color = clSilver
  Font.Height = -11
  Font.Name = "MS Sans Serif"
  OnShow = FormShow

TLabel Label
  Left = 8
  Top = 150
  Width = 40
  Height = 13
  Caption = "Label"

TButton ButtonDraw
  Left = 300
  Top = 8
  Width = 80
  Height = 25
  Caption = "Draw"
  TabOrder = 0
  OnClick = ButtonDrawClick

TTrackBar TrackBar
  Left = 8
  Top = 200
  Width = 200
  Height = 33
  Max = 20
  Position = 10
  Frequency = 5
  TabOrder = 1
  OnChange = TrackBarChange

TTrackBar TrackBarClamped
  OnChange = TrackBarClampedChange
  Left = 8
  Top = 250
  Width = 200
  Height = 33
  Max = 30
  Min = 1
  TabOrder = 2
)";

void TTestForm::BindField(const std::string& name, TComponent& component) {
    // An unknown name throws, so a layout entry with no matching field fails loudly; dynamic_cast
    // gives null if the component is of another class.
    if (name == "Label") Label = dynamic_cast<platform::TLabel*>(&component);
    else if (name == "ButtonDraw") ButtonDraw = dynamic_cast<platform::TButton*>(&component);
    else if (name == "TrackBar") TrackBar = dynamic_cast<platform::TTrackBar*>(&component);
    else if (name == "TrackBarClamped") TrackBarClamped = dynamic_cast<platform::TTrackBar*>(&component);
    else throw platform::Exception("TTestForm has no field '" + name + "'");
}

TNotifyEvent TTestForm::FindMethod(const std::string& name) {
    if (name == "FormShow") return [this](platform::TObject*) { ++ShowRuns; };
    if (name == "ButtonDrawClick")
        return [this](platform::TObject*) {
            ++DrawRuns;
            if (OnDraw) OnDraw();
        };
    // The position is read when the report runs, so each entry is the value at that report.
    if (name == "TrackBarChange") return [this](platform::TObject*) { Reports.push_back(TrackBar->Position()); };
    if (name == "TrackBarClampedChange") return [this](platform::TObject*) { ++ClampedReports; };
    // An unknown name gives an empty event, so nothing is connected.
    return {};
}

void UseTestLayouts() {
    platform::TForm::SetLayoutSource([](const std::string& className) -> std::string {
        return className == "TTestForm" ? TestFormLayout : platform::CompiledInLayout(className);
    });
}

void StartTestForm() {
    using platform::Application;
    // This must precede CreateForm, or the form would load the compiled-in layout.
    UseTestLayouts();
    Application->Initialize("vantrel");
    Application->CreateForm(TestForm);
    Application->ShowMainForm();
}

void StopTestForm() {
    platform::Application->Shutdown();
    platform::ResetFaultHooks();
    // Cleared after shutdown, so later code sees null rather than the old form.
    TestForm = nullptr;
}

}  // namespace vantrel::testing
