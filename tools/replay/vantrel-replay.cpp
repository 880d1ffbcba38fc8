// vantrel-replay: the program's own window, run without a screen, driven by a
// script of user actions; writes the picture and a trace of every drawing.
#include <QString>
#include <QtGlobal>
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

#include "cli/Answer.h"
#include "platform/forms/Application.h"
#include "cli/CoastOption.h"
#include "cli/CommandLine.h"
#include "ErrorLines.h"
#include "platform/components/Exception.h"
#include "coast/CoastFile.h"
#include "files/OutputFile.h"
#include "platform/pictures/PictureFormat.h"
#include "platform/pictures/Pictures.h"
#include "text/QuotedArgument.h"
#include "files/RuntimeFolder.h"
#include "model/ShoreModel.h"
#include "platform/system/ScaleBound.h"
#include "app/MemoryEnd.h"
#include "files/OutOfMemory.h"
#include "TraceWriter.h"
#include "cli/Usage.h"
#include "cli/Version.h"
#include "app/Unit1.h"
#include "app/UserAction.h"
#include "Watcher.h"
#include "model/WaveResponse.h"
#include "cli/WindHelp.h"

namespace {

using vantrel::Result;
using vantrel::Unexpected;
using vantrel::files::OutputFile;
using vantrel::replay::ErrorLines;
using vantrel::text::QuotedArgument;

using vantrel::app::UserAction;

struct Options {
    std::optional<std::string> png, svg, trace, coast;
    std::optional<std::size_t> feature, simplify;
    std::vector<UserAction> actions;
};

void report(const std::string& message) { ErrorLines::Report(message); }

[[noreturn]] void fail(const std::string& message) {
    report(message);
    std::exit(2);
}

constexpr std::string_view Program = "vantrel-replay";

// The usage or the version line on standard output, then the end of the run.
[[noreturn]] void printAndLeave(const std::string& text) { std::exit(vantrel::cli::PrintAnswer(Program, text)); }
const std::string ExpectedActions = "expected " + std::string(vantrel::app::UserActionWords);

// The options that name what a run writes; a run without one would write nothing.
constexpr std::string_view PngOption = "--png", SvgOption = "--svg", TraceOption = "--trace";
const std::string OutputOptions =
    std::string(PngOption) + ", " + std::string(SvgOption) + " and " + std::string(TraceOption);

const std::string FileAccepts = "a file name that does not begin with - (write ./-name for one that does)";

// Takes a file name into `into`, or says what is wrong with it.
vantrel::cli::Taker fileName(std::optional<std::string>& into) {
    return [&into](std::string_view name) -> Result<void> {
        if (name.empty()) return Unexpected("not a file name: \"\"");
        // Most likely the name was forgotten: "--png --trace t" must not write a picture named --trace.
        if (name.starts_with('-')) return Unexpected("begins with -: " + QuotedArgument(name));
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
    return [take = fileName(into), format](std::string_view name) -> Result<void> {
        if (Result<void> taken = take(name); !taken) return taken;
        if (const std::string_view other = vantrel::platform::OtherFormatOfName(name, format); !other.empty())
            return Unexpected("names a file of another format, " + std::string(other) + ": " + QuotedArgument(name));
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
                     [&o](std::string_view word) -> Result<void> {
                         Result<UserAction> action = vantrel::app::ParseUserAction(word);
                         if (!action) return Unexpected(action.error());
                         o.actions.push_back(std::move(*action));
                         return {};
                     }};
    line.groups.push_back(
        {"Options:",
         {{PngOption, "FILE", "write the client area as the user sees it, controls included, as PNG",
           pictureAccepts(".png"), pictureName(o.png, vantrel::platform::PictureFormat::Png)},
          {SvgOption, "FILE", "write the client area's drawings and labels, without the controls, as SVG",
           pictureAccepts(".svg"), pictureName(o.svg, vantrel::platform::PictureFormat::Svg)},
          {TraceOption, "FILE", "write every drawing operation as one JSON object a line", FileAccepts,
           fileName(o.trace)},
          vantrel::cli::CoastOption(o.coast),
          vantrel::cli::FeatureOption(o.feature),
          vantrel::cli::SimplifyOption(o.simplify)}});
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
    const Result<vantrel::cli::Request> parsed = vantrel::cli::Parse(commandLine(o), argc, argv);
    if (!parsed) fail(parsed.error());
    if (*parsed == vantrel::cli::Request::Help) {
        Options ignored;
        printAndLeave(vantrel::cli::Usage(commandLine(ignored)));
    }
    if (*parsed == vantrel::cli::Request::Version) printAndLeave(vantrel::cli::VersionLine(Program) + "\n");
    if (o.actions.empty()) fail("no action given: " + ExpectedActions);
    if (!o.png && !o.svg && !o.trace) fail("no output given; accepts one or more of " + OutputOptions);
    // Before the window or any file exists: a file that is no coast leaves nothing behind.
    const vantrel::files::MemoryUse use("the coast");
    if (const Result<void> paired = vantrel::cli::CheckCoastGiven(o.coast, o.feature, o.simplify); !paired)
        fail(paired.error());
    if (o.coast) {
        vantrel::coast::CoastFileResult read = vantrel::coast::ReadCoastFile(*o.coast, o.feature, o.simplify);
        if (!read) fail(read.error());
        vantrel::SetGivenCoast(std::move(*read));
    }
    return o;
}

// Whether the window can perform every action, or the first it cannot (a
// slider target outside the slider's own range).
Result<void> checkActions(const std::vector<UserAction>& actions) {
    for (const UserAction& a : actions)
        if (Result<void> checked = vantrel::app::CheckUserAction(a); !checked) return checked;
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

// Reports a failure to write; the exit status.
int failed(const Result<void>& written) {
    report(written.error());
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
    if (const Result<void> checked = checkActions(options.actions); !checked) {
        report(checked.error());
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
        if (const Result<void> opened = file->Open(); !opened) return failed(opened);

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
        if (const Result<void> finished = file->Finish(); !finished) return failed(finished);
    if (const Result<void> committed = vantrel::files::CommitAll(outputs.all()); !committed) return failed(committed);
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
