/*
 * Builds one MIME payload from all the formats and hands it to Qt's clipboard, which takes
 * ownership of it. "text/plain" is stored as UTF-8 text, every other type as its raw bytes, and
 * PNG data is also decoded into an image.
 */
#include "Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

namespace vantrel::platform {

void SetClipboard(const std::vector<ClipboardFormat>& formats) {
    auto* data = new QMimeData;
    for (const ClipboardFormat& f : formats) {
        const QByteArray bytes = QByteArray::fromStdString(f.bytes);
        if (f.mimeType == "text/plain") data->setText(QString::fromUtf8(bytes));
        else data->setData(QString::fromStdString(f.mimeType), bytes);
        if (f.mimeType == "image/png") data->setImageData(QImage::fromData(bytes, "PNG"));
    }
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace vantrel::platform
