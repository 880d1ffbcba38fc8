#include "Environment.h"

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <sys/stat.h>

namespace vantrel::platform {
namespace {

// Rounds a scale factor as Qt rounds the one it works out from a screen's
// density under `policy`, never below 1: a logical pixel is then a whole
// number of device pixels.
double roundScaleFactor(double factor, Qt::HighDpiScaleFactorRoundingPolicy policy) {
    using Policy = Qt::HighDpiScaleFactorRoundingPolicy;
    if (!std::isfinite(factor)) return 1;
    double rounded = factor;
    switch (policy) {
        case Policy::Round: rounded = std::floor(factor + 0.5); break;
        case Policy::Ceil: rounded = std::ceil(factor); break;
        case Policy::Floor: rounded = std::floor(factor); break;
        case Policy::RoundPreferFloor:  // up only from .75
            rounded = factor - std::floor(factor) < 0.75 ? std::floor(factor) : std::ceil(factor);
            break;
        default: break;
    }
    return std::max(rounded, 1.0);
}

// The policy Qt will round by: the one QT_SCALE_FACTOR_ROUNDING_POLICY names,
// else the program's.
Qt::HighDpiScaleFactorRoundingPolicy roundingPolicy() {
    using Policy = Qt::HighDpiScaleFactorRoundingPolicy;
    const QByteArray named = qgetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    static const std::pair<const char*, Policy> names[] = {{"Round", Policy::Round},
                                                           {"Ceil", Policy::Ceil},
                                                           {"Floor", Policy::Floor},
                                                           {"RoundPreferFloor", Policy::RoundPreferFloor},
                                                           {"PassThrough", Policy::PassThrough}};
    for (const auto& [name, policy] : names)
        if (qstricmp(named.constData(), name) == 0) return policy;
    return QGuiApplication::highDpiScaleFactorRoundingPolicy();
}

// A factor written as Qt reads it, rounded; any other text as it stands,
// for Qt to pass over as it does.
QByteArray roundedFactorText(const QByteArray& text, Qt::HighDpiScaleFactorRoundingPolicy policy) {
    bool ok = false;
    const double factor = text.toDouble(&ok);
    if (!ok) return text;
    const double rounded = roundScaleFactor(factor, policy);
    return rounded == factor ? text : QByteArray::number(rounded, 'g', 17);
}

}  // namespace

void RoundForcedScaleFactors() {
    const Qt::HighDpiScaleFactorRoundingPolicy policy = roundingPolicy();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", roundedFactorText(qgetenv("QT_SCALE_FACTOR"), policy));
    if (!qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) return;
    QList<QByteArray> entries = qgetenv("QT_SCREEN_SCALE_FACTORS").split(';');
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        entry = entry.left(equals + 1) + roundedFactorText(entry.mid(equals + 1), policy);
    }
    qputenv("QT_SCREEN_SCALE_FACTORS", entries.join(';'));
}

void ForgetTemporaryFolderThatIsNone() {
    const char* folder = std::getenv("TMPDIR");
    struct stat found {};
    if (folder && *folder && (stat(folder, &found) != 0 || !S_ISDIR(found.st_mode))) unsetenv("TMPDIR");
}

}  // namespace vantrel::platform
