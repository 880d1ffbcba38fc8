// The main window of Vantrel: its controls, built from the stored layout
// Unit1.layout, and the handlers the layout connects to them.
#pragma once

#include "platform/controls/Controls.h"
#include "render/PlotState.h"
#include "WindowCommands.h"

// A plot form: the window owns the state its plots keep (PlotState.h).
class TForm1 : public vantrel::render::TPlotForm {
public:
    vantrel::platform::TButton* ButtonPlotBeachAngles = nullptr;
    vantrel::platform::TTrackBar* TrackBarWaveHeight = nullptr;
    vantrel::platform::TLabel* LabelWaveHeight = nullptr;
    vantrel::platform::TEdit* EditBoxWaveHeight = nullptr;
    vantrel::platform::TEdit* EditBoxMaxAmp = nullptr;
    vantrel::platform::TLabel* LabelMaxAmp = nullptr;
    vantrel::platform::TTrackBar* TrackBarWindDirection = nullptr;
    vantrel::platform::TEdit* EditBoxWindDirectionRadians = nullptr;
    vantrel::platform::TEdit* EditBoxWindDirectionDegrees = nullptr;
    vantrel::platform::TLabel* LabelDegrees = nullptr;
    vantrel::platform::TLabel* LabelRadians = nullptr;
    vantrel::platform::TLabel* LabelWindDirection = nullptr;
    vantrel::platform::TButton* ButtonClear = nullptr;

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
