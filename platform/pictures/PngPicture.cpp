#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include "Pictures.h"
#include "platform/components/CannotAllocate.h"
#include "platform/components/Exception.h"
#include "platform/forms/Form.h"

namespace vantrel::platform {

namespace {

// The area of the window drawn into a picture of its size in device pixels,
// as QWidget::grab draws it; grab gives a picture it could not allocate to
// its painter all the same, which only warns, so the picture is had here first.
QImage windowPicture(QWidget& window, QRect area) {
    area &= window.rect();
    const qreal ratio = window.devicePixelRatioF();
    QPixmap picture((QSizeF(area.size()) * ratio).toSize());
    if (picture.isNull()) throw CannotAllocate("the picture");
    picture.setDevicePixelRatio(ratio);
    window.render(&picture, QPoint(), QRegion(area),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    return picture.toImage();
}

}  // namespace

// Encoding in memory leaves the library no file to fail on: whoever writes
// the bytes sees every write error with its errno.
std::string PictureAsPng(TForm& form) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    const QRect made(0, 0, form.PictureWidth(), form.PictureHeight());
    if (!writer.write(windowPicture(*form.Window(), made))) throw Exception(writer.errorString().toStdString());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace vantrel::platform
