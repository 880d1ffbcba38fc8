#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "platform/components/Exception.h"
#include "platform/forms/Form.h"
#include "Pictures.h"

namespace vantrel::platform {

// Encoding in memory leaves the library no file to fail on: whoever writes
// the bytes sees every write error with its errno.
std::string PictureAsPng(TForm& form) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    const QRect picture(0, 0, form.PictureWidth(), form.PictureHeight());
    if (!writer.write(form.Window()->grab(picture).toImage())) throw Exception(writer.errorString().toStdString());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace vantrel::platform
