// The main window of Vantrel: its controls, built from the stored layout
// Unit1.layout, and the handlers the layout connects to them.
#pragma once

#include "platform/controls/Controls.h"
#include "render/PlotState.h"
#include "WindowCommands.h"
#include "render/WindowControls.h"

// A plot form: the window owns the state its plots keep (PlotState.h).
class TForm1 : public vantrel::render::TPlotForm {
public:
    // The published fields, one for each control in WindowControls.h, as
    // `TButton* ButtonClear = nullptr;`, bound when the layout makes it.
#define VANTREL_FIELD(Class, Name, reach) vantrel::platform::Class* Name = nullptr;
    VANTREL_WINDOW_CONTROLS(VANTREL_FIELD)
#undef VANTREL_FIELD

    void ButtonPlotBeachAnglesClick(vantrel::platform::TObject* Sender);
    void FormShow(vantrel::platform::TObject* Sender);
    void TrackBarWaveHeightChange(vantrel::platform::TObject* Sender);
    void TrackBarWindDirectionChange(vantrel::platform::TObject* Sender);
    void ButtonClearClick(vantrel::platform::TObject* Sender);

    explicit TForm1(vantrel::platform::TComponent* owner) : TPlotForm(owner) {}
    std::string ClassName() const override { return "TForm1"; }

protected:
    void BindField(const std::string& name, vantrel::platform::TComponent& component) override;
    vantrel::platform::TNotifyEvent FindMethod(const std::string& name) override;
    void Loaded() override;

private:
    // A slider has reported: there is an update to copy.
    void EnableCopyTable();

    vantrel::app::WindowCommands commandIds_;
};

extern TForm1* Form1;
