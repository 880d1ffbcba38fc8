/*
 * Builds a held key from key events sent straight to the widget, each handled before the next is
 * sent.
 */
#include "HeldKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vantrel::testing {

namespace {

void send(QWidget& widget, QEvent::Type type, int key, bool autoRepeat) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&widget, &event);
}

}  // namespace

void HoldKey(QWidget& widget, int key, int repeats, Repeats kind) {
    send(widget, QEvent::KeyPress, key, false);
    for (int k = 0; k < repeats; ++k) {
        // With WithReleases and 2 repeats the widget sees press, release*, press*, release*,
        // press*, release, where * marks autoRepeat.
        if (kind == Repeats::WithReleases) send(widget, QEvent::KeyRelease, key, true);
        send(widget, QEvent::KeyPress, key, true);
    }
    send(widget, QEvent::KeyRelease, key, false);
}

}  // namespace vantrel::testing
