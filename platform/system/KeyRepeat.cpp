#include "KeyRepeat.h"

#include <QGuiApplication>

// Last: Xlib defines names (Bool, Status, None) that Qt's headers use.
#include <X11/XKBlib.h>

namespace vantrel::platform {

void RepeatHeldKeysWithPressesAlone() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (Display* display = x11 ? x11->display() : nullptr) {
        Bool supported = False;
        XkbSetDetectableAutoRepeat(display, True, &supported);
        XFlush(display);
    }
}

}  // namespace vantrel::platform
