#include "Entry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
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
#include "platform/system/ScaleBound.h"
#include "MemoryEnd.h"
#include "files/OutOfMemory.h"
#include "files/StopSignals.h"
#include "Unit1.h"
#include "cli/Usage.h"
#include "cli/Version.h"
#include "cli/WindHelp.h"

namespace {

constexpr std::string_view Program = "vantrel";
// Far beyond what the toolkit's teardown takes, sanitized builds included.
constexpr std::chrono::seconds TeardownTime{5};

vantrel::cli::CommandLine commandLine(vantrel::app::QtArguments& qt, std::optional<std::string>& coast,
                                      std::optional<std::size_t>& feature, std::optional<std::size_t>& simplify) {
    vantrel::cli::CommandLine line;
    line.program = Program;
    line.about =
        "Opens the Vantrel window, which shows how waves raised by a wind reach a stretch of coast. Two sliders "
        "set the wave height at sea (1 to 30) and the wind direction (0 to 360); \"Beach and Angles\" draws the "
        "beach with the direction of every segment, and \"Clear\" wipes every drawing.\n\n" +
        std::string{vantrel::cli::WindDirectionMeaning};
    line.groups.push_back({"Options:",
                           {vantrel::cli::CoastOption(coast), vantrel::cli::FeatureOption(feature),
                            vantrel::cli::SimplifyOption(simplify)}});
    line.groups.push_back(vantrel::app::QtOptions(qt));
    line.notes =
        "Exit status: 0 once the window is closed, also after an error shown in its error box; 1 when no window "
        "can be opened, which one line on standard error explains (vantrel-replay draws the window's pictures "
        "without a screen), or when memory runs out; 2 bad arguments or a forced scale factor or font DPI beyond "
        "what the address space can hold.";
    return line;
}

}  // namespace

int VantrelMain(int argc, char** argv) {
    vantrel::files::ExitWhenMemoryRunsOut("vantrel");
    vantrel::app::QtArguments qt;
    std::optional<std::string> coast;
    std::optional<std::size_t> feature, simplify;
    const vantrel::Result<vantrel::cli::Request> parsed =
        vantrel::cli::Parse(commandLine(qt, coast, feature, simplify), argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\n", std::string{Program}.c_str(), parsed.error().c_str());
        return 2;
    }
    if (*parsed == vantrel::cli::Request::Help) {
        vantrel::app::QtArguments ignored;
        std::optional<std::string> none;
        std::optional<std::size_t> noFeature, noSimplify;
        return vantrel::cli::PrintAnswer(Program,
                                         vantrel::cli::Usage(commandLine(ignored, none, noFeature, noSimplify)));
    }
    if (*parsed == vantrel::cli::Request::Version)
        return vantrel::cli::PrintAnswer(Program, vantrel::cli::VersionLine(Program) + "\n");
    // Read whole before Qt starts: a file that is no coast opens no window.
    const vantrel::files::MemoryUse use("the coast");
    if (const vantrel::Result<void> paired = vantrel::cli::CheckCoastGiven(coast, feature, simplify); !paired) {
        std::fprintf(stderr, "%s: %s\n", std::string{Program}.c_str(), paired.error().c_str());
        return 2;
    }
    if (coast) {
        vantrel::coast::CoastFileResult read = vantrel::coast::ReadCoastFile(*coast, feature, simplify);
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
    // Before Qt starts a thread: a logout or a kill mid-save leaves no hidden file beside the picture.
    vantrel::files::StopSignals::Watch();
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
    Application->OnMissingResource = [](const std::string& line) {
        std::fprintf(stderr, "%s: %s\n", std::string{Program}.c_str(), line.c_str());
    };
    // Qt is given a runtime folder, so it never picks one itself with a warning;
    // where none can be had, Qt's own fallback says why.
    const vantrel::files::RuntimeFolder runtime(vantrel::files::RuntimeFolder::Kind::Kept);
    int status = 0;
    // An error box needs memory too: out of it, the window ends with the one line.
    Application->OnException = [](const std::exception& error) {
        if (const auto* memory = dynamic_cast<const std::bad_alloc*>(&error)) vantrel::app::EndOutOfMemory(*memory);
        Application->ShowException(error);
    };
    try {
        Application->DesktopFileName = VANTREL_APP_ID;
        Application->ToolkitArguments = std::move(toolkitArguments);
        Application->Initialize(programName);
        Application->CreateForm(Form1);
        // Qt would go on to draw a window too large for the address space: a crash, or minutes of work.
        if (const std::string beyond = vantrel::platform::ForcedScaleBeyondBound(Form1->Width, Form1->Height);
            !beyond.empty()) {
            std::fprintf(stderr, "%s: %s\n", std::string{Program}.c_str(), beyond.c_str());
            status = 2;
        } else {
            Application->Run();
        }
    } catch (const std::bad_alloc& error) {
        vantrel::app::EndOutOfMemory(error);
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
    const vantrel::app::TeardownLimit limit(TeardownTime, 0);
    Application->Shutdown();
    return status;
}
