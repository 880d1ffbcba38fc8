/*
 * Builds the usage and parser group for Qt's own command-line options. Each option's taker appends
 * what it reads to QtArguments::passedOn, in the order given, and the entry later hands that list
 * to Qt as its toolkit arguments. -platform and -display also record their value, which the entry
 * copies into the environment. Every taker captures `into` by reference, so the QtArguments must
 * outlive the parse.
 */
#include "QtOptions.h"

namespace vantrel::app {
namespace {

using cli::Option;
using cli::ValueForm;

// Passes an option with its value on as Qt reads it.
cli::Taker passOn(QtArguments& into, std::string_view name, ValueForm form,
                  std::optional<std::string>* last = nullptr) {
    // A Joined option becomes one argument: -qmljsdebugger with port:1234 is passed on as
    // "-qmljsdebugger=port:1234". Separate and Either are both passed on as two arguments,
    // "-style" then "Fusion".
    return [&into, name, form, last](std::string_view value) -> Result<void> {
        if (form == ValueForm::Joined) {
            into.passedOn.push_back(std::string{name} + "=" + std::string{value});
        } else {
            into.passedOn.emplace_back(name);
            into.passedOn.emplace_back(value);
        }
        // This is overwritten on each repetition, so a repeated -platform or -display leaves only
        // the value given last.
        if (last) *last = std::string{value};
        return {};
    };
}

// A flag carries no value, so the taker ignores whatever view it is handed and passes on only the
// name.
cli::Taker flag(QtArguments& into, std::string_view name) {
    return [&into, name](std::string_view) -> Result<void> {
        into.passedOn.emplace_back(name);
        return {};
    };
}

// The default form is Separate, where the value is the next argument. `last` is set only for the
// options whose value the entry needs.
Option valued(QtArguments& into, std::string_view name, std::string_view value, std::string help, std::string accepts,
              ValueForm form = ValueForm::Separate, std::optional<std::string>* last = nullptr) {
    return {name, value, std::move(help), std::move(accepts), passOn(into, name, form, last), form};
}

}  // namespace

// The option names are string literals, so the string_view each taker captures stays valid after
// this returns.
cli::OptionGroup QtOptions(QtArguments& into) {
    cli::OptionGroup group;
    group.heading = "Qt's options, passed on to Qt:";
    group.synopsis = "[QT-OPTION]...";
    group.named = "Qt's options";
    group.options = {
        valued(into, "-platform", "NAME[:OPTIONS]",
               "the window system plugin, such as xcb, wayland or offscreen (as QT_QPA_PLATFORM)",
               "the name of a Qt platform plugin, as the next argument", ValueForm::Separate, &into.platform),
        valued(into, "-platformpluginpath", "FOLDER", "a further folder to look for platform plugins in",
               "a folder, as the next argument"),
        valued(into, "-platformtheme", "THEME", "the platform theme (as QT_QPA_PLATFORMTHEME)",
               "the name of a platform theme, as the next argument"),
        valued(into, "-plugin", "PLUGIN", "load a further input plugin; may be given more than once",
               "the name of a Qt generic plugin, as the next argument"),
        valued(into, "-display", "HOST:SCREEN", "the X server to open the window on (as DISPLAY)",
               "an X display, as the next argument", ValueForm::Separate, &into.display),
        valued(into, "-geometry", "GEOMETRY", "the same as -qwindowgeometry, on X11",
               "WIDTHxHEIGHT+X+Y or a part of it, as the next argument"),
        valued(into, "-qwindowgeometry", "GEOMETRY", "the window's size and place, WIDTHxHEIGHT+X+Y",
               "WIDTHxHEIGHT+X+Y or a part of it, as the next argument"),
        valued(into, "-qwindowicon", "FILE", "the window's icon, from a picture file",
               "a picture file, as the next argument"),
        valued(into, "-qwindowtitle", "TITLE", "the window's title", "a title, as the next argument"),
        {"-reverse", {}, "lay the window out from right to left", {}, flag(into, "-reverse")},
        valued(into, "-session", "SESSION", "restore the state of an earlier session (session management)",
               "a session id, as the next argument"),
        valued(into, "-style", "STYLE", "the widget style, such as Fusion", "a widget style", ValueForm::Either),
        valued(into, "-stylesheet", "FILE", "a Qt style sheet to apply to the controls", "a style sheet file",
               ValueForm::Either),
        {"-widgetcount",
         {},
         "say at the end how many widgets were left and at most alive",
         {},
         flag(into, "-widgetcount")},
        valued(into, "-qmljsdebugger", "SETTINGS", "settings for Qt's QML debugger: port:PORT[,block]",
               "port:PORT[,block] after \"=\"", ValueForm::Joined),
    };
    // The returned options hold takers that refer to `into`, so parse with them only while it
    // lives.
    return group;
}

}  // namespace vantrel::app
