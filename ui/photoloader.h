#pragma once
// Opening a photo for the reader: decoded with Qt (JPEG, PNG, WebP where its
// plugin is installed) or, as phones store them, HEIF and AVIF by the module
// of ui/heifmodule.h; turned the way its EXIF orientation says, and refused
// before anything large is allocated when it is too big, broken, not an
// image, or has no colour. Each refusal is one Spanish sentence. A photo
// stored with a palette is smoothed over its dither, one with transparent
// parts laid on white. And the smaller copy of
// a photo that the photo view draws from.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "vision/reader.h"

#include <optional>

class QIODevice;

struct LoadedPhoto {
    QImage image;   // RGB888, the right way up
    QString error;  // when image is null
};

inline constexpr qint64 kLargestPhotoFile = 50LL * 1024 * 1024; // bytes
inline constexpr qint64 kLargestPhotoPixels = 50LL * 1000 * 1000;

// A named pipe or a device is read only where `pipes` says so: its size is
// known only once read, and it may wait for a writer.
enum class Pipes { Refused, Read };
LoadedPhoto LoadPhotoFile(const QString& path, Pipes pipes = Pipes::Refused);
// By the name as the system holds it, bytes that need not be UTF-8.
LoadedPhoto LoadPhotoNativeFile(const QByteArray& nativePath, Pipes pipes = Pipes::Refused);
LoadedPhoto LoadPhotoData(const QByteArray& data);
// A photo read from a pipe or the standard input, no more than a file may hold.
LoadedPhoto LoadPhotoStream(QIODevice& stream);
// A picture another program copied or dragged, as it encoded it. Its bytes
// are here already, so no cap on them; the 50 megapixels still refuse it
// before it is decoded.
LoadedPhoto LoadCopiedPicture(const QByteArray& encoded);
// An image already decoded (copied within the program): checked for colour and size.
LoadedPhoto PhotoFromImage(QImage image);
// For a web address given as a photo ("https://…/r.jpg"), the sentence
// saying the program fetches nothing; empty for anything else.
QString NotFetched(const QString& text);

// An RGB888 photo no larger than `largestSide` on its longer side, for the
// view: made without a 32-bit copy of the whole photo, which for a phone's
// photo would cost more than the photo itself.
QImage ShrunkToAtMost(const QImage& rgb, int largestSide);

// An RGB888 image's pixels as the reader takes them, without a copy: the
// image must outlive the reading.
inline vision::RgbImage PixelsForReader(const QImage& image)
{
    return {image.width(), image.height(), image.constBits(), std::size_t(image.bytesPerLine())};
}
