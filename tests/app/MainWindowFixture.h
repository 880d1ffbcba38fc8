// Starting and stopping Vantrel's main window in a test, the way the entry
// does it, and what the tests compare the window against.
#pragma once

#include <QFile>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "Application.h"
#include "Canvas.h"
#include "Exception.h"
#include "ShoreModel.h"
#include "Unit1.h"
#include "WindowTestSupport.h"

namespace vantrel::testing {

// The compiled-in layouts, as the program reads them by default.
inline std::string StoredLayout(const std::string& className) {
    QFile file(QStringLiteral(":/layouts/%1.layout").arg(QString::fromStdString(className)));
    if (!file.open(QIODevice::ReadOnly)) throw platform::Exception("Resource " + className + " not found");
    return file.readAll().toStdString();
}

inline void UseStoredLayouts() { platform::TForm::SetLayoutSource(&StoredLayout); }

// Initialise, create Form1 from its stored layout and show it. The numbers
// are read with a full stop as the decimal symbol.
inline void StartMainWindow() {
    using platform::Application;
    qputenv("LC_ALL", "C.UTF-8");
    UseStoredLayouts();
    Application->Initialize("vantrel");
    Application->CreateForm(Form1);
    Application->ShowMainForm();
}

inline void StopMainWindow() {
    platform::FailSurfaceAfter(-1);
    platform::Application->Shutdown();
    Form1 = nullptr;
    ShoreModel = {};
}

inline QImage OnScreen() { return OnScreen(*Form1->Window()); }

// Pixels outside the child windows where `a` and `b` differ; -1 when either
// does not cover the whole window.
inline int DifferencesOutsideControls(const QImage& a, const QImage& b) {
    const QRect area = Form1->Window()->rect();
    if (!a.rect().contains(area) || !b.rect().contains(area)) return -1;
    const QImage left = a.convertToFormat(QImage::Format_RGB32), right = b.convertToFormat(QImage::Format_RGB32);
    std::vector<QRect> controls;
    for (const auto& c : Form1->Controls())
        if (c->Widget()) controls.push_back(c->Widget()->geometry());
    int differences = 0;
    for (int y = 0; y < area.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < area.width(); ++x)
            if ((l[x] & 0xFFFFFFu) != (r[x] & 0xFFFFFFu) &&
                std::none_of(controls.begin(), controls.end(), [&](const QRect& g) { return g.contains(x, y); }))
                ++differences;
    }
    return differences;
}

}  // namespace vantrel::testing
