// vantrel-replay: the program's own window, run without a screen, driven by a
// script of user actions; writes the picture and a trace of every drawing.
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Application.h"
#include "QuotedArgument.h"
#include "TraceWriter.h"
#include "Unit1.h"
#include "WaveResponse.h"
#include "WholeNumber.h"

namespace {

using vantrel::tools::QuotedArgument;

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
           "  --trace FILE  write every drawing operation as one JSON object a line\n";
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

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "vantrel-replay: %s\n", message.c_str());
    std::exit(2);
}

constexpr std::string_view WavePrefix = "wave=", WindPrefix = "wind=";

Action parseAction(const std::string& word) {
    if (word == "beach") return {Action::Beach, {}, word};
    if (word == "clear") return {Action::Clear, {}, word};
    if (word == "expose") return {Action::Expose, {}, word};
    for (const auto& [prefix, kind] : {std::pair{WavePrefix, Action::Wave}, std::pair{WindPrefix, Action::Wind}})
        if (word.starts_with(prefix))
            return {kind, vantrel::tools::ParseWholeNumber(std::string_view(word).substr(prefix.size())), word};
    fail("unknown action " + QuotedArgument(word) + ": expected beach, clear, expose, wave=N or wind=D");
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage().c_str(), stdout);
            std::exit(0);
        }
        if (arg == "--png" || arg == "--trace") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') fail("option " + QuotedArgument(arg) + " needs a file name");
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

using TraceFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Shows the window, performs the actions and writes the picture; the exit status.
int replay(const Options& options) {
    using vantrel::platform::Application;
    if (const std::string fault = sliderFault(options.actions); !fault.empty()) {
        std::fprintf(stderr, "vantrel-replay: %s\n", fault.c_str());
        return 2;
    }
    TraceFile trace(nullptr, &std::fclose);
    if (options.trace) {
        trace.reset(std::fopen(options.trace->c_str(), "w"));
        if (!trace) {
            std::fprintf(stderr, "vantrel-replay: cannot write %s: %s\n", QuotedArgument(*options.trace).c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    std::optional<vantrel::replay::TraceWriter> writer;
    if (trace) writer.emplace(trace.get());
    // Whatever ends the run, nothing traces into a closed file.
    struct Tracing {
        explicit Tracing(vantrel::platform::CanvasTracer* tracer) { vantrel::platform::SetTracer(tracer); }
        ~Tracing() { vantrel::platform::SetTracer(nullptr); }
    } tracing(writer ? &*writer : nullptr);

    int status = 0;
    Application->ShowMainForm();
    Application->ProcessMessages();
    for (const Action& a : options.actions) {
        if (writer) writer->Action(a.text);
        perform(a);
        Application->ProcessMessages();
    }
    if (options.png && !Form1->Window()->grab().save(QString::fromStdString(*options.png), "PNG")) {
        std::fprintf(stderr, "vantrel-replay: cannot write %s\n", QuotedArgument(*options.png).c_str());
        status = 1;
    }
    if (trace && (std::fflush(trace.get()) != 0 || std::ferror(trace.get()))) {
        std::fprintf(stderr, "vantrel-replay: writing the trace failed\n");
        status = 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using vantrel::platform::Application;
    const Options options = parse(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");

    // No one could close an error box here: a handler's error is reported and ends the run.
    Application->OnException = [](const std::exception& error) {
        std::fprintf(stderr, "vantrel-replay: %s\n", error.what());
        std::fflush(nullptr);
        std::_Exit(1);  // the toolkit is mid-event: leave without tearing it down
    };
    int status = 0;
    try {
        Application->Initialize(argv[0]);
        Application->CreateForm(Form1);
        status = replay(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vantrel-replay: %s\n", error.what());
        status = 1;
    }
    Application->Shutdown();
    return status;
}
