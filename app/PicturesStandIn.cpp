/*
 * Renders the form's window to PNG bytes through Qt's grab and image writer. The SVG form wraps
 * those same bytes as a base64 data URI inside one image element, sized to the client area.
 */
#include <QBuffer>
#include <QImageWriter>
#include <QWidget>

#include "Exception.h"
#include "Pictures.h"

namespace vantrel::platform {

std::string PictureAsPng(TForm& form) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    // grab() captures the widget with its child controls. A failed encode turns the writer's
    // message into the framework's Exception.
    if (!writer.write(form.Window()->grab().toImage())) throw Exception(writer.errorString().toStdString());
    return bytes.toStdString();
}

std::string PictureAsSvg(const TForm& form) {
    // The SVG holds a raster picture, not vector drawing. The const_cast exists only because
    // grabbing goes through the mutable form.
    const std::string png = PictureAsPng(const_cast<TForm&>(form));
    const QByteArray base64 = QByteArray::fromStdString(png).toBase64();
    const std::string w = std::to_string(form.ClientWidth()), h = std::to_string(form.ClientHeight());
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
           "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<image width=\"" + w + "\" height=\"" + h +
           "\" href=\"data:image/png;base64," + base64.toStdString() + "\"/>\n</svg>\n";
}

}  // namespace vantrel::platform
