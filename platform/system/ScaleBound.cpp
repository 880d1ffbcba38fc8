#include "ScaleBound.h"

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include <sys/resource.h>

namespace vantrel::platform {
namespace {

// The canvas, the screen's copy of it, a picture of it and that picture encoded.
constexpr double SurfacesAtOnce = 4;
constexpr double BytesPerPixel = 4;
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

}  // namespace

int ScaleFactorBound(int width, int height) {
    double space = std::numeric_limits<double>::infinity();
    if (rlimit limit{}; getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        space = static_cast<double>(limit.rlim_cur);
    const double surfaceBytes = std::min(space / SurfacesAtOnce, static_cast<double>(INT_MAX));
    const double unscaledBytes = std::max(1.0, double(width) * double(height) * BytesPerPixel);
    return std::max(1, static_cast<int>(std::floor(std::sqrt(surfaceBytes / unscaledBytes))));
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
