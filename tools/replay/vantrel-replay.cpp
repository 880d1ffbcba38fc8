// vantrel-replay: the program's own window, run without a screen, driven by a
// script of user actions; writes the picture and a trace of every drawing.
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "TraceWriter.h"
#include "Unit1.h"

namespace {

constexpr const char* Usage =
    "usage: vantrel-replay [--png FILE] [--trace FILE] ACTION...\n"
    "  Runs the Vantrel window without a screen and performs the actions in order:\n"
    "    beach    click \"Beach and Angles\"\n"
    "    clear    click \"Clear\"\n"
    "    expose   the window system asks for a full repaint\n"
    "    wave=N   drag the wave-height slider to N (1..30) and release it\n"
    "    wind=D   drag the wind-direction slider to D (0..360) and release it\n"
    "  --png FILE    write the client area as the user sees it, controls included\n"
    "  --trace FILE  write every drawing operation as one JSON object a line\n";

struct Action {
    enum Kind { Beach, Clear, Expose, Wave, Wind } kind;
    int value = 0;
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

std::optional<int> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(text);
}

Action parseAction(const std::string& word) {
    if (word == "beach") return {Action::Beach, 0, word};
    if (word == "clear") return {Action::Clear, 0, word};
    if (word == "expose") return {Action::Expose, 0, word};
    const auto slider = [&](const char* prefix, Action::Kind kind, int min, int max) -> std::optional<Action> {
        const std::size_t length = std::strlen(prefix);
        if (word.compare(0, length, prefix) != 0) return std::nullopt;
        const auto value = wholeNumber(word.substr(length));
        if (!value || *value < min || *value > max)
            fail("action '" + word + "': " + std::string(prefix) + " takes a whole number from " + std::to_string(min) +
                 " to " + std::to_string(max));
        return Action{kind, *value, word};
    };
    if (auto a = slider("wave=", Action::Wave, 1, 30)) return *a;
    if (auto a = slider("wind=", Action::Wind, 0, 360)) return *a;
    fail("unknown action '" + word + "': expected beach, clear, expose, wave=N or wind=D");
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            std::exit(0);
        }
        if (arg == "--png" || arg == "--trace") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') fail("option '" + arg + "' needs a file name");
            (arg == "--png" ? o.png : o.trace) = argv[++i];
        } else if (arg.starts_with("-")) {
            fail("unknown option '" + arg + "': expected --png FILE, --trace FILE or --help");
        } else {
            o.actions.push_back(parseAction(arg));
        }
    }
    if (o.actions.empty()) fail("no action given: expected beach, clear, expose, wave=N or wind=D");
    return o;
}

void perform(const Action& a) {
    switch (a.kind) {
        case Action::Beach: Form1->ButtonPlotBeachAngles->Click(); break;
        case Action::Clear: Form1->ButtonClear->Click(); break;
        case Action::Expose: Form1->Window()->repaint(); break;
        case Action::Wave: Form1->TrackBarWaveHeight->DragTo(a.value); break;
        case Action::Wind: Form1->TrackBarWindDirection->DragTo(a.value); break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    using vantrel::platform::Application;
    const Options options = parse(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
    if (options.trace) {
        trace.reset(std::fopen(options.trace->c_str(), "w"));
        if (!trace) {
            std::fprintf(stderr, "vantrel-replay: cannot write '%s': %s\n", options.trace->c_str(), std::strerror(errno));
            return 1;
        }
    }
    std::optional<vantrel::replay::TraceWriter> writer;
    if (trace) {
        writer.emplace(trace.get());
        vantrel::platform::SetTracer(&*writer);
    }

    int status = 0;
    // No one could close an error box here: a handler's error is reported and ends the run.
    Application->OnException = [](const std::exception& error) {
        std::fprintf(stderr, "vantrel-replay: %s\n", error.what());
        std::fflush(nullptr);
        std::_Exit(1);  // the toolkit is mid-event: leave without tearing it down
    };
    try {
        Application->Initialize(argv[0]);
        Application->CreateForm(Form1);
        Application->ShowMainForm();
        Application->ProcessMessages();
        for (const Action& a : options.actions) {
            if (writer) writer->Action(a.text);
            perform(a);
            Application->ProcessMessages();
        }
        if (options.png && !Form1->Window()->grab().save(QString::fromStdString(*options.png), "PNG")) {
            std::fprintf(stderr, "vantrel-replay: cannot write '%s'\n", options.png->c_str());
            status = 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vantrel-replay: %s\n", error.what());
        status = 1;
    }
    vantrel::platform::SetTracer(nullptr);
    Application->Shutdown();
    if (trace && (std::fflush(trace.get()) != 0 || std::ferror(trace.get()))) {
        std::fprintf(stderr, "vantrel-replay: writing the trace failed\n");
        status = 1;
    }
    return status;
}
