// A small form of our own for the platform tests: a label, a button whose
// click runs whatever the test hands it, and two sliders that count their
// change reports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

namespace vantrel::testing {

class TTestForm : public platform::TForm {
public:
    explicit TTestForm(platform::TComponent* owner) : TForm(owner) {}
    std::string ClassName() const override { return "TTestForm"; }

    platform::TLabel* Label = nullptr;
    platform::TButton* ButtonDraw = nullptr;
    platform::TTrackBar* TrackBar = nullptr;
    platform::TTrackBar* TrackBarClamped = nullptr;

    // What a click on ButtonDraw does.
    std::function<void()> OnDraw;
    int ShowRuns = 0;
    int DrawRuns = 0;
    std::vector<int> Reports;  // TrackBar's position at each change report
    int ClampedReports = 0;

protected:
    void BindField(const std::string& name, platform::TComponent& component) override;
    platform::TNotifyEvent FindMethod(const std::string& name) override;
};

extern TTestForm* TestForm;

// The stored layout of TTestForm.
extern const char* const TestFormLayout;

// Routes stored layouts: TTestForm gets TestFormLayout, every other class its
// compiled-in resource, as the program's default does.
void UseTestLayouts();

// Initialise the application, create TestForm and show it, as the entry does.
void StartTestForm();
void StopTestForm();

}  // namespace vantrel::testing
