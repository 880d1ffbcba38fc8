// vantrel-replay: the program's own window, run without a screen, driven by a
// script of user actions; writes the picture and a trace of every drawing.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Application.h"
#include "ErrorLines.h"
#include "OutputFile.h"
#include "QuotedArgument.h"
#include "RuntimeFolder.h"
#include "TraceWriter.h"
#include "Unit1.h"
#include "Watcher.h"
#include "WaveResponse.h"
#include "WholeNumber.h"

namespace {

using vantrel::replay::ErrorLines;
using vantrel::replay::OutputFile;
using vantrel::text::QuotedArgument;

std::string usage() {
    const auto range = [](int min, int max) { return "(" + std::to_string(min) + ".." + std::to_string(max) + ")"; };
    return "usage: vantrel-replay [--png FILE] [--trace FILE] ACTION...\n"
           "  Runs the Vantrel window without a screen and performs the actions in order:\n"
           "    beach    click \"Beach and Angles\"\n"
           "    clear    click \"Clear\"\n"
           "    expose   the window system asks for a full repaint\n"
           "    wave=N   drag the wave-height slider to N " +
           range(vantrel::SeaWaveHeightMin, vantrel::SeaWaveHeightMax) +
           " and release it\n"
           "    wind=D   drag the wind-direction slider to D " +
           range(vantrel::WindDirectionMin, vantrel::WindDirectionMax) +
           " and release it\n"
           "  --png FILE    write the client area as the user sees it, controls included\n"
           "  --trace FILE  write every drawing operation as one JSON object a line\n"
           "  Each FILE replaces an earlier one only when the whole run succeeds.\n"
           "  Exit status: 0 done, 1 a file could not be written or the run failed,\n"
           "  2 bad arguments. Stopped by SIGTERM, SIGINT or SIGHUP, it removes what it\n"
           "  has made and ends by that signal (128 + its number).\n";
}

struct Action {
    enum Kind { Beach, Clear, Expose, Wave, Wind } kind;
    std::optional<int> value;  // a slider's target, when the text after '=' is a whole number
    std::string text;
};

struct Options {
    std::optional<std::string> png, trace;
    std::vector<Action> actions;
};

void report(const std::string& message) { ErrorLines::Report(message); }

[[noreturn]] void fail(const std::string& message) {
    report(message);
    std::exit(2);
}

std::string cannotWrite(const std::string& what, int error) { return "cannot write " + what + ": " + std::strerror(error); }

[[noreturn]] void printUsage() {
    const std::string text = usage();
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        report(cannotWrite("to standard output", errno));
        std::exit(1);
    }
    std::exit(0);
}

constexpr std::string_view WavePrefix = "wave=", WindPrefix = "wind=";

Action parseAction(const std::string& word) {
    if (word == "beach") return {Action::Beach, {}, word};
    if (word == "clear") return {Action::Clear, {}, word};
    if (word == "expose") return {Action::Expose, {}, word};
    for (const auto& [prefix, kind] : {std::pair{WavePrefix, Action::Wave}, std::pair{WindPrefix, Action::Wind}})
        if (word.starts_with(prefix))
            return {kind, vantrel::text::ParseWholeNumber(std::string_view(word).substr(prefix.size())), word};
    fail("unknown action " + QuotedArgument(word) + ": expected beach, clear, expose, wave=N or wind=D");
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") printUsage();
        if (arg == "--png" || arg == "--trace") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') fail("option " + QuotedArgument(arg) + " needs a file name");
            // Most likely the name was forgotten: "--png --trace t" must not write a picture named --trace.
            if (argv[i + 1][0] == '-')
                fail("option " + QuotedArgument(arg) + " needs a file name, not " + QuotedArgument(argv[i + 1]) +
                     " (write ./-name for a file whose name begins with -)");
            (arg == "--png" ? o.png : o.trace) = argv[++i];
        } else if (arg.starts_with("-")) {
            fail("unknown option " + QuotedArgument(arg) + ": expected --png FILE, --trace FILE or --help");
        } else {
            o.actions.push_back(parseAction(arg));
        }
    }
    if (o.actions.empty()) fail("no action given: expected beach, clear, expose, wave=N or wind=D");
    return o;
}

// The first slider action whose target the real slider cannot take, as an
// error line; empty when there is none. The range is the slider's own, as the
// window's stored layout sets it.
std::string sliderFault(const std::vector<Action>& actions) {
    for (const Action& a : actions) {
        if (a.kind != Action::Wave && a.kind != Action::Wind) continue;
        const auto& bar = a.kind == Action::Wave ? *Form1->TrackBarWaveHeight : *Form1->TrackBarWindDirection;
        if (a.value && *a.value >= bar.Min() && *a.value <= bar.Max()) continue;
        const std::string_view prefix = a.kind == Action::Wave ? WavePrefix : WindPrefix;
        return "action " + QuotedArgument(a.text) + ": " + std::string(prefix) + " takes a whole number from " +
               std::to_string(bar.Min()) + " to " + std::to_string(bar.Max());
    }
    return {};
}

void perform(const Action& a) {
    switch (a.kind) {
        case Action::Beach: Form1->ButtonPlotBeachAngles->Click(); break;
        case Action::Clear: Form1->ButtonClear->Click(); break;
        case Action::Expose: Form1->Window()->repaint(); break;
        case Action::Wave: Form1->TrackBarWaveHeight->DragTo(*a.value); break;
        case Action::Wind: Form1->TrackBarWindDirection->DragTo(*a.value); break;
    }
}

// The files a run writes: each whole or not at all, and all of them or none.
struct Outputs {
    std::optional<OutputFile> png, trace;

    // Each output in the order it is finished and committed.
    std::vector<OutputFile*> all() {
        std::vector<OutputFile*> files;
        for (auto* file : {&trace, &png})
            if (*file) files.push_back(&**file);
        return files;
    }
    void Discard() {
        for (OutputFile* file : all()) file->Discard();
    }
};

// Reports the output's failure; the exit status.
int failed(const OutputFile& file) {
    report(cannotWrite(QuotedArgument(file.Path()), file.Error()));
    return 1;
}

// The client area as the user sees it, as PNG bytes. Encoding in memory
// leaves the library no file to fail on; every write error is then ours,
// with its errno.
bool writePicture(OutputFile& file) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(Form1->Window()->grab().toImage())) {
        report("cannot write " + QuotedArgument(file.Path()) + ": " + writer.errorString().toStdString());
        return false;
    }
    file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return true;
}

// Shows the window, performs the actions and writes the outputs; the exit status.
int replay(const Options& options, Outputs& outputs) {
    using vantrel::platform::Application;
    if (const std::string fault = sliderFault(options.actions); !fault.empty()) {
        report(fault);
        return 2;
    }
    if (options.trace) outputs.trace.emplace(*options.trace);
    if (options.png) outputs.png.emplace(*options.png);
    for (OutputFile* file : outputs.all())
        if (!file->Open()) return failed(*file);

    std::optional<vantrel::replay::TraceWriter> writer;
    if (outputs.trace) writer.emplace([&file = *outputs.trace](std::string_view bytes) { file.Write(bytes); });
    // Whatever ends the run, nothing traces into a file that is gone.
    const vantrel::platform::ScopedTracer tracing(writer ? &*writer : nullptr);

    Application->ShowMainForm();
    Application->ProcessMessages();
    for (const Action& a : options.actions) {
        if (writer) writer->Action(a.text);
        perform(a);
        Application->ProcessMessages();
    }
    if (outputs.png && !writePicture(*outputs.png)) return 1;
    for (OutputFile* file : outputs.all())
        if (!file->Finish()) return failed(*file);
    if (const OutputFile* file = vantrel::replay::CommitAll(outputs.all())) return failed(*file);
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
    const Options options = parse(argc, argv);
    // Past a file-size limit a write fails with EFBIG, which is reported and
    // cleaned up like any other, instead of the signal ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    Watcher::Start();
    vantrel::replay::RuntimeFolder runtime;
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
        report(error.what());
        Watcher::Leave(1);  // the toolkit is mid-event: leave without tearing it down
    };
    // Qt cannot go on, nor be torn down, once it has failed there.
    Application->OnNoWindowSystem = [](const std::string& reason) {
        report("cannot start the toolkit: " + reason);
        Watcher::Leave(1);
    };
    int status = 0;
    try {
        Application->Initialize(argv[0]);
        Application->CreateForm(Form1);
        status = replay(options, outputs);
    } catch (const std::exception& error) {
        report(error.what());
        status = 1;
    }
    outputs.Discard();
    Application->Shutdown();
    return status;
}
