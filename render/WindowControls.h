// The controls of the main window, each declared once: its class, its name
// (the window's field and the stored layout's) and whether the plots reach
// it (Plots) or the window alone does (Window). The window's fields, the
// layout's binding, the check that the layout made every control the plots
// need, and the plots' own controls (PlotControls) all expand this list, so a
// control is added or renamed here alone.
#pragma once

// clang-format off
#define VANTREL_WINDOW_CONTROLS(X)                          \
    X(TButton,   ButtonPlotBeachAngles,       Window)       \
    X(TTrackBar, TrackBarWaveHeight,          Plots)        \
    X(TLabel,    LabelWaveHeight,             Window)       \
    X(TEdit,     EditBoxWaveHeight,           Plots)        \
    X(TEdit,     EditBoxMaxAmp,               Plots)        \
    X(TLabel,    LabelMaxAmp,                 Window)       \
    X(TTrackBar, TrackBarWindDirection,       Plots)        \
    X(TEdit,     EditBoxWindDirectionRadians, Plots)        \
    X(TEdit,     EditBoxWindDirectionDegrees, Plots)        \
    X(TLabel,    LabelDegrees,                Window)       \
    X(TLabel,    LabelRadians,                Window)       \
    X(TLabel,    LabelWindDirection,          Window)       \
    X(TButton,   ButtonClear,                 Window)
// clang-format on

// What follows `reach`, for a control the plots reach; nothing for the others.
#define VANTREL_IF_PLOTS(reach, ...) VANTREL_IF_PLOTS_##reach(__VA_ARGS__)
#define VANTREL_IF_PLOTS_Plots(...) __VA_ARGS__
#define VANTREL_IF_PLOTS_Window(...)
