// vantrel-e2e-tool: the small pieces the end-to-end scripts cannot do with
// xdotool and ImageMagick alone.
//
//   compare ACTUAL EXPECTED [--mask X,Y,W,H]... [--diff FILE]
//       Compares two pictures pixel by pixel over their common area, leaving
//       out the masked rectangles. Prints the count of differing pixels and
//       the first one (row by row) with both colours; --diff writes a picture
//       with the differing pixels in magenta. Exit 0 same, 1 differ, 2 error.
//   pixel FILE X Y
//       Prints the colour of one pixel as #RRGGBB.
//   close WINDOW
//       Asks a window to close as a window manager's close box does: sends it
//       the WM_DELETE_WINDOW client message (the window must take part in
//       that protocol). WINDOW is a decimal or 0x window id; uses $DISPLAY.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fputs("usage: vantrel-e2e-tool compare ACTUAL EXPECTED [--mask X,Y,W,H]... [--diff FILE]\n"
               "       vantrel-e2e-tool pixel FILE X Y\n"
               "       vantrel-e2e-tool close WINDOW\n",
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

int compare(int argc, char** argv) {
    if (argc < 2) return usage();
    const char* actualPath = argv[0];
    const char* expectedPath = argv[1];
    std::vector<QRect> masks;
    const char* diffPath = nullptr;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mask" && i + 1 < argc) {
            QRect r;
            if (!parseRect(argv[++i], r)) {
                std::fprintf(stderr, "vantrel-e2e-tool: --mask takes X,Y,W,H, not '%s'\n", argv[i]);
                return 2;
            }
            masks.push_back(r);
        } else if (arg == "--diff" && i + 1 < argc) {
            diffPath = argv[++i];
        } else {
            return usage();
        }
    }
    const QImage actual = load(actualPath), expected = load(expectedPath);
    if (actual.isNull() || expected.isNull()) return 2;
    const int width = std::min(actual.width(), expected.width());
    const int height = std::min(actual.height(), expected.height());
    QImage diff = actual.copy(0, 0, width, height);

    long differing = 0, compared = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < width; ++x) {
            bool masked = false;
            for (const QRect& r : masks) masked = masked || r.contains(x, y);
            if (masked) {
                d[x] = qRgb(0x40, 0x40, 0x40);
                continue;
            }
            ++compared;
            if ((a[x] & 0xFFFFFF) == (e[x] & 0xFFFFFF)) continue;
            if (differing++ == 0) firstX = x, firstY = y;
            d[x] = qRgb(0xFF, 0x00, 0xFF);
        }
    }
    if (diffPath) diff.save(QString::fromLocal8Bit(diffPath), "PNG");
    if (differing == 0) {
        std::printf("same: %ld pixels compared over %dx%d\n", compared, width, height);
        return 0;
    }
    std::printf("%ld of %ld pixels differ over %dx%d; the first at (%d,%d) is %s in %s and %s in %s\n", differing,
                compared, width, height, firstX, firstY, hex(actual.pixel(firstX, firstY)).c_str(), actualPath,
                hex(expected.pixel(firstX, firstY)).c_str(), expectedPath);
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

int closeWindow(int argc, char** argv) {
    if (argc != 1) return usage();
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[0], &end, 0);
    if (!end || *end || id == 0) return usage();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "vantrel-e2e-tool: cannot open the display '%s'\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 2;
    }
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
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "compare") return compare(argc - 2, argv + 2);
    if (command == "pixel") return pixel(argc - 2, argv + 2);
    if (command == "close") return closeWindow(argc - 2, argv + 2);
    return usage();
}
