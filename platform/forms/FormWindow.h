// The window of a form, and the persistent surface it shows. Its paint event
// only copies the surface, so an expose never loses a drawing.
//
// The surface covers what the window can show: its client area from the
// top-left corner, as far as a screen reaches. A part beyond every screen
// cannot be seen, and when it comes onto a screen the window system shows it
// for the first time, which is a repaint that wipes the drawings there
// anyway; so it is painted then as a repaint paints it, the window's colour
// and the labels. The surface grows with what the window can show and is cut
// back to the window's size once it holds more than OversizeFactor times the
// window's pixels; moving the window never cuts it. Whatever lies within the
// window is kept either way.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <exception>

#include "platform/system/Colors.h"

class QAccessibleInterface;
class QHelpEvent;

namespace vantrel::platform {

class FormWindow : public QWidget {
public:
    // What the window asks of the form it shows.
    class Content {
    public:
        virtual ~Content() = default;
        // The window's colour, shown where the surface does not reach.
        virtual TColor Colour() const = 0;
        // Paints a new surface as a first showing does, the window's colour
        // and the labels, and leaves no painter open on it or the old one.
        virtual void PaintFresh(QImage& surface) = 0;
        // The stored outer size, frame included.
        virtual QSize OuterSize() const = 0;
        // The tooltip for a point of the client area that no control covers;
        // empty for none.
        virtual QString ToolTipAt(QPoint) const { return {}; }
        // The right button or the context menu key asks for the window's menu
        // at a point of the screen.
        virtual void ContextMenuAt(QPoint) {}
        // What the window could not go on without, such as a buffer to
        // paint on (CannotAllocate.h), raised where nothing could catch it.
        virtual void Failed(const std::exception& error) = 0;
    };

    explicit FormWindow(Content& content);

    QImage image;

    // Fits the surface to the window as it stands now; at least one pixel,
    // so that drawing on a window beyond every screen is clipped, not failed.
    void Fit();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    bool ShowToolTip(QHelpEvent& e);
    QSize Reach() const;
    void MaybeShownMore();
    void WatchScreens();
    bool BuffersFit(QSize size) const;
    void Replace(QSize size);
    static QAccessibleInterface* Accessible(const QString&, QObject* object);
    void AdoptFrame();

    Content& content_;
    bool frameAdopted_ = false;
    // What a screen can show of the client area, as last fitted.
    QSize shown_;
};

}  // namespace vantrel::platform
