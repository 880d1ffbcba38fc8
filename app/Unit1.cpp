/*
 * Implements the main window. The layout loader binds each named control to its published field
 * through BindField and resolves handler names through FindMethod. Loaded then refuses any plot
 * control still null and starts the plot state. Handlers forward to the render layer, and the
 * slider handlers also enable Copy Table.
 */
#include "Unit1.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "render/BeachPlot.h"
#include "platform/components/Exception.h"
#include "model/ShoreModel.h"
#include "render/WaveHeightPlot.h"
#include "render/WindIndicator.h"

using namespace vantrel;
using platform::TComponent;
using platform::TObject;

// Null until the form is created; UserAction reaches the window through this pointer directly.
TForm1* Form1 = nullptr;

void TForm1::FormShow(TObject*) { InitialiseCoastline(); }

void TForm1::ButtonPlotBeachAnglesClick(TObject*) { render::PlotBeachAndAngles(); }

void TForm1::TrackBarWaveHeightChange(TObject*) {
    EnableCopyTable();
    render::WaveHeightChanged();
}

void TForm1::TrackBarWindDirectionChange(TObject*) {
    EnableCopyTable();
    render::WindDirectionChanged();
}

void TForm1::ButtonClearClick(TObject*) {
    // Repaint wipes the surface first, and then the record of drawn items is emptied so tooltips
    // no longer find them.
    Repaint();
    Plot()->Drawn.Clear();
}

void TForm1::EnableCopyTable() { app::EnableCopyTable(*this, commandIds_); }

namespace {

// The published fields, by the names the layout gives their controls.
template <class Control>
std::function<void(TForm1&, TComponent&)> field(Control* TForm1::*member) {
    // dynamic_cast checks the control's runtime class against the field's type, so a layout naming
    // a field with a wrong class is refused rather than bound.
    return [member](TForm1& form, TComponent& component) {
        auto* control = dynamic_cast<Control*>(&component);
        if (!control) throw platform::Exception("field '" + component.Name + "' has another class");
        form.*member = control;
    };
}

using Method = void (TForm1::*)(TObject*);

}  // namespace

void TForm1::BindField(const std::string& name, TComponent& component) {
    // The table is built once from the same control list that declares the fields, so each field
    // has exactly one entry, found by linear search.
    static const std::pair<const char*, std::function<void(TForm1&, TComponent&)>> fields[] = {
#define VANTREL_BINDING(Class, Name, reach) {#Name, field(&TForm1::Name)},
        VANTREL_WINDOW_CONTROLS(VANTREL_BINDING)
#undef VANTREL_BINDING
    };
    for (const auto& [fieldName, bind] : fields)
        if (name == fieldName) return bind(*this, component);
    // An unknown name throws, so a layout out of step with the class fails while loading.
    throw platform::Exception("TForm1 has no field '" + name + "'");
}

platform::TNotifyEvent TForm1::FindMethod(const std::string& name) {
    static const std::array<std::pair<const char*, Method>, 5> methods{{
        {"ButtonPlotBeachAnglesClick", &TForm1::ButtonPlotBeachAnglesClick},
        {"FormShow", &TForm1::FormShow},
        {"TrackBarWaveHeightChange", &TForm1::TrackBarWaveHeightChange},
        {"TrackBarWindDirectionChange", &TForm1::TrackBarWindDirectionChange},
        {"ButtonClearClick", &TForm1::ButtonClearClick},
    }};
    // The returned handler is bound to this form. An empty TNotifyEvent tells the caller the name
    // matched none of the five.
    for (const auto& [methodName, method] : methods)
        if (name == methodName) return [this, method](TObject* sender) { (this->*method)(sender); };
    return {};
}

// The plots reach the window's surface and controls through these; a layout
// that leaves one out cannot be drawn on.
void TForm1::Loaded() {
    // Only controls that VANTREL_IF_PLOTS selects for the plots join this list; the other fields
    // are not checked here.
    const std::pair<const char*, const void*> needed[] = {
#define VANTREL_NEEDED(Class, Name, reach) VANTREL_IF_PLOTS(reach, {#Name, Name}, )
        VANTREL_WINDOW_CONTROLS(VANTREL_NEEDED)
#undef VANTREL_NEEDED
    };
    for (const auto& [name, control] : needed)
        if (!control) throw platform::Exception("the layout of TForm1 has no " + std::string(name));
#define VANTREL_PLOT_ARGUMENT(Class, Name, reach) VANTREL_IF_PLOTS(reach, *Name, )
    // The plot state receives the canvas and then each plot control in list order, dereferenced
    // only after the null check above.
    StartPlot({*Canvas, VANTREL_WINDOW_CONTROLS(VANTREL_PLOT_ARGUMENT)});
#undef VANTREL_PLOT_ARGUMENT
    // What lies under the pointer is told in a tooltip, drawn by no one on the surface.
    OnToolTip = [this](vantrel::Point at) {
        // Hit-tests the recorded drawings at the pointer; an empty string means no tooltip.
        const auto pointed = Plot()->Drawn.At(at);
        return pointed ? render::PointedAtText(*pointed) : std::string();
    };
    // Commands are added last, after the plot has started, and Copy Table starts disabled.
    commandIds_ = app::AddWindowCommands(*this);
}
