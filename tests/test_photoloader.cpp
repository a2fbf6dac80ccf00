// Opening photos: turned by their EXIF orientation, and refused with one
// sentence, before anything large is allocated, when they cannot be used.
#include "tests/encoded.h"
#include "tests/images/colourful.h"
#include "ui/photoloader.h"

#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>
#include <thread>

namespace {

// The most any channel of any pixel differs between two images of a size.
int FarthestApart(const QImage& a, const QImage& b)
{
    int farthest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            farthest = std::max({farthest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                 std::abs(p.blue() - q.blue())});
        }
    return farthest;
}

quint32 Crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header says `width` × `height` pixels, with a few bytes of data:
// what an attacker would send to make a reader allocate gigabytes.
QByteArray PngClaiming(quint32 width, quint32 height)
{
    QByteArray png = Encoded(Colourful(2, 2), "png");
    QByteArray header = png.mid(12, 17); // "IHDR" and its 13 bytes
    for (int i = 0; i < 4; ++i) {
        header[4 + i] = char(width >> (24 - 8 * i));
        header[8 + i] = char(height >> (24 - 8 * i));
    }
    const quint32 crc = Crc32(header);
    png.replace(12, 17, header);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

// `png` with a chunk of `type` and `data` after its header.
QByteArray WithChunk(const QByteArray& png, const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(Crc32(type + data), crc.data());
    return png.left(33) + chunk + crc + png.mid(33);
}

// PNG's gAMA (the file's gamma, times 100 000) and cHRM (white point, red,
// green and blue, x and y times 100 000) chunks.
QByteArray Described(const QByteArray& png, quint32 gamma, const QList<quint32>& primaries)
{
    QByteArray gammaData(4, '\0'), primariesData(4 * primaries.size(), '\0');
    qToBigEndian(gamma, gammaData.data());
    for (qsizetype i = 0; i < primaries.size(); ++i)
        qToBigEndian(primaries[i], primariesData.data() + 4 * i);
    return WithChunk(WithChunk(png, "cHRM", primariesData), "gAMA", gammaData);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A HEIF file whose image size box says `width` × `height` pixels.
QByteArray HeifClaiming(QByteArray heif, quint32 width, quint32 height)
{
    const qsizetype box = heif.indexOf("ispe"); // then version and flags, width, height
    if (box < 0)
        return {};
    for (int i = 0; i < 4; ++i) {
        heif[box + 8 + i] = char(width >> (24 - 8 * i));
        heif[box + 12 + i] = char(height >> (24 - 8 * i));
    }
    return heif;
}

// A HEIF picture divided into tiles (libheif stores a turned one so) whose
// grid, in its item data box, says the tiles make `width` × `height`
// pixels, while its size box still says what they do make.
QByteArray HeifGridClaiming(QByteArray heif, quint16 width, quint16 height)
{
    const qsizetype grid = heif.indexOf("idat") + 4; // version, flags, rows and columns less one, width, height
    if (grid < 4 || heif[grid] != '\0' || heif[grid + 1] != '\0')
        return {};
    qToBigEndian(width, heif.data() + grid + 4);
    qToBigEndian(height, heif.data() + grid + 6);
    return heif;
}

// A HEIF file of one picture whose item location box (version 0, 4-byte
// fields) is rewritten as version 1 with construction method 2, where the
// picture is found through another item: valid, and not read by libheif.
QByteArray HeifLocatedThroughAnotherItem(const QByteArray& heif)
{
    const qsizetype box = heif.indexOf("iloc") - 4, meta = heif.indexOf("meta") - 4;
    if (box < 0 || meta < 0 || heif.mid(box + 8, 4) != QByteArray(4, '\0'))
        return {};
    const auto bigEndian = [](const QByteArray& bytes, qsizetype at) { return qFromBigEndian<quint32>(bytes.constData() + at); };
    const auto putBigEndian = [](QByteArray& bytes, qsizetype at, quint32 value) { qToBigEndian(value, bytes.data() + at); };
    const quint32 size = bigEndian(heif, box);
    QByteArray located = heif.mid(box, 18) + QByteArray("\0\x02", 2) + heif.mid(box + 18, size - 18);
    located[8] = '\x01';
    putBigEndian(located, 0, size + 2);
    putBigEndian(located, 22, bigEndian(located, 22) + 2); // the picture's data, now two bytes later
    QByteArray rewritten = heif.left(box) + located + heif.mid(box + size);
    putBigEndian(rewritten, meta, bigEndian(rewritten, meta) + 2);
    return rewritten;
}

// `jpeg` with an EXIF segment holding a small JPEG of its own, as cameras
// store a thumbnail: an end-of-image marker long before the image's end.
QByteArray WithAThumbnail(const QByteArray& jpeg)
{
    const QByteArray thumbnail = Encoded(Colourful(16, 16), "jpeg");
    const QByteArray body = QByteArray("Exif\0\0", 6) + thumbnail;
    const int length = int(body.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(body);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// What a phone's "motion photo" carries after the JPEG: a video's first box
// and its data (no 0xFF byte in it, as none need be).
QByteArray AVideoAfterIt()
{
    return QByteArray("\0\0\0\x18" "ftypmp42\0\0\0\0mp42isom", 24) + QByteArray(64 * 1024, 'v');
}

} // namespace

class TestPhotoLoader : public QObject {
    Q_OBJECT

private slots:
    void opensAPhoto_data();
    void opensAPhoto();
    void opensAHeifPhoto_data();
    void opensAHeifPhoto();
    void turnsAHeifPhotoAsItsFileSays();
    void bringsAWideGamutHeifPhotoToSrgb();
    void laysWhatIsTransparentInAHeifPhotoOnWhite();
    void opensEveryKindTheDesktopOffersItFor();
    void turnsAsTheCameraSays();
    void opensAMotionPhoto();
    void opensAGifAndABmp();
    void opensAPngWhoseNoteIsDamaged();
    void bringsAWideGamutPhotoToSrgb();
    void readsAPngDescribedAsSrgbAsSrgb_data();
    void readsAPngDescribedAsSrgbAsSrgb();
    void opensADeepPhoto();
    void laysWhatIsTransparentOnWhite_data();
    void laysWhatIsTransparentOnWhite();
    void shrinksForTheViewAsQtScales_data();
    void shrinksForTheViewAsQtScales();
    void refuses_data();
    void refuses();
    void refusesAFileOverFiftyMegabytesUnread();
    void refusesAFolder();
    void readsANamedPipeOnlyWhereAsked();
    void readsNoMoreOfADeviceThanAFileMayHold();
};

void TestPhotoLoader::opensAPhoto_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << QByteArray("png");
    QTest::newRow("JPEG") << QByteArray("jpeg");
    QTest::newRow("WebP") << QByteArray("webp");
}

void TestPhotoLoader::opensAPhoto()
{
    QFETCH(QByteArray, format);
    if (!QImageWriter::supportedImageFormats().contains(format))
        QSKIP("Qt's image formats plugin is not installed");
    const LoadedPhoto photo = LoadPhotoData(Encoded(Colourful(64, 32), format));
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    QCOMPARE(photo.image.format(), QImage::Format_RGB888);
    QCOMPARE(photo.image.size(), QSize(64, 32));
}

// Phones store photos as HEIF (HEIC) or AVIF: the same photo so stored
// opens as its JPEG does, the same way round, its colours where they were.
void TestPhotoLoader::opensAHeifPhoto_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("majorBrand"); // written over the file's own; null to keep it
    QTest::newRow("HEIC") << "d099.heic" << QByteArray();
    QTest::newRow("AVIF") << "d099.avif" << QByteArray();
    // Its compatible brands still name HEIF.
    QTest::newRow("HEIC under a major brand of its maker's") << "d099.heic" << QByteArray("MiHE");
}

void TestPhotoLoader::opensAHeifPhoto()
{
    QFETCH(QString, file);
    const LoadedPhoto jpeg = LoadPhotoFile(QStringLiteral(CROMABANDA_PHOTOS "/d099.jpg"));
    QFETCH(QByteArray, majorBrand);
    QByteArray bytes = FileBytes(QStringLiteral(CROMABANDA_PHOTOS "/") + file);
    if (!majorBrand.isNull())
        bytes.replace(8, 4, majorBrand);
    const LoadedPhoto photo = LoadPhotoData(bytes);
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    QCOMPARE(photo.image.format(), QImage::Format_RGB888);
    QCOMPARE(photo.image.size(), jpeg.image.size());
    qint64 difference = 0;
    for (int y = 0; y < jpeg.image.height(); ++y) {
        const uchar* a = jpeg.image.constScanLine(y);
        const uchar* b = photo.image.constScanLine(y);
        for (int i = 0; i < 3 * jpeg.image.width(); ++i)
            difference += std::abs(a[i] - b[i]);
    }
    const double mean = double(difference) / (3.0 * jpeg.image.width() * jpeg.image.height());
    QVERIFY2(mean < 4, qPrintable(QString::number(mean))); // about 1; mirrored or turned 24 to 28, red for blue 13
}

// A phone stores its HEIF photo as the sensor saw it and says in the file
// how to turn it.
void TestPhotoLoader::turnsAHeifPhotoAsItsFileSays()
{
    const LoadedPhoto photo = LoadPhotoFile(QStringLiteral(CROMABANDA_IMAGES "/to-be-turned.heic"));
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    const QImage upright = Colourful(64, 32).transformed(QTransform().rotate(90)); // a quarter clockwise
    QCOMPARE(photo.image.size(), upright.size());
    const int farthest = FarthestApart(upright, photo.image);
    QVERIFY2(farthest <= 6, qPrintable(QString::number(farthest)));
}

// An ICC profile of Display P3 in a HEIF photo, as phones save them.
void TestPhotoLoader::bringsAWideGamutHeifPhotoToSrgb()
{
    const LoadedPhoto photo = LoadPhotoFile(QStringLiteral(CROMABANDA_IMAGES "/colourful-p3.heic"));
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    const QImage shown = Colourful(64, 32);
    const int farthest = FarthestApart(shown, photo.image);
    // Stored losslessly, but as YCbCr: a few levels off. Read as sRGB, 56.
    QVERIFY2(farthest <= 6, qPrintable(QString::number(farthest)));
}

// Its right half transparent (black under it), losslessly stored.
void TestPhotoLoader::laysWhatIsTransparentInAHeifPhotoOnWhite()
{
    const LoadedPhoto photo = LoadPhotoFile(QStringLiteral(CROMABANDA_IMAGES "/half-transparent.heic"));
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    QCOMPARE(photo.image.size(), QSize(64, 32));
    QCOMPARE(photo.image.pixelColor(48, 16), QColor(Qt::white));
    const QColor left = photo.image.pixelColor(8, 16), drawn = Colourful(64, 32).pixelColor(8, 16);
    QVERIFY2(std::abs(left.red() - drawn.red()) <= 3 && std::abs(left.green() - drawn.green()) <= 3
                 && std::abs(left.blue() - drawn.blue()) <= 3,
             qPrintable(left.name() + " against " + drawn.name()));
}

// A file manager offers the program ("Abrir con") for the image types its
// desktop entry names: each must be one it opens, and none it opens left out.
void TestPhotoLoader::opensEveryKindTheDesktopOffersItFor()
{
    QFile entry(QStringLiteral(CROMABANDA_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList offered;
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith("MimeType="))
            offered = QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
    // The kinds "Abrir foto…" lists.
    for (const char* kind : {"image/jpeg", "image/png", "image/webp", "image/bmp", "image/gif", "image/tiff"})
        QVERIFY2(offered.contains(QLatin1String(kind)), qPrintable(offered.join(u';') + " leaves out " + kind));
    // Those Qt has no reader for here, which the program decodes itself.
    const QMap<QString, QString> ownDecoder{{"image/heic", CROMABANDA_PHOTOS "/d099.heic"},
                                            {"image/heif", CROMABANDA_IMAGES "/half-transparent.heic"},
                                            {"image/avif", CROMABANDA_PHOTOS "/d099.avif"}};
    for (const QString& type : ownDecoder.keys())
        QVERIFY2(offered.contains(type), qPrintable(offered.join(u';') + " leaves out " + type));
    for (const QString& type : offered) {
        if (ownDecoder.contains(type)) {
            const LoadedPhoto photo = LoadPhotoFile(ownDecoder.value(type));
            QVERIFY2(!photo.image.isNull(), qPrintable(type + ": " + photo.error));
            continue;
        }
        const QList<QByteArray> readable = QImageReader::imageFormatsForMimeType(type.toUtf8());
        QVERIFY2(!readable.isEmpty(), qPrintable(type + " is offered but Qt reads no such image"));
        const QList<QByteArray> writable = QImageWriter::imageFormatsForMimeType(type.toUtf8());
        if (writable.isEmpty())
            continue; // Qt writes no GIF: reading it is Qt's own
        const LoadedPhoto photo = LoadPhotoData(Encoded(Colourful(64, 32), writable.first().constData()));
        QVERIFY2(!photo.image.isNull(), qPrintable(type + ": " + photo.error));
        QCOMPARE(photo.image.size(), QSize(64, 32));
    }
}

// Phones store many photos sideways with an orientation tag.
void TestPhotoLoader::turnsAsTheCameraSays()
{
    const LoadedPhoto photo = LoadPhotoData(Encoded(Colourful(64, 32), "jpeg", QImageIOHandler::TransformationRotate90));
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    QCOMPARE(photo.image.size(), QSize(32, 64));
}

// A motion photo is a whole JPEG with a video after its end: no photo cut short.
void TestPhotoLoader::opensAMotionPhoto()
{
    const QByteArray jpeg = WithAThumbnail(Encoded(Colourful(64, 32), "jpeg"));
    const LoadedPhoto photo = LoadPhotoData(jpeg + AVideoAfterIt());
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    QCOMPARE(photo.image.size(), QSize(64, 32));
}

// Of the kinds a camera does not save, GIF and BMP open: pictures from the
// web and from old programs.
void TestPhotoLoader::opensAGifAndABmp()
{
    for (const QByteArray& picture : {FileBytes(QStringLiteral(CROMABANDA_IMAGES "/colourful.gif")),
                                      Encoded(Colourful(64, 32), "bmp")}) {
        const LoadedPhoto photo = LoadPhotoData(picture);
        QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
        QCOMPARE(photo.image.size(), QSize(64, 32));
    }
}

// A PNG's note that does not match its checksum is left out, as viewers
// leave it out; the picture itself is whole.
void TestPhotoLoader::opensAPngWhoseNoteIsDamaged()
{
    QImage picture = Colourful(64, 32);
    picture.setText(QStringLiteral("Comment"), QStringLiteral("resistor de 4k7"));
    QByteArray png = Encoded(picture, "png");
    const qsizetype note = png.indexOf("tEXt");
    QVERIFY(note > 0);
    png[note + 6] = char(~png[note + 6]);
    const LoadedPhoto photo = LoadPhotoData(png);
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    QCOMPARE(photo.image.size(), QSize(64, 32));
}

// A phone stores its photo in Display P3 and says so: the photo opens with
// the colours it showed, in sRGB, as the reader's colours are.
void TestPhotoLoader::bringsAWideGamutPhotoToSrgb()
{
    QImage shown = Colourful(64, 32);
    shown.setColorSpace(QColorSpace::SRgb);
    const LoadedPhoto photo = LoadPhotoData(Encoded(shown.convertedToColorSpace(QColorSpace::DisplayP3), "png"));
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    const int farthest = FarthestApart(shown, photo.image);
    QVERIFY2(farthest <= 2, qPrintable(QString::number(farthest)));
}

// Image tools save an sRGB picture as PNG with the gamma and primaries that
// stand in for sRGB, a plain 2.2 curve, which in the darks, where the bands
// are, is not sRGB's: such a picture is read as its values are. Another
// gamma or other primaries are what they say.
void TestPhotoLoader::readsAPngDescribedAsSrgbAsSrgb_data()
{
    QTest::addColumn<quint32>("gamma");
    QTest::addColumn<QList<quint32>>("primaries");
    QTest::addColumn<bool>("asSaved");
    const QList<quint32> srgb{31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
    QTest::newRow("sRGB's stand-in") << 45455u << srgb << true;
    QTest::newRow("a linear picture") << 100000u << srgb << false;
    QTest::newRow("Adobe RGB's primaries") << 45455u << QList<quint32>{31270, 32900, 64000, 33000, 21000, 71000, 15000, 6000}
                                           << false;
}

void TestPhotoLoader::readsAPngDescribedAsSrgbAsSrgb()
{
    QFETCH(quint32, gamma);
    QFETCH(QList<quint32>, primaries);
    QFETCH(bool, asSaved);
    QImage bands(40, 8, QImage::Format_RGB888);
    const QList<QColor> dark{QColor(24, 16, 12), QColor(70, 30, 20), QColor(30, 28, 60), QColor(120, 60, 20)};
    for (int x = 0; x < bands.width(); ++x)
        for (int y = 0; y < bands.height(); ++y)
            bands.setPixelColor(x, y, dark[x / 10]);
    const LoadedPhoto photo = LoadPhotoData(Described(Encoded(bands, "png"), gamma, primaries));
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    const int farthest = FarthestApart(bands, photo.image);
    QVERIFY2((farthest == 0) == asSaved, qPrintable(QString::number(farthest)));
}

// 16 bits a channel take twice the memory of 8 once decoded: a photo so
// stored, under 50 megapixels, opens all the same.
void TestPhotoLoader::opensADeepPhoto()
{
    QImage deep(5100, 5000, QImage::Format_RGBX64);
    deep.fill(QColor(200, 120, 60));
    const QByteArray png = Encoded(deep, "png");
    QVERIFY(!png.isEmpty());
    deep = QImage();
    const LoadedPhoto photo = LoadPhotoData(png);
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    QCOMPARE(photo.image.size(), QSize(5100, 5000));
    QCOMPARE(photo.image.pixelColor(2550, 2500), QColor(200, 120, 60));
}

void TestPhotoLoader::laysWhatIsTransparentOnWhite_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("a PNG file") << false;
    QTest::newRow("pasted") << true;
}

// A cut-out keeps a colour no one sees under what is transparent (magenta
// here): the reader sees the picture as a viewer shows it, on white.
void TestPhotoLoader::laysWhatIsTransparentOnWhite()
{
    QFETCH(bool, pasted);
    QImage cutOut(8, 2, QImage::Format_ARGB32);
    cutOut.fill(qRgba(255, 0, 255, 0));
    for (int x = 0; x < 4; ++x)
        cutOut.setPixel(x, 0, qRgba(40, 90, 160, 255));
    cutOut.setPixel(0, 1, qRgba(200, 0, 0, 128));
    const LoadedPhoto photo = pasted ? PhotoFromImage(cutOut) : LoadPhotoData(Encoded(cutOut, "png"));
    QVERIFY2(!photo.image.isNull(), qPrintable(photo.error));
    QCOMPARE(photo.image.format(), QImage::Format_RGB888);
    QCOMPARE(photo.image.pixel(0, 0), qRgb(40, 90, 160));
    QCOMPARE(photo.image.pixel(7, 0), qRgb(255, 255, 255));
    QCOMPARE(photo.image.pixel(7, 1), qRgb(255, 255, 255));
    const QColor halfClear = photo.image.pixelColor(0, 1);
    QVERIFY2(std::abs(halfClear.red() - 227) <= 1 && std::abs(halfClear.green() - 127) <= 1 && std::abs(halfClear.blue() - 127) <= 1,
             qPrintable(halfClear.name()));
}

void TestPhotoLoader::shrinksForTheViewAsQtScales_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("shrunk");
    QTest::newRow("a phone's, three blocks") << QSize(3100, 1550) << QSize(1000, 500);
    QTest::newRow("upright, two blocks") << QSize(1000, 2300) << QSize(434, 1000);
    QTest::newRow("a little too large") << QSize(1200, 600) << QSize(1000, 500);
    QTest::newRow("small enough") << QSize(800, 600) << QSize(800, 600);
}

// The view's copy, shrunk by blocks and then smoothly, looks as the photo
// scaled smoothly in one go would.
void TestPhotoLoader::shrinksForTheViewAsQtScales()
{
    QFETCH(QSize, photo);
    QImage rgb(photo, QImage::Format_RGB888); // the hue across, the lightness down: smooth, so resampling alone moves little
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            rgb.setPixelColor(x, y, QColor::fromHsv(300 * x / rgb.width(), 200, 80 + 150 * y / rgb.height()));
    const QImage shrunk = ShrunkToAtMost(rgb, 1000);
    QTEST(shrunk.size(), "shrunk");
    const QImage expected = rgb.scaled(shrunk.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int farthest = 0;
    for (int y = 2; y < shrunk.height() - 2; y += 5)
        for (int x = 2; x < shrunk.width() - 2; x += 5) {
            const QColor a = expected.pixelColor(x, y), b = shrunk.pixelColor(x, y);
            farthest = std::max({farthest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
        }
    QVERIFY2(farthest <= 4, qPrintable(QString::number(farthest)));
}

void TestPhotoLoader::refuses_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    const QByteArray jpeg = Encoded(Colourful(200, 200), "jpeg");
    QTest::newRow("not an image") << QByteArray("resistor 4k7\n")
                                  << "El archivo no es una imagen que se pueda abrir (JPEG, PNG, WebP, HEIF o AVIF).";
    QTest::newRow("truncated") << jpeg.left(jpeg.size() / 3) << "La imagen está dañada o incompleta y no se puede leer.";
    const QByteArray withAThumbnail = WithAThumbnail(Encoded(Colourful(400, 400), "jpeg"));
    QTest::newRow("truncated, with a thumbnail") << withAThumbnail.left(withAThumbnail.size() / 2)
                                                 << "La imagen está dañada o incompleta y no se puede leer.";
    QTest::newRow("over fifty megapixels") << PngClaiming(10000, 6000)
                                           << "La imagen tiene más de 50 megapíxeles: redúzcala antes de abrirla.";
    QTest::newRow("greyscale") << Encoded(Colourful(50, 50).convertToFormat(QImage::Format_Grayscale8), "png")
                               << "La foto está en escala de grises: sin color no se pueden leer las franjas.";
    QTest::newRow("empty") << QByteArray() << "El archivo está vacío: no tiene ninguna foto.";
    QByteArray garbled = Encoded(Colourful(64, 32), "png");
    garbled[garbled.indexOf("IHDR") + 5] = 1; // its width, the checksum left as it was
    const QByteArray gif = FileBytes(QStringLiteral(CROMABANDA_IMAGES "/colourful.gif"));
    QTest::newRow("a GIF cut short") << gif.left(gif.size() * 2 / 3)
                                     << "La imagen está dañada o incompleta y no se puede leer.";
    const QByteArray bmp = Encoded(Colourful(64, 32), "bmp");
    QTest::newRow("a BMP cut short") << bmp.left(bmp.size() / 2) << "La imagen está dañada o incompleta y no se puede leer.";
    QTest::newRow("a PNG whose header is not its checksum's") << garbled
                                                             << "La imagen está dañada o incompleta y no se puede leer.";
    // A HEIC photo's file-type box, then no more of a HEIF file.
    const QByteArray heic = QByteArray("\0\0\0\x18" "ftypheic" "\0\0\0\0" "mif1heic", 24);
    QTest::newRow("HEIC, its type alone") << heic + QByteArray(2000, '\x5a')
                                          << "La imagen está dañada o incompleta y no se puede leer.";
    const QByteArray phoneHeic = FileBytes(QStringLiteral(CROMABANDA_PHOTOS "/d099.heic"));
    QTest::newRow("HEIC cut short") << phoneHeic.left(phoneHeic.size() / 2)
                                    << "La imagen está dañada o incompleta y no se puede leer.";
    QTest::newRow("HEIC claiming 100 megapixels") << HeifClaiming(phoneHeic, 10000, 10000)
                                                  << "La imagen tiene más de 50 megapíxeles: redúzcala antes de abrirla.";
    QTest::newRow("HEIC claiming less than its picture") << HeifClaiming(phoneHeic, 32, 32)
                                                         << "La imagen está dañada o incompleta y no se puede leer.";
    QTest::newRow("HEIC stored in a way the decoder does not read") << HeifLocatedThroughAnotherItem(phoneHeic)
        << "La foto HEIF o AVIF está guardada de una forma que el programa no puede abrir: guárdela como JPEG o PNG.";
    // Found by fuzzing: a file of 4 KB that made libheif lay out 134 megapixels.
    const QByteArray tiled = FileBytes(QStringLiteral(CROMABANDA_IMAGES "/to-be-turned.heic"));
    QTest::newRow("HEIC whose grid claims 16384 × 8192 pixels") << HeifGridClaiming(tiled, 16384, 8192)
        << "La imagen mide más de 10\u00a0000 píxeles de lado: redúzcala antes de abrirla.";
    QTest::newRow("HEIC whose grid is not its size") << HeifGridClaiming(tiled, 128, 32)
                                                     << "La imagen está dañada o incompleta y no se puede leer.";
    const QByteArray avif = FileBytes(QStringLiteral(CROMABANDA_PHOTOS "/d099.avif"));
    QTest::newRow("AVIF cut short") << avif.left(avif.size() / 2)
                                    << "La imagen está dañada o incompleta y no se puede leer.";
    // Kinds no photo comes as are not handed to their handlers: Qt's TGA
    // handler spent minutes on these 309 bytes, which the fuzzer made.
    QTest::newRow("a TGA") << FileBytes(QStringLiteral(CROMABANDA_IMAGES "/slow.tga"))
                           << "El archivo no es una imagen que se pueda abrir (JPEG, PNG, WebP, HEIF o AVIF).";
    QTest::newRow("another ISO media file") << QByteArray("\0\0\0\x18" "ftypisom" "\0\0\0\0" "isommp41", 24) + QByteArray(2000, '\x5a')
                                            << "El archivo no es una imagen que se pueda abrir (JPEG, PNG, WebP, HEIF o AVIF).";
}

void TestPhotoLoader::refuses()
{
    QFETCH(QByteArray, data);
    const LoadedPhoto photo = LoadPhotoData(data);
    QVERIFY(photo.image.isNull());
    QTEST(photo.error, "error");
}

// The size is read from the file system: a sparse file of 60 MB costs nothing.
void TestPhotoLoader::refusesAFileOverFiftyMegabytesUnread()
{
    QTemporaryDir folder;
    QFile big(folder.filePath("grande.jpg"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(kLargestPhotoFile + 10 * 1024 * 1024));
    big.close();
    const LoadedPhoto photo = LoadPhotoFile(big.fileName());
    QVERIFY(photo.image.isNull());
    QCOMPARE(photo.error, QString("El archivo pasa de 50 MB: no parece una foto de un resistor."));
    QCOMPARE(LoadPhotoFile(folder.filePath("no-existe.jpg")).error,
             QString("No existe el archivo «%1».").arg(folder.filePath("no-existe.jpg")));
}

// A folder is there, but it is no photo: the user is told which it is.
void TestPhotoLoader::refusesAFolder()
{
    QTemporaryDir folder;
    const LoadedPhoto photo = LoadPhotoFile(folder.path());
    QVERIFY(photo.image.isNull());
    QCOMPARE(photo.error, QString("«%1» es una carpeta, no una foto.").arg(folder.path()));
}

// The window must not wait on a pipe's writer, so it refuses one, saying what
// it is; the command line reads one (`--foto <(…)`).
void TestPhotoLoader::readsANamedPipeOnlyWhereAsked()
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath("tubo");
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(LoadPhotoFile(pipe).error, QString("«%1» no es un archivo, sino una tubería o un dispositivo.").arg(pipe));
    const QByteArray png = Encoded(Colourful(40, 30), "png");
    std::thread writer([&] {
        QFile end(pipe);
        if (end.open(QIODevice::WriteOnly))
            end.write(png);
    });
    const LoadedPhoto photo = LoadPhotoFile(pipe, Pipes::Read);
    writer.join();
    QVERIFY2(photo.error.isEmpty(), qPrintable(photo.error));
    QCOMPARE(photo.image.size(), QSize(40, 30));
}

// A device's size is unknown until read: an endless one is read no further
// than a file may hold, then refused as a file that large.
void TestPhotoLoader::readsNoMoreOfADeviceThanAFileMayHold()
{
    QCOMPARE(LoadPhotoFile("/dev/zero", Pipes::Read).error,
             QString("El archivo pasa de 50 MB: no parece una foto de un resistor."));
    QCOMPARE(LoadPhotoFile("/dev/null", Pipes::Read).error, QString("El archivo está vacío: no tiene ninguna foto."));
}

QTEST_GUILESS_MAIN(TestPhotoLoader)
#include "test_photoloader.moc"
