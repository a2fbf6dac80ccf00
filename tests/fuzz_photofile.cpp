// libFuzzer target for opening a photo: arbitrary bytes as a file's, a
// pipe's or a copied picture's. Whatever the bytes, the answer is a photo the
// reader can take (RGB888, with colour, within 50 megapixels) or one Spanish
// sentence, never a crash, a hang or a sanitizer report. Broken JPEGs and
// PNGs, bad EXIF, lying sizes and every format Qt's image handlers sniff go
// through here.
#include "ui/photoloader.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void check(const LoadedPhoto& photo)
{
    if (photo.image.isNull()) {
        require(!photo.error.isEmpty() && photo.error.endsWith(u'.'));
        return;
    }
    require(photo.error.isEmpty());
    require(photo.image.format() == QImage::Format_RGB888);
    require(qint64(photo.image.width()) * photo.image.height() <= kLargestPhotoPixels);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // LeakSanitizer reported 2032 bytes from GLib's g_malloc0 as lost, with
    // no deeper stack, on a broken AVIF after 184 000 and 506 000 inputs of
    // two runs (large pictures once decoded, which Qt converts on its thread
    // pool), and never on the input alone; with Qt's own event loop instead
    // of GLib's, 2.8 million inputs showed none. The decoding is the same.
    qputenv("QT_NO_GLIB", "1");
    // The image handlers other than PNG's, BMP's and the like are plugins,
    // found as the program finds them.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    check(LoadPhotoData(bytes));
    QBuffer pipe;
    pipe.setData(bytes);
    pipe.open(QIODevice::ReadOnly);
    check(LoadPhotoStream(pipe));
    return 0;
}
