#include "ui/photoloader.h"

#include "ui/heifmodule.h"
#include "ui/modules.h"

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// Whether every pixel is a shade of grey (a few levels of noise allowed).
bool IsGreyscale(const QImage& image)
{
    if (image.isGrayscale())
        return true;
    const int step = std::max(1, int(std::sqrt(double(image.width()) * image.height() / 40000.0)));
    for (int y = 0; y < image.height(); y += step) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); x += step) {
            const uchar* p = row + 3 * x;
            if (std::abs(p[0] - p[1]) > 6 || std::abs(p[1] - p[2]) > 6 || std::abs(p[0] - p[2]) > 6)
                return false;
        }
    }
    return true;
}

// A photo stored with a palette of 256 colours or fewer (a GIF, a PNG made
// smaller) was dithered: its colours are spread over specks of the nearest
// few, and a band or the background reads as noise. The mean of each 3 × 3
// pixels, in two passes, brings the colours back: of the development photos
// so stored, the reader read 59 % exactly, and 76 % so smoothed (83 % as JPEG).
// In place, a row or two aside at a time: a palette image may be large.
void SmoothOverItsDither(QImage& rgb)
{
    const int w = rgb.width(), h = rgb.height();
    const std::size_t rowBytes = std::size_t(3 * w);
    std::vector<uchar> before(rowBytes), above(rowBytes), here(rowBytes);
    for (int y = 0; y < h; ++y) {
        uchar* row = rgb.scanLine(y);
        std::copy_n(row, rowBytes, before.begin());
        for (int x = 0; x < w; ++x) {
            const uchar* left = before.data() + 3 * std::max(0, x - 1);
            const uchar* right = before.data() + 3 * std::min(w - 1, x + 1);
            for (int c = 0; c < 3; ++c)
                row[3 * x + c] = uchar((left[c] + before[std::size_t(3 * x + c)] + right[c] + 1) / 3);
        }
    }
    std::copy_n(rgb.constScanLine(0), rowBytes, above.begin());
    for (int y = 0; y < h; ++y) {
        uchar* row = rgb.scanLine(y);
        std::copy_n(row, rowBytes, here.begin());
        const uchar* below = y + 1 < h ? rgb.constScanLine(y + 1) : here.data();
        for (std::size_t i = 0; i < rowBytes; ++i)
            row[i] = uchar((above[i] + here[i] + below[i] + 1) / 3);
        std::swap(above, here);
    }
}

// An sRGB picture saved without its profile is often described by a plain
// 2.2 curve on sRGB's primaries: PNG's gAMA and cHRM chunks, which the PNG
// standard has stand in for sRGB and image tools write so. Taken at its
// word, the curve would darken the darks, where the bands are.
bool SrgbLooselyDescribed(const QColorSpace& space)
{
    if (space.transferFunction() != QColorSpace::TransferFunction::Gamma || std::abs(space.gamma() - 2.2f) > 0.01f)
        return false;
    const QColorTransform toSrgbPrimaries =
        space.transformationToColorSpace(QColorSpace(QColorSpace::Primaries::SRgb, space.gamma()));
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    // Colours within either gamut, so that none is clipped to look alike.
    for (const QRgb colour : {qRgb(180, 60, 60), qRgb(60, 180, 60), qRgb(60, 60, 180), qRgb(128, 128, 128)}) {
        const QRgb mapped = toSrgbPrimaries.map(colour);
        if (!near(qRed(mapped), qRed(colour)) || !near(qGreen(mapped), qGreen(colour))
            || !near(qBlue(mapped), qBlue(colour)))
            return false;
    }
    return true;
}

// Many phones store photos in a wider gamut than sRGB (Display P3) and say
// so in the file's colour profile; the reader's colours are sRGB's, and a
// photo's own values read as sRGB look duller than they are.
bool InAnotherColourSpace(const QImage& image)
{
    const QColorSpace space = image.colorSpace();
    return space.isValid() && space != QColorSpace(QColorSpace::SRgb) && !SrgbLooselyDescribed(space);
}

LoadedPhoto Fail(const QString& error)
{
    return {QImage(), error};
}

LoadedPhoto TooManyPixels()
{
    return Fail(QStringLiteral("La imagen tiene más de 50 megapíxeles: redúzcala antes de abrirla."));
}

LoadedPhoto Damaged()
{
    return Fail(QStringLiteral("La imagen está dañada o incompleta y no se puede leer."));
}

// Where a JPEG's first scan begins: after the segments that come before it,
// each of which says its length (an EXIF thumbnail within them is a JPEG of
// its own, end marker and all). -1 where the segments do not add up.
qint64 FirstScanStart(QIODevice& device)
{
    qint64 at = 2;
    while (at + 2 <= device.size() && device.seek(at)) { // a buffer warns of a seek past its end
        const QByteArray marker = device.read(4);
        if (marker.size() < 2 || quint8(marker[0]) != 0xFF)
            return -1;
        const quint8 kind = quint8(marker[1]);
        if (kind == 0xFF) { // fill before a marker
            ++at;
            continue;
        }
        if (kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7)) { // markers without a length
            at += 2;
            continue;
        }
        if (marker.size() < 4)
            return -1;
        const qint64 length = (qint64(quint8(marker[2])) << 8) | quint8(marker[3]);
        if (length < 2)
            return -1;
        at += 2 + length;
        if (kind == 0xDA)
            return at;
    }
    return -1;
}

// Whether the end-of-image marker comes anywhere from `from` on, read a
// block at a time. Within a scan's data a 0xFF byte is always followed by 0
// or a restart marker, so the first end marker there ends the image.
bool EndMarkerFrom(QIODevice& device, qint64 from)
{
    constexpr qint64 kBlock = 64 * 1024;
    if (from >= device.size() || !device.seek(from))
        return false;
    bool afterFF = false;
    while (!device.atEnd()) {
        const QByteArray block = device.read(kBlock);
        if (block.isEmpty())
            return false;
        if (afterFF && quint8(block[0]) == 0xD9)
            return true;
        if (block.contains(QByteArray("\xFF\xD9", 2)))
            return true;
        afterFF = quint8(block.back()) == 0xFF;
    }
    return false;
}

// Qt fills a JPEG that ends early with grey and calls it read: a whole JPEG
// ends its image with the end-of-image marker. Most end the file with it (a
// little padding after it allowed), which the last kilobyte shows; a phone's
// "motion photo" carries a video after it, so where the last kilobyte has
// none the scan's data is looked through. Looked at before the image reader
// touches the device.
bool CutShortJpeg(QIODevice& device)
{
    const QByteArray start = device.peek(2);
    if (start != QByteArray("\xFF\xD8", 2))
        return false;
    const qint64 tail = std::min<qint64>(device.size(), 1024);
    bool whole = device.seek(device.size() - tail) && device.read(tail).contains(QByteArray("\xFF\xD9", 2));
    if (!whole) {
        const qint64 scan = FirstScanStart(device);
        whole = scan > 0 && EndMarkerFrom(device, scan);
    }
    device.seek(0);
    return !whole;
}

// The checksum of the next `length` bytes of the device, a block at a time:
// CRC-32, as PNG's chunks carry it.
std::optional<quint32> Crc32Of(QIODevice& device, qint64 length)
{
    constexpr qint64 kBlock = 256 * 1024;
    uLong crc = crc32(0, nullptr, 0);
    while (length > 0) {
        const QByteArray block = device.read(std::min(length, kBlock));
        if (block.isEmpty())
            return std::nullopt;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.constData()), uInt(block.size()));
        length -= block.size();
    }
    return quint32(crc);
}

// The order libpng holds a PNG's chunks to, refusing aloud, on standard
// error, a picture out of it: its header first, one palette at most, before
// the image data in a palette's picture, its end after that data; and a
// chunk's type is four letters.
class PngChunkOrder
{
public:
    // False where libpng would refuse the chunk; `data` holds the start of a
    // header's data.
    bool Takes(const QByteArray& type, bool first, const QByteArray& data)
    {
        const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        const bool header = type == "IHDR";
        if (!std::all_of(type.begin(), type.end(), letter) || first != header)
            return false;
        if ((type == "IEND" && !m_imageData) || (type == "IDAT" && m_paletteNeeded) || (type == "PLTE" && m_palette))
            return false;
        constexpr char kWithAPalette = 3; // the header's colour type, its tenth byte
        if (header)
            m_paletteNeeded = data.size() >= 10 && data[9] == kWithAPalette;
        m_palette = m_palette || type == "PLTE";
        m_paletteNeeded = m_paletteNeeded && !m_palette;
        m_imageData = m_imageData || type == "IDAT";
        return true;
    }

private:
    bool m_imageData = false;
    bool m_palette = false;
    bool m_paletteNeeded = false;
};

// libpng says itself, on standard error and past Qt, what it finds wrong: a
// PNG that ends before its last chunk, as an interrupted download does, whose
// chunk the picture needs is not what its checksum says, as a damaged copy
// has it, or whose chunks are out of order is refused before libpng reads it.
// Each chunk is its data's length, its type, the data and a checksum of the
// type and the data; a chunk whose type begins in lower case is a note the
// picture does without (libpng leaves a damaged one out).
bool CutShortOrDamagedPng(QIODevice& device)
{
    if (device.peek(8) != QByteArray("\x89PNG\r\n\x1a\n", 8))
        return false;
    PngChunkOrder order;
    bool whole = false;
    for (qint64 at = 8; device.seek(at);) {
        const QByteArray header = device.read(8);
        if (header.size() < 8)
            break;
        const qint64 length = qFromBigEndian<quint32>(header.constData());
        if (at + 12 + length > device.size())
            break;
        const QByteArray type = header.mid(4);
        if (!order.Takes(type, at == 8, type == "IHDR" ? device.peek(10) : QByteArray()))
            break;
        const bool needed = header[4] >= 'A' && header[4] <= 'Z';
        if (needed) {
            device.seek(at + 4);
            const std::optional<quint32> crc = Crc32Of(device, 4 + length);
            const QByteArray stored = device.read(4);
            if (!crc || stored.size() < 4 || *crc != qFromBigEndian<quint32>(stored.constData()))
                break;
        }
        at += 12 + length;
        if (type == "IEND") {
            whole = true;
            break;
        }
    }
    device.seek(0);
    return !whole;
}

// Qt reads a GIF or a BMP that ends early as if the rest were there. A
// GIF's blocks are walked to its trailer: an image's data and an extension
// each run in sub-blocks of at most 255 bytes, each after its length, until
// a length of 0. One that ends within a block was cut short; one that ends
// between blocks is whole (some programs leave the trailer out).
bool CutShortGif(QIODevice& device)
{
    const QByteArray start = device.peek(13);
    if (start.size() < 13 || !(start.startsWith("GIF87a") || start.startsWith("GIF89a")))
        return false;
    const auto colourTableBytes = [](int packed) { return packed & 0x80 ? 3 << ((packed & 7) + 1) : 0; };
    const auto next = [&] {
        char byte = 0;
        return device.getChar(&byte) ? int(quint8(byte)) : -1;
    };
    const auto skip = [&](qint64 count) { return device.skip(count) == count; }; // within what is buffered
    const auto pastSubBlocks = [&] { // false where the file ends within them
        for (int length = next(); length != 0; length = next())
            if (length < 0 || !skip(length))
                return false;
        return true;
    };
    bool whole = skip(13 + colourTableBytes(quint8(start[10])));
    for (int kind = next(); whole && (kind == 0x21 || kind == 0x2C); kind = next()) {
        if (kind == 0x21) { // an extension: its label, then its sub-blocks
            whole = next() >= 0 && pastSubBlocks();
        } else { // an image: where it lies, its own colours, its code size, then its data
            const QByteArray descriptor = device.read(9);
            whole = descriptor.size() == 9 && skip(colourTableBytes(quint8(descriptor[8]))) && next() >= 0
                && pastSubBlocks();
        }
    }
    device.seek(0);
    return !whole; // ended between blocks, at its trailer or at what Qt will make of it
}

// A BMP says where its pixels begin and how many rows of how many bits it
// holds, or, compressed, how many bytes they take (0 where it does not say).
// The last row's padding may be missing.
bool CutShortBmp(QIODevice& device)
{
    const QByteArray header = device.peek(38);
    if (header.size() < 26 || !header.startsWith("BM"))
        return false;
    const auto le16 = [&](int at) { return qint64(qFromLittleEndian<quint16>(header.constData() + at)); };
    const auto le32 = [&](int at) { return qint64(qFromLittleEndian<qint32>(header.constData() + at)); };
    const qint64 pixelsAt = le32(10), infoSize = le32(14);
    qint64 width = 0, height = 0, bits = 0, compression = 0, pixelBytes = 0;
    if (infoSize == 12) { // the oldest header, of 16-bit sizes
        width = le16(18);
        height = le16(20);
        bits = le16(24);
    } else if (infoSize >= 40 && header.size() >= 38) {
        width = std::abs(le32(18));
        height = std::abs(le32(22)); // rows from the top where it is less than 0
        bits = le16(28);
        compression = le32(30);
        pixelBytes = le32(34);
    }
    constexpr qint64 kLongestSide = 1 << 20; // beyond it, the megapixels refuse it
    if (width <= 0 || height <= 0 || width > kLongestSide || height > kLongestSide || pixelsAt <= 0)
        return false;
    constexpr qint64 kUncompressed = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression == kUncompressed || compression == kBitFields || compression == kAlphaBitFields) {
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        return device.size() < pixelsAt + rowBytes * (height - 1) + (width * bits + 7) / 8;
    }
    return device.size() < pixelsAt + pixelBytes;
}

// Qt reads WebP only with the image formats plugin, a package of its own;
// a WebP file without it is an image all the same, and the user is told what
// is missing instead of that it is no image.
bool WebpWithoutItsPlugin(QIODevice& device)
{
    const QByteArray start = device.peek(12);
    const bool webp = start.size() == 12 && start.startsWith("RIFF") && start.mid(8) == "WEBP";
    return webp && !QImageReader::supportedImageFormats().contains("webp");
}

// Many phones store their photos as HEIF (HEIC) or AVIF, which Qt reads
// only with a plugin Debian does not ship: they go to a module of our own.
// Both begin with an ISO media file's `ftyp` box: its size, its type, the
// major brand, a version, and the brands the file is compatible with, where
// some cameras name HEIF under a major brand of their own.
bool HeifOrAvif(QIODevice& device)
{
    const QByteArray start = device.peek(64);
    if (start.size() < 16 || start.mid(4, 4) != "ftyp")
        return false;
    static const QList<QByteArray> kBrands{"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs",
                                           "mif1", "msf1", "avif", "avis"};
    const qsizetype boxEnd = std::min<qsizetype>(start.size(), qFromBigEndian<quint32>(start.constData()));
    if (kBrands.contains(start.mid(8, 4)))
        return true;
    for (qsizetype brand = 16; brand + 4 <= boxEnd; brand += 4)
        if (kBrands.contains(start.mid(brand, 4)))
            return true;
    return false;
}

// Qt's image handlers say in English on standard error what they found wrong
// in a broken file, and its colour management what is wrong with a photo's
// colour profile (then left aside: the photo is read as sRGB); the user is
// told in one Spanish sentence instead, or nothing.
// (QT_LOGGING_RULES still lets a developer hear them.)
void QuietImageHandlers()
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(
            QStringLiteral("qt.gui.imageio*=false\nqt.imageformats*=false\nqt.gui.icc*=false\ncromabanda.tiff=false"));
        return true;
    }();
    (void)quiet;
}

Q_LOGGING_CATEGORY(lcTiff, "cromabanda.tiff")

void ToTiffLog(const char* module, const char* format, va_list arguments)
{
    if (!lcTiff().isWarningEnabled())
        return;
    char said[512];
    std::vsnprintf(said, sizeof said, format, arguments);
    qCWarning(lcTiff, "%s: %s", module ? module : "libtiff", said);
}

// Qt's TIFF handler leaves libtiff to say in English on standard error what it
// finds wrong in a file. The handler has loaded libtiff by the time it is
// chosen, so its messages are sent to a logging category, off as Qt's
// handlers' are (QT_LOGGING_RULES="cromabanda.tiff=true" to hear them).
void QuietTiffLibrary()
{
    static const bool quiet = [] {
        void* library = dlopen("libtiff.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return false;
        using Handler = void (*)(const char*, const char*, va_list);
        using SetHandler = Handler (*)(Handler);
        for (const char* setter : {"TIFFSetErrorHandler", "TIFFSetWarningHandler"})
            if (const auto set = reinterpret_cast<SetHandler>(dlsym(library, setter)))
                set(&ToTiffLog);
        dlclose(library); // only undoes the count RTLD_NOLOAD added
        return true;
    }();
    (void)quiet;
}

// The kinds of picture Qt opens for the program, as its handlers name them.
// Left to itself, Qt tries every handler installed, and some take arbitrary
// bytes for theirs: TGA's, whose files have no signature, spent minutes on
// 309 bytes the fuzzer made. Photos come as none of those kinds.
bool KindWeOpen(const QByteArray& format)
{
    static const QList<QByteArray> kKinds{"jpeg", "png", "webp", "bmp", "gif", "tiff"};
    return kKinds.contains(format);
}

const heif::DecoderModule* HeifDecoder(std::string& error)
{
    static const heif::DecoderModule* loaded = nullptr;
    if (!loaded)
        loaded = ModuleEntryPoints<heif::DecoderModule>("libcromabanda-heif.so", heif::kDecoderModuleSymbol,
                                                        heif::kDecoderModuleVersion, "lector de fotos HEIF y AVIF",
                                                        error);
    return loaded;
}

unsigned char* RoomInImage(void* caller, int width, int height, bool withAlpha, std::size_t& bytesPerLine)
{
    QImage& image = *static_cast<QImage*>(caller);
    image = QImage(width, height, withAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull())
        return nullptr;
    bytesPerLine = std::size_t(image.bytesPerLine());
    return image.bits();
}

// Phones say which colours a HEIF photo's values mean either with a
// profile, as JPEGs do, or with the number of a standard set of primaries.
QColorSpace ColourSpaceOf(const heif::Decoded& decoded)
{
    if (!decoded.iccProfile.empty())
        return QColorSpace::fromIccProfile(QByteArray::fromRawData(
            reinterpret_cast<const char*>(decoded.iccProfile.data()), qsizetype(decoded.iccProfile.size())));
    constexpr int kDisplayP3 = 12; // ITU-T H.273
    return decoded.colourPrimaries == kDisplayP3 ? QColorSpace(QColorSpace::DisplayP3) : QColorSpace();
}

LoadedPhoto DecodeHeif(QIODevice& device)
{
    std::string why;
    const heif::DecoderModule* decoder = HeifDecoder(why);
    if (!decoder)
        return Fail(QString::fromStdString(why));
    device.seek(0);
    const QByteArray data = device.readAll();
    QImage image;
    const heif::Decoded decoded = decoder->decode(reinterpret_cast<const unsigned char*>(data.constData()),
                                                  std::size_t(data.size()), kLargestPhotoPixels,
                                                  {&image, &RoomInImage});
    switch (decoded.outcome) {
    case heif::Outcome::Decoded:
        break;
    case heif::Outcome::TooLarge:
        return TooManyPixels();
    case heif::Outcome::TooLong:
        static_assert(heif::kLongestSide == 10000, "the sentence names the longest side");
        return Fail(QStringLiteral("La imagen mide más de 10\u00a0000 píxeles de lado: redúzcala antes de abrirla."));
    case heif::Outcome::Unsupported:
        return Fail(QStringLiteral("La foto HEIF o AVIF está guardada de una forma que el programa no puede abrir: "
                                   "guárdela como JPEG o PNG."));
    case heif::Outcome::Broken:
        return Damaged();
    }
    image.setColorSpace(ColourSpaceOf(decoded));
    return PhotoFromImage(std::move(image));
}

LoadedPhoto Decode(QIODevice& device)
{
    QuietImageHandlers();
    if (device.size() == 0) // a copy or download that failed leaves one
        return Fail(QStringLiteral("El archivo está vacío: no tiene ninguna foto."));
    if (CutShortJpeg(device) || CutShortOrDamagedPng(device) || CutShortGif(device) || CutShortBmp(device))
        return Damaged();
    if (WebpWithoutItsPlugin(device))
        return Fail(QStringLiteral("Las fotos WebP necesitan el complemento de formatos de imagen de Qt "
                                   "(paquete qt6-image-formats-plugins), que no está instalado."));
    if (HeifOrAvif(device))
        return DecodeHeif(device);
    QImageReader reader(&device);
    reader.setAutoTransform(true); // EXIF orientation: phone photos are often stored sideways
    // Room for the largest photo as Qt decodes the deepest ones, 16 bits a
    // channel with alpha, so that only the 50 megapixels refuse a photo.
    reader.setAllocationLimit(int(kLargestPhotoPixels * 8 / (1024 * 1024)) + 1);
    if (!reader.canRead() || !KindWeOpen(reader.format()))
        return Fail(QStringLiteral("El archivo no es una imagen que se pueda abrir (JPEG, PNG, WebP, HEIF o AVIF)."));
    if (reader.format() == "tiff")
        QuietTiffLibrary();
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kLargestPhotoPixels)
        return TooManyPixels();
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return Damaged();
    return PhotoFromImage(std::move(image));
}

// A picture cut out of its background (a PNG, or an image copied from a web
// page) keeps colours under its transparent parts that no one sees, often
// black; it is read as viewers show it, on white. Premultiplied, each channel
// is at most its alpha, so adding what is transparent cannot overflow.
QImage LaidOnWhite(QImage image)
{
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int clear = 255 - qAlpha(pixel[x]);
            pixel[x] = qRgb(qRed(pixel[x]) + clear, qGreen(pixel[x]) + clear, qBlue(pixel[x]) + clear);
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

} // namespace

LoadedPhoto PhotoFromImage(QImage decoded)
{
    if (decoded.isNull())
        return Fail(QStringLiteral("No hay ninguna imagen."));
    if (qint64(decoded.width()) * decoded.height() > kLargestPhotoPixels)
        return TooManyPixels();
    const bool withAPalette = decoded.format() == QImage::Format_Indexed8;
    if (decoded.hasAlphaChannel())
        decoded = LaidOnWhite(std::move(decoded));
    // Converted within its own pixels where no one else holds them: a large
    // photo decoded as 32 bits would otherwise be held twice for a moment.
    QImage image = std::move(decoded).convertToFormat(QImage::Format_RGB888);
    if (withAPalette)
        SmoothOverItsDither(image);
    if (InAnotherColourSpace(image))
        image.convertToColorSpace(QColorSpace::SRgb);
    if (IsGreyscale(image))
        return Fail(QStringLiteral("La foto está en escala de grises: sin color no se pueden leer las franjas."));
    return {image, {}};
}

QImage ShrunkToAtMost(const QImage& rgb, int largestSide)
{
    const int longer = std::max(rgb.width(), rgb.height());
    if (longer <= largestSide)
        return rgb;
    // First the mean of each block of k × k pixels, k the most that leaves
    // the copy at least as large as asked, row by row; then Qt's smooth
    // scaling, whose 32-bit copy is then of that smaller image.
    const QSize size = rgb.size().scaled(largestSide, largestSide, Qt::KeepAspectRatio); // the photo's own shape
    const int k = longer / largestSide;
    if (k == 1)
        return rgb.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage blocks(rgb.width() / k, rgb.height() / k, QImage::Format_RGB888);
    std::vector<int> sums(std::size_t(3 * blocks.width()));
    for (int by = 0; by < blocks.height(); ++by) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = by * k; y < (by + 1) * k; ++y) {
            const uchar* pixel = rgb.constScanLine(y);
            for (int* sum = sums.data(); sum != sums.data() + sums.size(); sum += 3)
                for (int i = 0; i < k; ++i, pixel += 3) {
                    sum[0] += pixel[0];
                    sum[1] += pixel[1];
                    sum[2] += pixel[2];
                }
        }
        uchar* out = blocks.scanLine(by);
        for (std::size_t i = 0; i < sums.size(); ++i)
            out[i] = uchar((sums[i] + k * k / 2) / (k * k));
    }
    return blocks.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

LoadedPhoto LoadPhotoFile(const QString& path, Pipes pipes)
{
    return LoadPhotoNativeFile(QFile::encodeName(path), pipes);
}

namespace {

QString CannotRead(const QString& path)
{
    return QStringLiteral("No se puede leer el archivo «%1».").arg(path);
}

} // namespace

QString NotFetched(const QString& text)
{
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://\\S+$"));
    const QString word = text.trimmed();
    if (!address.match(word).hasMatch() || word.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return {};
    return QStringLiteral("«%1» es una dirección de la red, y el programa no descarga nada: "
                          "guarde la foto en un archivo y ábrala.").arg(word);
}

// Opened by the name's own bytes, and then looked at through what was opened:
// a name that is not UTF-8 (from an old archive, say) would not come back
// from a QString. Opened first without waiting, as a pipe waits for its writer.
LoadedPhoto LoadPhotoNativeFile(const QByteArray& nativePath, Pipes pipes)
{
    const QString path = QFile::decodeName(nativePath);
    const int descriptor = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return Fail(CannotRead(path));
        const QString address = NotFetched(path);
        return Fail(address.isEmpty() ? QStringLiteral("No existe el archivo «%1».").arg(path) : address);
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) { // closes it from here on
        ::close(descriptor);
        return Fail(CannotRead(path));
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return Fail(CannotRead(path));
    if (S_ISDIR(info.st_mode))
        return Fail(QStringLiteral("«%1» es una carpeta, no una foto.").arg(path));
    const bool regular = S_ISREG(info.st_mode);
    // A pipe waits for its writer, so only the command line reads one.
    if (!regular && pipes == Pipes::Refused)
        return Fail(QStringLiteral("«%1» no es un archivo, sino una tubería o un dispositivo.").arg(path));
    if (regular && info.st_size > kLargestPhotoFile)
        return Fail(QStringLiteral("El archivo pasa de 50 MB: no parece una foto de un resistor."));
    if (regular)
        return Decode(file);
    // Opened again, waiting for the writer: opened without, a pipe with no
    // writer yet reads as empty.
    QFile stream;
    const int waiting = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC);
    if (waiting < 0)
        return Fail(CannotRead(path));
    if (!stream.open(waiting, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(waiting);
        return Fail(CannotRead(path));
    }
    return LoadPhotoStream(stream);
}

LoadedPhoto LoadPhotoStream(QIODevice& stream)
{
    QByteArray data;
    constexpr qint64 kChunk = 64 * 1024;
    while (data.size() <= kLargestPhotoFile) {
        const QByteArray chunk = stream.read(kChunk); // waits for the writer; empty at the end
        if (chunk.isEmpty())
            break;
        data += chunk;
    }
    return LoadPhotoData(data);
}

LoadedPhoto LoadPhotoData(const QByteArray& data)
{
    if (data.size() > kLargestPhotoFile)
        return Fail(QStringLiteral("El archivo pasa de 50 MB: no parece una foto de un resistor."));
    return LoadCopiedPicture(data);
}

namespace {

// Qt's image handlers seek wherever a broken picture points, past its end too:
// a file then says no, and so does this buffer, without QBuffer's English
// warning on standard error.
class PictureInMemory : public QBuffer
{
public:
    using QBuffer::QBuffer;
    bool seek(qint64 position) override { return position >= 0 && position <= size() && QBuffer::seek(position); }
};

} // namespace

LoadedPhoto LoadCopiedPicture(const QByteArray& encoded)
{
    QByteArray copy = encoded; // shared, not copied: the buffer only reads it
    PictureInMemory buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer);
}
