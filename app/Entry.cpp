#include "Entry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "cli/Answer.h"
#include "platform/forms/Application.h"
#include "TeardownLimit.h"
#include "cli/CoastOption.h"
#include "cli/CommandLine.h"
#include "coast/CoastFile.h"
#include "QtOptions.h"
#include "files/RuntimeFolder.h"
#include "model/ShoreModel.h"
#include "Unit1.h"
#include "cli/Usage.h"
#include "cli/Version.h"
#include "cli/WindHelp.h"

namespace {

constexpr std::string_view Program = "vantrel";
// Far beyond what the toolkit's teardown takes, sanitized builds included.
constexpr std::chrono::seconds TeardownTime{5};

vantrel::cli::CommandLine commandLine(vantrel::app::QtArguments& qt, std::optional<std::string>& coast) {
    vantrel::cli::CommandLine line;
    line.program = Program;
    line.about =
        "Opens the Vantrel window, which shows how waves raised by a wind reach a stretch of coast. Two sliders "
        "set the wave height at sea (1 to 30) and the wind direction (0 to 360); \"Beach and Angles\" draws the "
        "beach with the direction of every segment, and \"Clear\" wipes every drawing.\n\n" +
        std::string{vantrel::cli::WindDirectionMeaning};
    line.groups.push_back({"Options:", {vantrel::cli::CoastOption(coast)}});
    line.groups.push_back(vantrel::app::QtOptions(qt));
    line.notes =
        "Exit status: 0 once the window is closed, also after an error shown in its error box; 1 when no window "
        "can be opened, which one line on standard error explains (vantrel-replay draws the window's pictures "
        "without a screen); 2 bad arguments.";
    return line;
}

}  // namespace

int VantrelMain(int argc, char** argv) {
    vantrel::app::QtArguments qt;
    std::optional<std::string> coast;
    const vantrel::Result<vantrel::cli::Request> parsed = vantrel::cli::Parse(commandLine(qt, coast), argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\n", std::string{Program}.c_str(), parsed.error().c_str());
        return 2;
    }
    if (*parsed == vantrel::cli::Request::Help) {
        vantrel::app::QtArguments ignored;
        std::optional<std::string> none;
        return vantrel::cli::PrintAnswer(Program, vantrel::cli::Usage(commandLine(ignored, none)));
    }
    if (*parsed == vantrel::cli::Request::Version)
        return vantrel::cli::PrintAnswer(Program, vantrel::cli::VersionLine(Program) + "\n");
    // Read whole before Qt starts: a file that is no coast opens no window.
    if (coast) {
        vantrel::coast::CoastFileResult read = vantrel::coast::ReadCoastFile(*coast);
        if (!read) {
            std::fprintf(stderr, "%s: %s\n", std::string{Program}.c_str(), read.error().c_str());
            return 2;
        }
        vantrel::SetGivenCoast(std::move(*read));
    }
    // Qt takes these from the command line over the environment; set there
    // too, they are what a window that cannot be opened is explained by.
    if (qt.platform) setenv("QT_QPA_PLATFORM", qt.platform->c_str(), 1);
    if (qt.display) setenv("DISPLAY", qt.display->c_str(), 1);
    return RunVantrel(argc > 0 ? argv[0] : "vantrel", std::move(qt.passedOn));
}

int RunVantrel(const char* programName, std::vector<std::string> toolkitArguments) {
    using vantrel::platform::Application;
    Application->OnNoWindowSystem = [](const std::string& reason) {
        std::fprintf(stderr,
                     "vantrel: cannot open a window: %s; vantrel-replay draws the window's pictures without a screen "
                     "(vantrel-replay --help)\n",
                     reason.c_str());
    };
    // Qt is given a runtime folder, so it never picks one itself with a warning;
    // where none can be had, Qt's own fallback says why.
    const vantrel::files::RuntimeFolder runtime(vantrel::files::RuntimeFolder::Kind::Kept);
    try {
        Application->DesktopFileName = VANTREL_APP_ID;
        Application->ToolkitArguments = std::move(toolkitArguments);
        Application->Initialize(programName);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
    const vantrel::app::TeardownLimit limit(TeardownTime, 0);
    Application->Shutdown();
    return 0;
}
