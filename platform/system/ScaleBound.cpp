#include "ScaleBound.h"

#include <QByteArray>
#include <QThreadPool>
#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <pthread.h>

#include "AddressSpace.h"

namespace vantrel::platform {
namespace {

// Qt's backing store, the picture grabbed from it and one copy Qt may make
// of a picture as it converts or encodes it: the buffers of the window's
// size in device pixels that a run holds at once (our canvas keeps logical
// pixels).
constexpr std::int64_t BuffersAtOnce = 3;
constexpr std::int64_t BytesPerPixel = 4;
// What else a run maps once the window is made: the glyphs at that scale,
// the controls' pixmaps, the picture's compressed bytes, the coast's
// drawings.
constexpr std::int64_t Margin = std::int64_t{64} << 20;
// The font DPI Qt takes as that of a scale factor of 1.
constexpr int UnscaledFontDpi = 96;

// A factor as Qt reads it; 1 where there is none Qt could read.
double factorOf(const QByteArray& text) {
    bool ok = false;
    const double factor = text.toDouble(&ok);
    return ok && std::isfinite(factor) && factor > 0 ? factor : 1;
}

// The factor Qt will scale the window by: QT_SCALE_FACTOR times the
// screen's, the largest of QT_SCREEN_SCALE_FACTORS for whichever screen it is on.
double forcedScaleFactor() {
    double screens = 1;
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        for (const QByteArray& entry : qgetenv("QT_SCREEN_SCALE_FACTORS").split(';'))
            screens = std::max(screens, factorOf(entry.mid(entry.lastIndexOf('=') + 1)));
    return factorOf(qgetenv("QT_SCALE_FACTOR")) * screens;
}

std::string numberText(double value) { return QByteArray::number(value, 'g', 17).toStdString(); }

// The stack a thread is started with where none is asked for, as Qt's pool does.
std::int64_t threadStackBytes() {
    pthread_attr_t attributes;
    std::size_t size = 0;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return static_cast<std::int64_t>(size);
}

}  // namespace

int ScaleFactorBound(int width, int height) {
    const std::int64_t unscaled = std::max<std::int64_t>(1, std::int64_t{width} * height * BytesPerPixel);
    const std::int64_t threads = QThreadPool::globalInstance()->maxThreadCount() * threadStackBytes();
    for (auto factor = static_cast<std::int64_t>(std::sqrt(double(INT_MAX) / double(unscaled))); factor > 1; --factor)
        if (AddressSpaceHolds(BuffersAtOnce * unscaled * factor * factor + threads + Margin))
            return static_cast<int>(factor);
    return 1;
}

std::string ForcedScaleBeyondBound(int width, int height) {
    const int bound = ScaleFactorBound(width, height);
    if (const double factor = forcedScaleFactor(); factor > bound)
        return "a scale factor of " + numberText(factor) +
               " (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) is beyond the " + std::to_string(bound) +
               " that the address space can hold";
    // Text is drawn at the font DPI times the scale factor: together no larger than the bound.
    const int dpiBound = static_cast<int>(std::floor(UnscaledFontDpi * bound / forcedScaleFactor()));
    bool ok = false;
    if (const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI", &ok); ok && dpi > dpiBound)
        return "a font DPI of " + std::to_string(dpi) + " (QT_FONT_DPI) is beyond the " + std::to_string(dpiBound) +
               " that the address space can hold";
    return {};
}

}  // namespace vantrel::platform
