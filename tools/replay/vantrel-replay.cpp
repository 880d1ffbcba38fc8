// vantrel-replay: the program's own window, run without a screen, driven by a
// script of user actions; writes the picture and a trace of every drawing.
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Application.h"
#include "CoastOption.h"
#include "CommandLine.h"
#include "ErrorLines.h"
#include "ScaleBound.h"
#include "Exception.h"
#include "GivenCoastFile.h"
#include "MemoryEnd.h"
#include "OutOfMemory.h"
#include "OutputFile.h"
#include "PictureFormat.h"
#include "Pictures.h"
#include "QuotedArgument.h"
#include "RuntimeFolder.h"
#include "TraceWriter.h"
#include "Usage.h"
#include "Version.h"
#include "Unit1.h"
#include "UserAction.h"
#include "Watcher.h"
#include "WaveResponse.h"
#include "WindHelp.h"

namespace {

using vantrel::files::OutputFile;
using vantrel::replay::ErrorLines;
using vantrel::text::QuotedArgument;

using vantrel::app::UserAction;

struct Options {
    std::optional<std::string> png, svg, trace, coast;
    std::vector<UserAction> actions;
};

void report(const std::string& message) { ErrorLines::Report(message); }

[[noreturn]] void fail(const std::string& message) {
    report(message);
    std::exit(2);
}

// The usage or the version line on standard output, then the end of the run.
[[noreturn]] void printAndLeave(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        report(std::string("cannot write to standard output: ") + std::strerror(errno));
        std::exit(1);
    }
    std::exit(0);
}

constexpr std::string_view Program = "vantrel-replay";
const std::string ExpectedActions = "expected " + std::string(vantrel::app::UserActionWords);

// The options that name what a run writes; a run without one would write nothing.
constexpr std::string_view PngOption = "--png", SvgOption = "--svg", TraceOption = "--trace";
const std::string OutputOptions =
    std::string(PngOption) + ", " + std::string(SvgOption) + " and " + std::string(TraceOption);

const std::string FileAccepts = "a file name that does not begin with - (write ./-name for one that does)";

// Takes a file name into `into`; what is wrong with it, empty when good.
vantrel::cli::Taker fileName(std::optional<std::string>& into) {
    return [&into](std::string_view name) -> std::string {
        if (name.empty()) return "not a file name: \"\"";
        // Most likely the name was forgotten: "--png --trace t" must not write a picture named --trace.
        if (name.starts_with('-')) return "begins with -: " + QuotedArgument(name);
        into = std::string(name);
        return {};
    };
}

// What a picture's file name may be: as any file's, and not named for
// another image format, so "--png beach.jpg" writes no PNG under a JPEG's name.
std::string pictureAccepts(std::string_view ending) {
    return FileAccepts + " and whose ending, if an image format's, is " + std::string(ending);
}

// Takes the name of a picture in `format` into `into`.
vantrel::cli::Taker pictureName(std::optional<std::string>& into, vantrel::platform::PictureFormat format) {
    return [take = fileName(into), format](std::string_view name) -> std::string {
        if (std::string fault = take(name); !fault.empty()) return fault;
        if (const std::string_view other = vantrel::platform::OtherFormatOfName(name, format); !other.empty())
            return "names a file of another format, " + std::string(other) + ": " + QuotedArgument(name);
        return {};
    };
}

// The replay's command line, storing into o.
vantrel::cli::CommandLine commandLine(Options& o) {
    const auto range = [](int min, int max) { return "(" + std::to_string(min) + ".." + std::to_string(max) + ")"; };
    vantrel::cli::CommandLine line;
    line.program = Program;
    line.about =
        "Runs the Vantrel window without a screen, performs the actions in the order given, as a user "
        "would, and writes the picture of the window and a trace of every drawing.";
    line.operands = {"ACTION...",
                     "Actions:",
                     {{"beach", "click \"Beach and Angles\""},
                      {"clear", "click \"Clear\""},
                      {"expose", "the window system asks for a full repaint"},
                      {"wave=N", "drag the wave-height slider to N " +
                                     range(vantrel::SeaWaveHeightMin, vantrel::SeaWaveHeightMax) + " and release it"},
                      {"wind=D", "drag the wind-direction slider to D " +
                                     range(vantrel::WindDirectionMin, vantrel::WindDirectionMax) +
                                     " and release it; D is a bearing, clockwise from straight up"}},
                     [&o](std::string_view word) -> std::string {
                         if (const std::optional<UserAction> action = vantrel::app::ParseUserAction(word)) {
                             o.actions.push_back(*action);
                             return {};
                         }
                         return "unknown action " + QuotedArgument(word) + ": " + ExpectedActions;
                     }};
    line.groups.push_back(
        {"Options:",
         {{PngOption, "FILE", "write the client area as the user sees it, controls included, as PNG",
           pictureAccepts(".png"), pictureName(o.png, vantrel::platform::PictureFormat::Png)},
          {SvgOption, "FILE", "write the client area's drawings and labels, without the controls, as SVG",
           pictureAccepts(".svg"), pictureName(o.svg, vantrel::platform::PictureFormat::Svg)},
          {TraceOption, "FILE", "write every drawing operation as one JSON object a line", FileAccepts,
           fileName(o.trace)},
          vantrel::cli::CoastOption(o.coast)}});
    line.notes = std::string{vantrel::cli::WindDirectionMeaning} + "\n\nA run writes the files that " + OutputOptions +
                 " name, one of them at least; each replaces an earlier one only when the whole run succeeds. Exit "
                 "status: 0 done, 1 a "
                 "file could not be written, memory ran out or the run failed, 2 bad arguments or a forced scale "
                 "factor or font DPI beyond what the address space can hold. Stopped by SIGTERM, SIGINT or "
                 "SIGHUP, it removes what it has made and ends by that signal (128 + its number).";
    return line;
}

Options parse(int argc, char** argv) {
    Options o;
    const vantrel::cli::Parsed parsed = vantrel::cli::Parse(commandLine(o), argc, argv);
    if (parsed.request == vantrel::cli::Request::Help) {
        Options ignored;
        printAndLeave(vantrel::cli::Usage(commandLine(ignored)));
    }
    if (parsed.request == vantrel::cli::Request::Version) printAndLeave(vantrel::cli::VersionLine(Program) + "\n");
    if (!parsed.ok()) fail(parsed.fault);
    if (o.actions.empty()) fail("no action given: " + ExpectedActions);
    if (!o.png && !o.svg && !o.trace) fail("no output given; accepts one or more of " + OutputOptions);
    // Before the window or any file exists: a file that is no coast leaves nothing behind.
    const vantrel::files::MemoryUse use("the coast");
    if (o.coast)
        if (const std::string refusal = vantrel::coast::GiveCoastFile(*o.coast); !refusal.empty()) fail(refusal);
    return o;
}

// The first action the window cannot perform (a slider target outside the
// slider's own range), as an error line; empty when there is none.
std::string firstFault(const std::vector<UserAction>& actions) {
    for (const UserAction& a : actions)
        if (std::string fault = vantrel::app::UserActionFault(a); !fault.empty()) return fault;
    return {};
}

// The files a run writes: each whole or not at all, and all of them or none.
struct Outputs {
    std::optional<OutputFile> png, svg, trace;

    // Each output in the order it is finished and committed.
    std::vector<OutputFile*> all() {
        std::vector<OutputFile*> files;
        for (auto* file : {&trace, &png, &svg})
            if (*file) files.push_back(&**file);
        return files;
    }
    void Discard() {
        for (OutputFile* file : all()) file->Discard();
    }
};

// Reports the output's failure; the exit status.
int failed(const OutputFile& file) {
    report(vantrel::files::CannotWrite(file.Path(), std::strerror(file.Error())));
    return 1;
}

// The picture as the window's own writer makes it; a picture that cannot be
// encoded is reported as the file it was for.
bool writePicture(OutputFile& file, const std::function<std::string()>& picture) {
    const vantrel::files::MemoryUse use("the picture");
    try {
        file.Write(picture());
    } catch (const vantrel::platform::Exception& error) {
        report(vantrel::files::CannotWrite(file.Path(), error.what()));
        return false;
    }
    return true;
}

// Shows the window, performs the actions and writes the outputs; the exit status.
int replay(const Options& options, Outputs& outputs) {
    using vantrel::platform::Application;
    if (const std::string fault = firstFault(options.actions); !fault.empty()) {
        report(fault);
        return 2;
    }
    if (const std::string beyond = vantrel::platform::ForcedScaleBeyondBound(Form1->Width, Form1->Height);
        !beyond.empty()) {
        report(beyond);
        return 2;
    }
    if (options.trace) outputs.trace.emplace(*options.trace);
    if (options.png) outputs.png.emplace(*options.png);
    if (options.svg) outputs.svg.emplace(*options.svg);
    for (OutputFile* file : outputs.all())
        if (!file->Open()) return failed(*file);

    std::optional<vantrel::replay::TraceWriter> writer;
    if (outputs.trace) writer.emplace([&file = *outputs.trace](std::string_view bytes) { file.Write(bytes); });
    // Whatever ends the run, nothing traces into a file that is gone.
    const vantrel::platform::ScopedTracer tracing(writer ? &*writer : nullptr);

    Application->ShowMainForm();
    Application->ProcessMessages();
    for (const UserAction& a : options.actions) {
        if (writer) writer->Action(a.text);
        vantrel::app::Perform(a);
        Application->ProcessMessages();
    }
    if (outputs.png && !writePicture(*outputs.png, [] { return vantrel::platform::PictureAsPng(*Form1); })) return 1;
    if (outputs.svg && !writePicture(*outputs.svg, [] { return vantrel::platform::PictureAsSvg(*Form1); })) return 1;
    for (OutputFile* file : outputs.all())
        if (!file->Finish()) return failed(*file);
    if (const OutputFile* file = vantrel::files::CommitAll(outputs.all())) return failed(*file);
    return 0;
}

// Qt's own messages become lines of ours, one each; the runtime folder and
// the in-memory picture leave none on an ordinary run, so what shows is real.
void qtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    ErrorLines::Library("Qt: ", message.simplified().toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    using vantrel::platform::Application;
    using vantrel::replay::Watcher;
    vantrel::files::ExitWhenMemoryRunsOut(Program.data());
    const Options options = parse(argc, argv);
    // Past a file-size limit a write fails with EFBIG, which is reported and
    // cleaned up like any other, instead of the signal ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    Watcher::Start();
    vantrel::files::RuntimeFolder runtime(vantrel::files::RuntimeFolder::Kind::OfTheRun);
    if (runtime.Error() != 0) {
        report("cannot make a runtime folder in " + QuotedArgument(runtime.Tried()) + ": " +
               std::strerror(runtime.Error()));
        return 1;
    }
    qInstallMessageHandler(qtMessage);
    qputenv("QT_QPA_PLATFORM", "offscreen");

    Outputs outputs;  // outlives the toolkit, so nothing is left behind on any way out
    // No one could close an error box here: a handler's error is reported and ends the run.
    Application->OnException = [](const std::exception& error) {
        if (const auto* memory = dynamic_cast<const std::bad_alloc*>(&error)) vantrel::app::EndOutOfMemory(*memory);
        report(error.what());
        Watcher::Leave(1);  // the toolkit is mid-event: leave without tearing it down
    };
    // Qt cannot go on, nor be torn down, once it has failed there.
    Application->OnNoWindowSystem = [](const std::string& reason) {
        report("cannot start the toolkit: " + reason);
        Watcher::Leave(1);
    };
    Application->OnMissingResource = [](const std::string& line) {
        report(line);
        Watcher::Leave(1);
    };
    int status = 0;
    const vantrel::files::MemoryUse use("the window and its drawings");
    try {
        Application->Initialize(argv[0]);
        Application->CreateForm(Form1);
        status = replay(options, outputs);
    } catch (const std::bad_alloc& error) {
        vantrel::app::EndOutOfMemory(error);  // its line needs no memory, as the error's would
    } catch (const std::exception& error) {
        report(error.what());
        status = 1;
    }
    outputs.Discard();
    Application->Shutdown();
    return status;
}
