// vantrel-e2e-tool: the small pieces the end-to-end scripts cannot do with
// xdotool and ImageMagick alone.
//
//   compare ACTUAL EXPECTED [--mask X,Y,W,H]... [--diff FILE]
//       Compares two pictures pixel by pixel over their common area, leaving
//       out the masked rectangles. Prints the count of differing pixels and
//       the first one (row by row) with both colours; --diff writes a picture
//       with the differing pixels in magenta. Exit 0 same, 1 differ, 2 error.
//   find SCREEN EXPECTED [--mask X,Y,W,H]... [--diff FILE]
//       Looks for EXPECTED, masked as compare does, inside the larger picture
//       SCREEN: a window that the compositor placed where it chose. Prints
//       where it lies; when no place matches, compares at the place that
//       comes closest, as compare does. Exit 0 found, 1 not found, 2 error.
//   pixel FILE X Y
//       Prints the colour of one pixel as #RRGGBB.
//   close WINDOW
//       Asks a window to close as a window manager's close box does: sends it
//       the WM_DELETE_WINDOW client message (the window must take part in
//       that protocol). WINDOW is a decimal or 0x window id; uses $DISPLAY.
//   ping WINDOW SECONDS
//       Sends the window the _NET_WM_PING a window manager sends to find out
//       whether a program still answers, twice, the second once the first
//       is answered on the root window, and waits up to SECONDS in all.
//       Prints the milliseconds both took. Exit 0 answered, 1 no answer in
//       time, 2 error.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fputs(
        "usage: vantrel-e2e-tool compare ACTUAL EXPECTED [--mask X,Y,W,H]... [--diff FILE]\n"
        "       vantrel-e2e-tool find SCREEN EXPECTED [--mask X,Y,W,H]... [--diff FILE]\n"
        "       vantrel-e2e-tool pixel FILE X Y\n"
        "       vantrel-e2e-tool close WINDOW\n"
        "       vantrel-e2e-tool ping WINDOW SECONDS\n",
        stderr);
    return 2;
}

QImage load(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) std::fprintf(stderr, "vantrel-e2e-tool: cannot read the picture '%s'\n", path);
    return image.convertToFormat(QImage::Format_RGB32);
}

std::string hex(QRgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", qRed(c), qGreen(c), qBlue(c));
    return text;
}

bool parseRect(const std::string& text, QRect& rect) {
    int x, y, w, h;
    char end;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &x, &y, &w, &h, &end) != 4 || w < 0 || h < 0) return false;
    rect = QRect(x, y, w, h);
    return true;
}

struct Options {
    std::vector<QRect> masks;
    const char* diffPath = nullptr;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mask" && i + 1 < argc) {
            QRect r;
            if (!parseRect(argv[++i], r)) {
                std::fprintf(stderr, "vantrel-e2e-tool: --mask takes X,Y,W,H, not '%s'\n", argv[i]);
                return false;
            }
            options.masks.push_back(r);
        } else if (arg == "--diff" && i + 1 < argc) {
            options.diffPath = argv[++i];
        } else {
            usage();
            return false;
        }
    }
    return true;
}

bool masked(const std::vector<QRect>& masks, int x, int y) {
    return std::any_of(masks.begin(), masks.end(), [&](const QRect& r) { return r.contains(x, y); });
}

bool sameColour(QRgb a, QRgb b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

// Compares ACTUAL from (left, top) on with EXPECTED over their common area,
// prints the verdict and writes the diff picture; 0 same, 1 differ.
int report(const QImage& actual, int left, int top, const QImage& expected, const char* actualPath,
           const char* expectedPath, const Options& options) {
    const int width = std::min(actual.width() - left, expected.width());
    const int height = std::min(actual.height() - top, expected.height());
    QImage diff = actual.copy(left, top, width, height);

    long differing = 0, compared = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(top + y)) + left;
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (masked(options.masks, x, y)) {
                d[x] = qRgb(0x40, 0x40, 0x40);
                continue;
            }
            ++compared;
            if (sameColour(a[x], e[x])) continue;
            if (differing++ == 0) firstX = x, firstY = y;
            d[x] = qRgb(0xFF, 0x00, 0xFF);
        }
    }
    if (options.diffPath) diff.save(QString::fromLocal8Bit(options.diffPath), "PNG");
    if (differing == 0) {
        std::printf("same: %ld pixels compared over %dx%d\n", compared, width, height);
        return 0;
    }
    std::printf("%ld of %ld pixels differ over %dx%d; the first at (%d,%d) is %s in %s and %s in %s\n", differing,
                compared, width, height, firstX, firstY, hex(actual.pixel(left + firstX, top + firstY)).c_str(),
                actualPath, hex(expected.pixel(firstX, firstY)).c_str(), expectedPath);
    return 1;
}

int compare(int argc, char** argv) {
    if (argc < 2) return usage();
    Options options;
    if (!parseOptions(argc - 2, argv + 2, options)) return 2;
    const QImage actual = load(argv[0]), expected = load(argv[1]);
    if (actual.isNull() || expected.isNull()) return 2;
    return report(actual, 0, 0, expected, argv[0], argv[1], options);
}

int find(int argc, char** argv) {
    if (argc < 2) return usage();
    Options options;
    if (!parseOptions(argc - 2, argv + 2, options)) return 2;
    const QImage screen = load(argv[0]), expected = load(argv[1]);
    if (screen.isNull() || expected.isNull()) return 2;
    if (screen.width() < expected.width() || screen.height() < expected.height()) {
        std::fprintf(stderr, "vantrel-e2e-tool: the %dx%d picture cannot hold the %dx%d one\n", screen.width(),
                     screen.height(), expected.width(), expected.height());
        return 2;
    }
    // Most of a window is its background; its other pixels (captions, edges)
    // tell one place from the next, so a sample of them is tried at every
    // place, and the whole picture only where the sample matches.
    struct Probe {
        int x, y;
        QRgb colour;
    };
    std::vector<Probe> all, telling;
    const QRgb background = expected.pixel(0, 0);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (!masked(options.masks, x, y)) all.push_back({x, y, expected.pixel(x, y)});
    for (const Probe& p : all)
        if (!sameColour(p.colour, background)) telling.push_back(p);
    const std::size_t step = std::max<std::size_t>(1, telling.size() / 512);
    std::vector<Probe> sample;
    for (std::size_t i = 0; i < telling.size(); i += step) sample.push_back(telling[i]);

    const auto matches = [&](int left, int top) {
        return [&screen, left, top](const Probe& p) {
            return sameColour(reinterpret_cast<const QRgb*>(screen.constScanLine(top + p.y))[left + p.x], p.colour);
        };
    };
    int bestLeft = 0, bestTop = 0;
    long bestCount = -1;
    for (int top = 0; top + expected.height() <= screen.height(); ++top) {
        for (int left = 0; left + expected.width() <= screen.width(); ++left) {
            const long count = std::count_if(sample.begin(), sample.end(), matches(left, top));
            if (count > bestCount) bestCount = count, bestLeft = left, bestTop = top;
            if (count == static_cast<long>(sample.size()) && std::all_of(all.begin(), all.end(), matches(left, top))) {
                std::printf("found at (%d,%d): %zu pixels compared over %dx%d\n", left, top, all.size(),
                            expected.width(), expected.height());
                return 0;
            }
        }
    }
    std::printf("not found; closest at (%d,%d): ", bestLeft, bestTop);
    report(screen, bestLeft, bestTop, expected, argv[0], argv[1], options);
    return 1;
}

int pixel(int argc, char** argv) {
    if (argc != 3) return usage();
    const QImage image = load(argv[0]);
    if (image.isNull()) return 2;
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    if (!image.rect().contains(x, y)) {
        std::fprintf(stderr, "vantrel-e2e-tool: (%d,%d) lies outside the %dx%d picture\n", x, y, image.width(),
                     image.height());
        return 2;
    }
    std::printf("%s\n", hex(image.pixel(x, y)).c_str());
    return 0;
}

// A window id in decimal or 0x hexadecimal; 0 when the text is none.
unsigned long windowId(const char* text) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(text, &end, 0);
    return end && !*end ? id : 0;
}

Display* openDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        std::fprintf(stderr, "vantrel-e2e-tool: cannot open the display '%s'\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    return display;
}

// A WM_PROTOCOLS message to WINDOW for PROTOCOL, as a window manager sends one.
XEvent ProtocolMessage(Window window, Atom protocols, Atom protocol, long stamp) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(protocol);
    event.xclient.data.l[1] = stamp;
    return event;
}

int closeWindow(int argc, char** argv) {
    if (argc != 1) return usage();
    const unsigned long id = windowId(argv[0]);
    if (id == 0) return usage();
    Display* display = openDisplay();
    if (!display) return 2;
    const Window window = id;
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Atom* list = nullptr;
    int count = 0;
    bool takesPart = false;
    if (XGetWMProtocols(display, window, &list, &count)) {
        for (int i = 0; i < count; ++i) takesPart = takesPart || list[i] == deleteWindow;
        XFree(list);
    }
    if (!takesPart) {
        std::fprintf(stderr, "vantrel-e2e-tool: window 0x%lx does not take WM_DELETE_WINDOW\n", id);
        XCloseDisplay(display);
        return 1;
    }
    XEvent event = ProtocolMessage(window, protocols, deleteWindow, CurrentTime);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

// Whether the answer to the ping with that stamp came by the deadline. The
// program answers a ping by sending it back to the root window, where any
// client that selects StructureNotify there sees it (as Qt sends it).
bool answered(Display* display, Atom protocols, Atom pingAtom, long stamp,
              std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        while (XPending(display)) {
            XEvent answer;
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols &&
                static_cast<Atom>(answer.xclient.data.l[0]) == pingAtom && answer.xclient.data.l[1] == stamp)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(left.count()));
    }
}

// Two pings, the second sent once the first is answered: a toolkit may
// answer the first out of the same read as the events sent before it, ahead
// of handling them, and only the second after them.
int ping(int argc, char** argv) {
    if (argc != 2) return usage();
    const unsigned long id = windowId(argv[0]);
    const double seconds = std::atof(argv[1]);
    if (id == 0 || seconds <= 0) return usage();
    Display* display = openDisplay();
    if (!display) return 2;
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom pingAtom = XInternAtom(display, "_NET_WM_PING", False);
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    const long firstStamp = 0x7e57;  // ours, so that no other ping's answer is taken for one of them
    const auto start = std::chrono::steady_clock::now();
    const auto deadline =
        start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    for (long stamp = firstStamp; stamp < firstStamp + 2; ++stamp) {
        XEvent event = ProtocolMessage(id, protocols, pingAtom, stamp);
        event.xclient.data.l[2] = static_cast<long>(id);
        XSendEvent(display, id, False, NoEventMask, &event);
        XFlush(display);
        if (!answered(display, protocols, pingAtom, stamp, deadline)) {
            std::printf("no answer within %g s\n", seconds);
            XCloseDisplay(display);
            return 1;
        }
    }
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "compare") return compare(argc - 2, argv + 2);
    if (command == "find") return find(argc - 2, argv + 2);
    if (command == "pixel") return pixel(argc - 2, argv + 2);
    if (command == "close") return closeWindow(argc - 2, argv + 2);
    if (command == "ping") return ping(argc - 2, argv + 2);
    return usage();
}
