// The photo reader on the fixture photos (tests/photos, never tuned on) and on
// pictures made here: it answers every photo with readings or a sentence, and
// never presents a wrong reading as sure.
#include <QtTest>

#include "colorcode/wholecode.h"
#include "ui/photoloader.h"
#include "vision/cielab.h"
#include "vision/colourclasses.h"
#include "vision/decoding.h"
#include "vision/reader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTextStream>

#include <opencv2/imgproc.hpp>

namespace {

struct Fixture {
    QString file;
    QString value;
    QString tolerance;
    std::vector<colorcode::Colour> colours;
};

// What the reader reached on the fixtures, held as a floor: a change that
// reads them worse fails here. Raise it as reading improves; never lower it
// to let a change pass.
constexpr int kExactFloor = 15;       // photos whose value and tolerance are read exactly
constexpr int kBandsRightFloor = 80;  // bands in their right colour, of photos whose band count was right
// The same, each photo mirrored and turned a quarter either way: a resistor
// lies any way round.
constexpr int kTurnedExactFloor = 42;       // of the 72 readings
constexpr int kTurnedBandsRightFloor = 223;

QList<Fixture> Fixtures()
{
    QList<Fixture> fixtures;
    QFile labels(QStringLiteral(CROMABANDA_PHOTOS "/labels.tsv"));
    if (!labels.open(QIODevice::ReadOnly))
        return fixtures;
    QTextStream in(&labels);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() > 5 && cells[5] == QLatin1String("yes"))
        {
            std::vector<colorcode::Colour> colours;
            for (const QString& name : cells[2].split(','))
                colours.push_back(*colorcode::colourNamed(name.trimmed().toStdString()));
            fixtures.append({cells[0], cells[3], cells[4], colours});
        }
    }
    return fixtures;
}

// Where DrawnResistor paints its bands: their left edges, and their width.
constexpr std::array<int, 4> kDrawnLefts{135, 165, 195, 250};
constexpr int kDrawnWidth = 14;

// What a drawn photo shows: a resistor with a lead through it, lying flat
// along the x axis on a plain background.
struct Scene {
    QSize size{400, 200};
    QColor background = Qt::white;
    QColor colour;              // the body's
    QRect body;
    std::vector<QColor> bands;
    std::vector<int> lefts;     // each band's left edge
    int bandWidth = kDrawnWidth;
};

QImage Drawn(const Scene& scene)
{
    QImage image(scene.size, QImage::Format_RGB888);
    image.fill(scene.background);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(150, 150, 150), 4));
    const int axis = scene.body.center().y();
    painter.drawLine(0, axis, scene.size.width(), axis);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scene.colour);
    const int rounding = scene.body.height() / 3;
    painter.drawRoundedRect(scene.body, rounding, rounding);
    for (std::size_t i = 0; i < scene.bands.size(); ++i) {
        painter.setBrush(scene.bands[i]);
        painter.drawRect(QRect(scene.lefts[i], scene.body.top(), scene.bandWidth, scene.body.height()));
    }
    return image;
}

// A beige resistor with four bands, on white; a larger picture leaves more
// white on the right.
QImage DrawnResistor(const std::array<QColor, 4>& bands, QSize size = {400, 200})
{
    return Drawn({.size = size, .colour = QColor(215, 190, 150), .body = QRect(100, 70, 200, 60),
                  .bands = {bands.begin(), bands.end()}, .lefts = {kDrawnLefts.begin(), kDrawnLefts.end()}});
}

// A blue resistor with five bands evenly apart: nothing in the spacing tells
// which end is first.
QImage DrawnEvenFiveBands(const std::array<QColor, 5>& bands)
{
    return Drawn({.colour = QColor(70, 130, 200), .body = QRect(90, 70, 220, 60), .bands = {bands.begin(), bands.end()},
                  .lefts = {130, 162, 194, 226, 258}});
}

// Whether the body's axis and every band seen lie within a photo of `size`,
// where the photo view draws them.
bool PlacedWithin(const vision::PhotoResult& result, QSize size)
{
    const QRectF photo = QRectF(0, 0, size.width(), size.height()).adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
    const auto inside = [&](vision::Point p) { return photo.contains(QPointF(p.x, p.y)); };
    if (!inside(result.axisFrom) || !inside(result.axisTo))
        return false;
    for (const vision::PhotoReading& reading : result.readings)
        for (const vision::BandSeen& band : reading.bands)
            if (!inside(band.from) || !inside(band.to))
                return false;
    return true;
}

// The picture as under a light this share as strong.
QImage Dimmed(QImage image, double light)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x)
            row[x] = uchar(row[x] * light);
    }
    return image;
}

// `image` as a lens out of focus would show it along the x axis: each pixel
// the mean of those within `radius` of it on its row.
QImage BlurredAlongX(const QImage& image, int radius)
{
    QImage blurred = image.copy();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            int red = 0, green = 0, blue = 0;
            for (int dx = -radius; dx <= radius; ++dx) {
                const QRgb pixel = image.pixel(std::clamp(x + dx, 0, image.width() - 1), y);
                red += qRed(pixel);
                green += qGreen(pixel);
                blue += qBlue(pixel);
            }
            const int n = 2 * radius + 1;
            blurred.setPixel(x, y, qRgb(red / n, green / n, blue / n));
        }
    return blurred;
}

// The x of the middle of each band the likeliest reading saw, left to right.
std::vector<double> BandMiddles(const vision::PhotoResult& result)
{
    std::vector<double> middles;
    for (const vision::BandSeen& band : result.readings.front().bands)
        middles.push_back((band.from.x + band.to.x) / 2);
    std::sort(middles.begin(), middles.end());
    return middles;
}

// The look of a colour's first class, as the reader measured it.
cv::Vec3f FirstLookOf(colorcode::Colour colour)
{
    const auto& classes = vision::colourClasses();
    return std::find_if(classes.begin(), classes.end(), [&](const auto& cls) { return cls.colour == colour; })->lab;
}

constexpr int kStripLength = 130; // of the strip DecodedAlongStrip reads

// Bands of these looks, each 10 columns wide from its left edge, along a
// strip of kStripLength; mirrored, from the strip's other end, as a photo
// turned round shows them.
std::vector<vision::Band> BandsAlongStrip(const std::vector<cv::Vec3f>& looks, const std::vector<int>& lefts, bool mirrored = false)
{
    constexpr int kWidth = 10;
    std::vector<vision::Band> bands;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const int from = mirrored ? kStripLength - lefts[i] - kWidth : lefts[i];
        bands.push_back({.from = from, .to = from + kWidth, .lab = looks[i], .peak = 30});
    }
    if (mirrored)
        std::reverse(bands.begin(), bands.end());
    return bands;
}

vision::PhotoResult DecodedAlongStrip(const std::vector<vision::Band>& bands)
{
    const cv::Mat stripToPhoto = (cv::Mat_<double>(2, 3) << 1, 0, 0, 0, 1, 0);
    const vision::Body body{.center = {kStripLength / 2.0f, 15}, .along = {1, 0}, .length = kStripLength, .width = 30};
    return vision::decodeBands(bands, stripToPhoto, body, 1.0);
}

std::vector<cv::Vec3f> FirstLooksOf(const std::vector<colorcode::Colour>& colours)
{
    std::vector<cv::Vec3f> looks;
    for (const colorcode::Colour colour : colours)
        looks.push_back(FirstLookOf(colour));
    return looks;
}

} // namespace

class TestPhotoReader : public QObject {
    Q_OBJECT

private slots:
    void fixturesAreReadHonestly_data();
    void fixturesAreReadHonestly();
    void somethingToSayOfAnyPicture_data();
    void somethingToSayOfAnyPicture();
    void aLineAlongTheBodyIsRead_data();
    void aLineAlongTheBodyIsRead();
    void aLineShortOfTheLastOfFiveBandsReadsFive();
    void aLineOffThePhotoIsSaidToBe();
    void aLineWithNoBandsAlongItSaysHowToDrawIt();
    void aReadingThatMovesWithItsLineIsLessSure();
    void twoResistorsAreSaidToBeTwo();
    void whatIsSeenIsSaid_data();
    void whatIsSeenIsSaid();
    void aSmallResistorInALargePhotoIsReadClose();
    void bandsNotToldApartAreLookedAtSmaller();
    void aResistorOnASheetOnADeskIsReadWithinTheSheet();
    void anUnsureReadingIsReadAgainWithinItsOwnFrame();
    void aPhotoStoredWithAPaletteReadsAsTaken();
    void aGreyPhotoHasNoColourToRead();
    void aPhotoCroppedToTheBodyIsRead();
    void aBandCloseUpIsNotTakenForTheBody();
    void aDimPhotoReadsAsAWellLitOne_data();
    void aDimPhotoReadsAsAWellLitOne();
    void aFaintGoldBandInADimPhotoIsTheFourth();
    void aStripedDecoyIsNotTheResistor_data();
    void aStripedDecoyIsNotTheResistor();
    void bandsThatLookApartAreNotOneColour();
    void aBlackBandOutOfFocusIsStillBlack();
    void aValueNoLeadedPartHasIsReadTheOtherWay_data();
    void aValueNoLeadedPartHasIsReadTheOtherWay();
    void aCastOverEveryBandIsAllowedFor();
    void bandsThatLookAlikeAreReadAlike();
    void bandsSeenUnderTwoLightsAreLessSure();
    void aBandTheCodeSettlesIsSure();
    void theWiderGapTellsTheEndEitherWay_data();
    void theWiderGapTellsTheEndEitherWay();
    void aBandBeyondAGoldThatStandsApartIsNone_data();
    void aBandBeyondAGoldThatStandsApartIsNone();
    void coloursConvertAsTheClassesWereMeasured();
};

void TestPhotoReader::fixturesAreReadHonestly_data()
{
    QTest::addColumn<QList<QTransform>>("ways");
    QTest::addColumn<int>("exactFloor");
    QTest::addColumn<int>("bandsRightFloor");
    QTest::newRow("as taken") << QList<QTransform>{QTransform()} << kExactFloor << kBandsRightFloor;
    QTest::newRow("mirrored, turned either way")
        << QList<QTransform>{QTransform::fromScale(-1, 1), QTransform().rotate(90), QTransform().rotate(-90)}
        << kTurnedExactFloor << kTurnedBandsRightFloor;
}

void TestPhotoReader::fixturesAreReadHonestly()
{
    QFETCH(const QList<QTransform>, ways);
    QFETCH(const int, exactFloor);
    QFETCH(const int, bandsRightFloor);
    const QList<Fixture> fixtures = Fixtures();
    QVERIFY(fixtures.size() >= 20);
    int exact = 0;
    int bandsRight = 0;
    int sureButWrong = 0;
    for (const Fixture& fixture : fixtures) {
        const LoadedPhoto photo = LoadPhotoFile(QStringLiteral(CROMABANDA_PHOTOS "/") + fixture.file);
        QVERIFY2(!photo.image.isNull(), qPrintable(fixture.file + ": " + photo.error));
        for (const QTransform& way : ways) {
            const vision::PhotoResult result = vision::readPhoto(PixelsForReader(photo.image.transformed(way)));
            QVERIFY2(!result.readings.empty() || !result.problem.empty(), qPrintable(fixture.file));
            if (result.readings.empty())
                continue;
            const QSize size = photo.image.transformed(way).size();
            QVERIFY2(PlacedWithin(result, size), qPrintable(fixture.file + ": drawn beyond the photo"));
            const auto& best = result.readings.front();
            const bool right = QString::fromStdString(best.reading.value.decimalText()) == fixture.value
                && (fixture.tolerance.isEmpty() || QString::number(best.reading.tolerance / 100.0) == fixture.tolerance);
            exact += right;
            sureButWrong += !right && best.confidence >= vision::kSureConfidence;
            if (best.reading.colours.size() == fixture.colours.size())
                for (std::size_t i = 0; i < fixture.colours.size(); ++i)
                    bandsRight += best.reading.colours[i] == fixture.colours[i];
        }
    }
    qInfo("fixtures read exactly: %d of %lld; bands right: %d; wrong readings presented as sure: %d", exact,
          fixtures.size() * ways.size(), bandsRight, sureButWrong);
    QCOMPARE(sureButWrong, 0);
    QVERIFY2(exact >= exactFloor, "fewer fixtures are read exactly than before");
    QVERIFY2(bandsRight >= bandsRightFloor, "fewer fixture bands are read right than before");
}

void TestPhotoReader::somethingToSayOfAnyPicture_data()
{
    QTest::addColumn<QImage>("image");
    QImage flat(300, 200, QImage::Format_RGB888);
    flat.fill(QColor(30, 120, 200));
    QImage noise(300, 200, QImage::Format_RGB888);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 131 + y * 71) % 256, (x * 37 + y * 113) % 256, (x * 17 + y * 29) % 256));
    QImage tiny(1, 1, QImage::Format_RGB888);
    tiny.fill(Qt::red);
    QImage thin(1000, 1, QImage::Format_RGB888);
    thin.fill(Qt::green);
    QTest::newRow("flat colour") << flat;
    QTest::newRow("noise") << noise;
    QTest::newRow("one pixel") << tiny;
    QTest::newRow("a single row") << thin;
    // Two bytes over and over, as the fuzzer found it: diagonal stripes read
    // as a body whose box runs past the photo's edge, with a band beyond it.
    QImage twoBytes(651, 115, QImage::Format_RGB888);
    for (int y = 0; y < twoBytes.height(); ++y)
        for (int x = 0; x < twoBytes.width() * 3; ++x)
            twoBytes.scanLine(y)[x] = (y * twoBytes.width() * 3 + x) % 2 ? 0xF2 : 0x0D;
    QTest::newRow("two bytes repeated") << twoBytes;
}

void TestPhotoReader::somethingToSayOfAnyPicture()
{
    QFETCH(QImage, image);
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(image));
    QVERIFY(!result.readings.empty() || !result.problem.empty());
    QVERIFY(PlacedWithin(result, image.size()));
    for (const auto& reading : result.readings)
        QVERIFY(reading.confidence < vision::kSureConfidence); // nothing real to be sure of
}

// Along a line the user draws, the bands of a clean drawing are read: a line
// from one end of the body to the other, one drawn carelessly on past its
// ends over the background, or one that stops short at the last band.
void TestPhotoReader::aLineAlongTheBodyIsRead_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("stripesBeside"); // striped patches of the body's colour beyond both ends
    QTest::addColumn<int>("height"); // of the photo, 800 wide, the body across it from 70 to 130
    QTest::newRow("end to end") << QPointF(102, 100) << QPointF(298, 100) << false << 200;
    QTest::newRow("well past both ends") << QPointF(2, 100) << QPointF(398, 100) << false << 200;
    QTest::newRow("from one end on far past the other") << QPointF(102, 100) << QPointF(620, 100) << false << 200;
    QTest::newRow("stopping at the last band") << QPointF(102, 100) << QPointF(252, 100) << false << 200;
    QTest::newRow("stopping in the last band") << QPointF(102, 100) << QPointF(258, 100) << false << 200;
    QTest::newRow("from far outside the photo") << QPointF(-5000, 100) << QPointF(298, 100) << false << 200;
    // Ten bands along the line, more than any resistor has: the body is read
    // where its colour runs on from the middle.
    QTest::newRow("past both ends over stripes") << QPointF(2, 100) << QPointF(398, 100) << true << 200;
    // The width read grows with the line's length, here past the photo's edge.
    QTest::newRow("well past both ends, the photo cropped close below the body") << QPointF(2, 100) << QPointF(500, 100) << false << 140;
}

// Every band read, and drawn where it lies in the photo: a band's line across
// the body stops at the photo's edge.
void TestPhotoReader::aLineAlongTheBodyIsRead()
{
    QFETCH(const QPointF, from);
    QFETCH(const QPointF, to);
    QFETCH(const bool, stripesBeside);
    QFETCH(const int, height);
    QImage image = DrawnResistor({QColor(255, 220, 0), QColor(130, 0, 170), QColor(210, 20, 20), QColor(190, 150, 40)}, {800, height});
    if (stripesBeside) {
        QPainter painter(&image);
        for (const int left : {0, 350})
            painter.fillRect(QRect(left, 70, 50, 60), QColor(215, 190, 150));
        for (const int left : {18, 34, 358, 372})
            painter.fillRect(QRect(left, 70, 8, 60), QColor(40, 40, 40));
    }
    const vision::PhotoResult result = vision::readAlongLine(PixelsForReader(image), {from.x(), from.y()}, {to.x(), to.y()});
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QCOMPARE(int(result.readings.front().bands.size()), 4);
    QVERIFY(PlacedWithin(result, image.size()));
}

// A line that stops in the last of five bands crosses four that would read
// as a four-band part of an unusual tolerance (brown, ±1 %): the fifth is
// looked for past the line's end.
void TestPhotoReader::aLineShortOfTheLastOfFiveBandsReadsFive()
{
    const QColor brown(110, 50, 30), green(20, 140, 60), black(25, 25, 25);
    const QImage drawn = DrawnEvenFiveBands({brown, green, black, brown, brown});
    const vision::PhotoResult result = vision::readAlongLine(PixelsForReader(drawn), {92, 100}, {262, 100});
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QCOMPARE(int(result.readings.front().bands.size()), 5);
}

// A band half hidden along the body, as under glare or a lead lying on it,
// reads one way along the line drawn and another a little to one side: a
// reading that does not hold when its line moves is less sure than one that
// holds wherever it is read.
void TestPhotoReader::aReadingThatMovesWithItsLineIsLessSure()
{
    const std::array<QColor, 4> colours{QColor(255, 220, 0), QColor(130, 0, 170), QColor(210, 20, 20), QColor(190, 150, 40)};
    const QImage whole = DrawnResistor(colours);
    QImage halfHidden = whole.copy();
    QPainter(&halfHidden).fillRect(QRect(kDrawnLefts[2], 103, kDrawnWidth, 27), QColor(215, 190, 150));
    const vision::Point from{102, 100}, to{298, 100};

    const vision::PhotoResult steady = vision::readAlongLine(PixelsForReader(whole), from, to);
    QVERIFY2(!steady.readings.empty(), steady.problem.c_str());
    QCOMPARE(steady.steadiness, 1.0);

    const vision::PhotoResult unsteady = vision::readAlongLine(PixelsForReader(halfHidden), from, to);
    QVERIFY2(!unsteady.readings.empty(), unsteady.problem.c_str());
    QVERIFY2(unsteady.steadiness < 1.0, qPrintable(QString::number(unsteady.steadiness)));
    QVERIFY(unsteady.readings.front().confidence <= unsteady.steadiness);
    QVERIFY(unsteady.readings.front().confidence < steady.readings.front().confidence);
}

// A line that does not cross the photo at all has nothing to read along it.
void TestPhotoReader::aLineOffThePhotoIsSaidToBe()
{
    const QImage image = DrawnResistor({QColor(255, 220, 0), QColor(130, 0, 170), QColor(210, 20, 20), QColor(190, 150, 40)});
    const vision::PhotoResult result = vision::readAlongLine(PixelsForReader(image), {-300, -50}, {-20, -10});
    QVERIFY(result.readings.empty());
    QVERIFY2(result.problem.starts_with("La línea queda fuera de la foto"), result.problem.c_str());
}

// A line that crosses no bands (drawn over the table, or much longer than the
// body) says how to draw it: not "draw a line", which the user just did.
void TestPhotoReader::aLineWithNoBandsAlongItSaysHowToDrawIt()
{
    const QImage image = DrawnResistor({QColor(255, 220, 0), QColor(130, 0, 170), QColor(210, 20, 20), QColor(190, 150, 40)}, {800, 200});
    for (const auto& [from, to] : {std::pair{vision::Point{420, 30}, vision::Point{780, 40}},
                                   std::pair{vision::Point{2, 100}, vision::Point{798, 100}}}) {
        const vision::PhotoResult result = vision::readAlongLine(PixelsForReader(image), from, to);
        QVERIFY(result.readings.empty());
        QCOMPARE(QString::fromStdString(result.problem),
                 QStringLiteral("No se distinguen franjas a lo largo de la línea: trácela sobre el cuerpo del resistor, "
                                "de un extremo a otro."));
    }
}

// Two resistors side by side: the reader says so rather than read one, even
// when neither reading is sure (the bands painted as a camera sees them).
void TestPhotoReader::twoResistorsAreSaidToBeTwo()
{
    const QImage one = DrawnResistor({QColor(0xAA, 0x8E, 0x28), QColor(0x56, 0x3C, 0x66), QColor(0x50, 0x1F, 0x22), QColor(0x78, 0x65, 0x4C)});
    QImage two(2 * one.width(), one.height(), QImage::Format_RGB888);
    QPainter painter(&two);
    painter.drawImage(0, 0, one);
    painter.drawImage(one.width(), 0, one);
    painter.end();
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(two));
    QVERIFY(result.readings.empty());
    QVERIFY2(result.problem.find("varios resistores") != std::string::npos, result.problem.c_str());
}

// Where nothing reads, the sentence says what was seen: the background alone
// (wood, paper, a lead's end, parts of the fixtures away from their
// resistors) has no resistor; a body with too few bands to read has one.
void TestPhotoReader::whatIsSeenIsSaid_data()
{
    QTest::addColumn<QImage>("photo");
    QTest::addColumn<QString>("said");
    const auto partOf = [](const char* file, QRect part) {
        return LoadPhotoFile(QStringLiteral(CROMABANDA_PHOTOS "/") + QLatin1String(file)).image.copy(part);
    };
    const QString noResistor = QStringLiteral("No se encuentra ningún resistor");
    QTest::newRow("grained wood") << partOf("d093.jpg", {320, 320, 320, 320}) << noResistor;
    QTest::newRow("wood, a lead's end") << partOf("d058.jpg", {0, 0, 350, 350}) << noResistor;
    QTest::newRow("paper in a shadow") << partOf("d102.jpg", {320, 320, 320, 320}) << noResistor;
    QImage oneTint(400, 300, QImage::Format_RGB888);
    oneTint.fill(QColor(200, 180, 150));
    QTest::newRow("one tint throughout") << oneTint << noResistor;
    const QImage twoBands = Drawn({.colour = QColor(215, 190, 150), .body = QRect(100, 70, 200, 60),
                                   .bands = {QColor(200, 30, 30), QColor(30, 30, 30)}, .lefts = {150, 230}});
    QTest::newRow("a body with two bands") << twoBands << QStringLiteral("No se distinguen las franjas");
}

void TestPhotoReader::whatIsSeenIsSaid()
{
    QFETCH(const QImage, photo);
    QFETCH(const QString, said);
    QVERIFY(!photo.isNull());
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(photo));
    QVERIFY(result.readings.empty());
    QVERIFY2(QString::fromStdString(result.problem).startsWith(said), result.problem.c_str());
}

// A resistor small in a large photo is read from the photo's own pixels, and
// its bands are placed where they stand in the whole photo.
void TestPhotoReader::aSmallResistorInALargePhotoIsReadClose()
{
    const QImage one = DrawnResistor({QColor(0xAA, 0x8E, 0x28), QColor(0x56, 0x3C, 0x66), QColor(0x50, 0x1F, 0x22), QColor(0x78, 0x65, 0x4C)})
                           .scaled(200, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage large(3200, 2400, QImage::Format_RGB888);
    large.fill(Qt::white);
    const QPoint at(1900, 1300);
    QPainter painter(&large);
    painter.drawImage(at, one);
    painter.end();
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(large));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QCOMPARE(int(result.readings.front().bands.size()), 4);
    const std::vector<double> seen = BandMiddles(result);
    for (std::size_t i = 0; i < kDrawnLefts.size(); ++i) // drawn at half size
        QVERIFY2(std::abs(seen[i] - (at.x() + (kDrawnLefts[i] + kDrawnWidth / 2) / 2.0)) < 5, qPrintable(QString::number(seen[i])));
}

// In this large phone photo the bands of the body found run together at the
// working copy's size; a fifth smaller they are told apart, and the reading
// is placed on the photo itself.
void TestPhotoReader::bandsNotToldApartAreLookedAtSmaller()
{
    const QImage photo = LoadPhotoFile(QStringLiteral(CROMABANDA_PHOTOS "/d073.jpg")).image;
    QVERIFY(!photo.isNull());
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(photo));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QCOMPARE(QString::fromStdString(result.readings.front().reading.value.decimalText()), QStringLiteral("100000"));
    const QRectF inPhoto(photo.rect());
    QVERIFY(inPhoto.contains(result.axisFrom.x, result.axisFrom.y));
    QVERIFY(inPhoto.contains(result.axisTo.x, result.axisTo.y));
}

// Seen from afar, a resistor lies on a sheet of paper on a dark desk: the
// photo's border is the desk, so the whole sheet stands out from it, a body
// of a sheet's shape with no bands; the resistor is read within the sheet,
// whose own border is its background, as the sheet alone reads, and placed
// where it lies in the photo.
void TestPhotoReader::aResistorOnASheetOnADeskIsReadWithinTheSheet()
{
    const QImage sheet = DrawnResistor({QColor(0xAA, 0x8E, 0x28), QColor(0x56, 0x3C, 0x66), QColor(0x50, 0x1F, 0x22), QColor(0x78, 0x65, 0x4C)},
                                       {800, 400});
    const vision::PhotoResult alone = vision::readPhoto(PixelsForReader(sheet));
    QVERIFY2(!alone.readings.empty(), alone.problem.c_str());
    QImage desk(2400, 1800, QImage::Format_RGB888);
    desk.fill(QColor(70, 50, 40));
    const QPoint corner(900, 700);
    QPainter(&desk).drawImage(corner, sheet);
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(desk));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QCOMPARE(result.readings.front().reading.colours, alone.readings.front().reading.colours);
    const QRectF body(QRectF(100, 70, 200, 60).translated(corner));
    for (const vision::BandSeen& band : result.readings.front().bands) {
        const QPointF centre((band.from.x + band.to.x) / 2, (band.from.y + band.to.y) / 2);
        QVERIFY2(body.contains(centre), qPrintable(QString("%1, %2").arg(centre.x()).arg(centre.y())));
    }
}

// This phone photo of a resistor on wood, saved once more as a JPEG, reads
// three bands, the gold missed, and unsure. Read again within the body's own
// frame, as a photo of its own (its light balanced and its background learnt
// on the wood around the resistor), it reads all four, likelier, and that
// reading is given, its bands where the photo as taken shows them.
void TestPhotoReader::anUnsureReadingIsReadAgainWithinItsOwnFrame()
{
    const QImage photo = LoadPhotoFile(QStringLiteral(CROMABANDA_PHOTOS "/d058.jpg")).image;
    QVERIFY(!photo.isNull());
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    photo.save(&file, "JPG", 92);
    const QImage again = QImage::fromData(file.data(), "JPG").convertToFormat(QImage::Format_RGB888);
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(again));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    using colorcode::Colour;
    QCOMPARE(result.readings.front().reading.colours,
             (std::vector<Colour>{Colour::Amarillo, Colour::Violeta, Colour::Marron, Colour::Dorado}));
    const vision::PhotoResult asTaken = vision::readPhoto(PixelsForReader(photo));
    QVERIFY2(!asTaken.readings.empty(), asTaken.problem.c_str());
    QCOMPARE(asTaken.readings.front().bands.size(), std::size_t(4));
    const auto centre = [](const vision::BandSeen& band) { return QPointF((band.from.x + band.to.x) / 2, (band.from.y + band.to.y) / 2); };
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF seen = centre(result.readings.front().bands[i]);
        const QPointF there = centre(asTaken.readings.front().bands[i]);
        QVERIFY2(QLineF(seen, there).length() < 8, qPrintable(QString("%1, %2").arg(seen.x()).arg(seen.y())));
    }
}

// A photo stored as a GIF or a palette PNG is dithered over 256 colours: as
// opened, it reads as the photo itself did (unsmoothed, the specks read as
// no resistor at all).
void TestPhotoReader::aPhotoStoredWithAPaletteReadsAsTaken()
{
    const QImage photo = LoadPhotoFile(QStringLiteral(CROMABANDA_PHOTOS "/d099.jpg")).image;
    QVERIFY(!photo.isNull());
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QVERIFY(photo.convertToFormat(QImage::Format_Indexed8).save(&file, "PNG"));
    const LoadedPhoto opened = LoadPhotoData(file.data());
    QVERIFY2(!opened.image.isNull(), qPrintable(opened.error));
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(opened.image));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    const vision::PhotoResult asTaken = vision::readPhoto(PixelsForReader(photo));
    QVERIFY2(!asTaken.readings.empty(), asTaken.problem.c_str());
    QCOMPARE(result.readings.front().reading.colours, asTaken.readings.front().reading.colours);
}

// However little colour a photo may need, a grey one has none.
void TestPhotoReader::aGreyPhotoHasNoColourToRead()
{
    const QImage grey = DrawnResistor({QColor(255, 220, 0), QColor(130, 0, 170), QColor(210, 20, 20), QColor(190, 150, 40)})
                            .convertToFormat(QImage::Format_Grayscale8)
                            .convertToFormat(QImage::Format_RGB888);
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(grey));
    QVERIFY(result.readings.empty());
    QVERIFY2(result.problem.find("no tiene color") != std::string::npos, result.problem.c_str());
}

// Cropped close, the body reaches the photo's sides and its colour is taken
// for the background's: the bands must still be found, each where it was drawn.
void TestPhotoReader::aPhotoCroppedToTheBodyIsRead()
{
    const QRect body(104, 66, 192, 68);
    const int zoom = 3;
    const QImage cropped = DrawnResistor({QColor(0xAA, 0x8E, 0x28), QColor(0x56, 0x3C, 0x66), QColor(0x50, 0x1F, 0x22), QColor(0x78, 0x65, 0x4C)})
                               .copy(body)
                               .scaled(body.size() * zoom, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(cropped));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QCOMPARE(int(result.readings.front().bands.size()), 4);
    const std::vector<double> seen = BandMiddles(result);
    for (std::size_t i = 0; i < kDrawnLefts.size(); ++i)
        QVERIFY2(std::abs(seen[i] - (kDrawnLefts[i] + kDrawnWidth / 2 - body.left()) * zoom) < 3 * zoom,
                 qPrintable(QString::number(seen[i])));
}

// Close up, on a background of nearly its colour, the body hardly stands
// out and each tall band has a body's shape: the body runs across them.
void TestPhotoReader::aBandCloseUpIsNotTakenForTheBody()
{
    const QImage image = Drawn({.size = {420, 420}, .background = QColor(205, 185, 150), .colour = QColor(215, 190, 150),
                                .body = QRect(10, 110, 400, 200),
                                .bands = {QColor(255, 220, 0), QColor(130, 0, 170), QColor(210, 20, 20), QColor(190, 150, 40)},
                                .lefts = {60, 150, 240, 340}, .bandWidth = 36});
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(image));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QCOMPARE(int(result.readings.front().bands.size()), 4);
    const double across = std::abs(result.axisTo.y - result.axisFrom.y);
    const double along = std::abs(result.axisTo.x - result.axisFrom.x);
    QVERIFY2(across < 0.1 * along, qPrintable(QStringLiteral("axis %1 along, %2 across").arg(along).arg(across)));
}

// A photo taken under a weaker light, or exposed shorter, reads as the same
// resistor well lit does.
void TestPhotoReader::aDimPhotoReadsAsAWellLitOne_data()
{
    QTest::addColumn<double>("light");
    for (const double light : {1.0, 0.5, 0.35, 0.25})
        QTest::addRow("%g of the light", light) << light;
}

void TestPhotoReader::aDimPhotoReadsAsAWellLitOne()
{
    QFETCH(const double, light);
    const QColor brown(110, 50, 30), red(210, 20, 20), orange(240, 120, 20), gold(190, 150, 40);
    const QImage dim = Dimmed(DrawnResistor({brown, red, orange, gold}), light);
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(dim));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    using colorcode::Colour;
    const std::vector<Colour> expected{Colour::Marron, Colour::Rojo, Colour::Naranja, Colour::Dorado};
    QVERIFY(result.readings.front().reading.colours == expected);
}

// Under a weak light a gold band stands hardly apart from a beige body; the
// fourth band is still looked for, and found, where three clear ones stand.
void TestPhotoReader::aFaintGoldBandInADimPhotoIsTheFourth()
{
    const QImage dim = Dimmed(DrawnResistor({QColor(0xAA, 0x8E, 0x28), QColor(0x56, 0x3C, 0x66), QColor(0x50, 0x1F, 0x22), QColor(0xB4, 0x98, 0x6C)}), 0.3);
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(dim));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QCOMPARE(int(result.readings.front().bands.size()), 4);
}

// A dull red band beside a brown one: alone, each looks likeliest brown, but
// one paint under one light does not look so different twice.
void TestPhotoReader::bandsThatLookApartAreNotOneColour()
{
    const QImage image = DrawnResistor({QColor(100, 60, 40), QColor(30, 30, 30), QColor(150, 60, 50), QColor(190, 150, 40)});
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(image));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    using colorcode::Colour;
    const std::vector<Colour> expected{Colour::Marron, Colour::Negro, Colour::Rojo, Colour::Dorado};
    QVERIFY(result.readings.front().reading.colours == expected);
}

// Out of focus, a band's edges mix with the body: a black band's edges on a
// beige body look brown, so its colour is taken from its middle.
void TestPhotoReader::aBlackBandOutOfFocusIsStillBlack()
{
    const QImage sharp = DrawnResistor({QColor(255, 220, 0), QColor(130, 0, 170), QColor(25, 25, 25), QColor(190, 150, 40)});
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(BlurredAlongX(sharp, kDrawnWidth / 2)));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    using colorcode::Colour;
    const std::vector<Colour> expected{Colour::Amarillo, Colour::Violeta, Colour::Negro, Colour::Dorado};
    QVERIFY(result.readings.front().reading.colours == expected);
}

// Brown, green, black, brown, brown is 1.5 kΩ; from the other end it would be
// 11 MΩ, above what leaded parts are made in.
void TestPhotoReader::aValueNoLeadedPartHasIsReadTheOtherWay_data()
{
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("as drawn") << false;
    QTest::newRow("mirrored") << true;
}

void TestPhotoReader::aValueNoLeadedPartHasIsReadTheOtherWay()
{
    QFETCH(const bool, mirrored);
    const QColor brown(110, 50, 30), green(20, 140, 60), black(25, 25, 25);
    const QImage drawn = DrawnEvenFiveBands({brown, green, black, brown, brown});
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(drawn.mirrored(mirrored, false)));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    using colorcode::Colour;
    const std::vector<Colour> expected{Colour::Marron, Colour::Verde, Colour::Negro, Colour::Marron, Colour::Marron};
    QVERIFY(result.readings.front().reading.colours == expected);
}

using Stripes = QList<QPair<QRect, QColor>>;

// Beside a resistor, a larger body with stripes that read as bands too: the
// resistor is the one read.
void TestPhotoReader::aStripedDecoyIsNotTheResistor_data()
{
    QTest::addColumn<Stripes>("stripes");
    // As a lead lies on grained wood: white and greys only.
    QTest::newRow("colourless") << Stripes{{QRect(510, 115, 25, 70), QColor(245, 245, 245)},
                                           {QRect(580, 115, 25, 70), QColor(120, 120, 120)},
                                           {QRect(650, 115, 25, 70), QColor(245, 245, 245)},
                                           {QRect(720, 115, 25, 70), QColor(200, 200, 200)}};
    // One wide block and three narrow stripes: bands printed alike are as
    // wide as one another.
    QTest::newRow("uneven") << Stripes{{QRect(500, 115, 101, 70), QColor(200, 40, 30)},
                                       {QRect(640, 115, 13, 70), QColor(230, 120, 20)},
                                       {QRect(690, 115, 13, 70), QColor(240, 230, 40)},
                                       {QRect(760, 115, 13, 70), QColor(190, 150, 40)}};
}

void TestPhotoReader::aStripedDecoyIsNotTheResistor()
{
    QFETCH(const Stripes, stripes);
    const QImage resistor = DrawnResistor({QColor(255, 220, 0), QColor(130, 0, 170), QColor(210, 20, 20), QColor(190, 150, 40)});
    QImage photo(900, 300, QImage::Format_RGB888);
    photo.fill(Qt::white);
    QPainter painter(&photo);
    painter.drawImage(0, 50, resistor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 90, 90));
    painter.drawRoundedRect(QRect(450, 115, 400, 70), 20, 20);
    for (const auto& [place, colour] : stripes) {
        painter.setBrush(colour);
        painter.drawRect(place);
    }
    painter.end();
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(photo));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    const std::vector<double> seen = BandMiddles(result);
    QCOMPARE(int(seen.size()), 4);
    for (std::size_t i = 0; i < kDrawnLefts.size(); ++i)
        QVERIFY2(std::abs(seen[i] - (kDrawnLefts[i] + kDrawnWidth / 2)) < 5, qPrintable(QString::number(seen[i])));
}

// A light of another colour tints every band alike. Yellow, violet, red and
// gold (4.7 kΩ), each seen greener and yellower by the same amount, do not
// look one by one like those colours; read as one cast over all four, they do.
void TestPhotoReader::aCastOverEveryBandIsAllowedFor()
{
    using colorcode::Colour;
    const cv::Vec3f cast(0, -6, 8); // L, a, b
    const std::vector<Colour> colours{Colour::Amarillo, Colour::Violeta, Colour::Rojo, Colour::Dorado};
    std::vector<cv::Vec3f> looks = FirstLooksOf(colours);
    std::vector<Colour> oneByOne;
    for (cv::Vec3f& look : looks) {
        look += cast;
        oneByOne.push_back(vision::coloursItMayBe(look).front().colour);
    }
    QVERIFY2(oneByOne != colours, "the cast no longer misleads band by band: choose a stronger one");

    // The tolerance band apart from the others.
    const vision::PhotoResult result = DecodedAlongStrip(BandsAlongStrip(looks, {20, 40, 60, 100}));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QVERIFY(result.readings.front().reading.colours == colours);
}

// One photo has one light: a red band with the look red has under a bluish
// lamp beside a gold band with the look gold has under a warm light is a
// reading less sure than the same colours all under the warm light, though
// each band is as near a look of its colour.
void TestPhotoReader::bandsSeenUnderTwoLightsAreLessSure()
{
    using colorcode::Colour;
    const auto lookOf = [](Colour colour, vision::Light light) {
        const auto& classes = vision::colourClasses();
        return std::find_if(classes.begin(), classes.end(), [&](const auto& cls) {
            return cls.colour == colour && (cls.light == light || cls.light == vision::Light::Any);
        })->lab;
    };
    const auto readWithRedUnder = [&](vision::Light redLight) {
        const std::vector<cv::Vec3f> looks{lookOf(Colour::Rojo, redLight), lookOf(Colour::Violeta, vision::Light::Any),
                                           lookOf(Colour::Naranja, vision::Light::Any), lookOf(Colour::Dorado, vision::Light::Warm)};
        return DecodedAlongStrip(BandsAlongStrip(looks, {20, 40, 60, 100}));
    };
    const vision::PhotoResult oneLight = readWithRedUnder(vision::Light::Warm);
    const vision::PhotoResult twoLights = readWithRedUnder(vision::Light::Bluish);
    const std::vector<Colour> read{Colour::Rojo, Colour::Violeta, Colour::Naranja, Colour::Dorado};
    QVERIFY(!oneLight.readings.empty() && !twoLights.readings.empty());
    QVERIFY(oneLight.readings.front().reading.colours == read);
    QVERIFY(twoLights.readings.front().reading.colours == read);
    // With each band read by its nearest look, whatever its light, the two
    // lights' reading was four fifths as sure as the one light's.
    QVERIFY(twoLights.readings.front().confidence < 0.5 * oneLight.readings.front().confidence);
}

// A first band halfway between yellow and gold looks like both, but a digit
// is never gold: the code's rules make it yellow, and it is presented as sure
// though alone it is not.
void TestPhotoReader::aBandTheCodeSettlesIsSure()
{
    using colorcode::Colour;
    const cv::Vec3f gold = FirstLookOf(Colour::Dorado);
    std::vector<cv::Vec3f> looks = FirstLooksOf({Colour::Amarillo, Colour::Violeta, Colour::Rojo, Colour::Dorado});
    looks[0] = (looks[0] + gold) / 2;
    const vision::PhotoResult result = DecodedAlongStrip(BandsAlongStrip(looks, {20, 40, 60, 100}));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    const vision::BandSeen& first = result.readings.front().bands.front();
    QCOMPARE(first.colour, Colour::Amarillo);
    QVERIFY(first.share < vision::kSureBandConfidence);
    QVERIFY2(first.confidence >= vision::kSureBandConfidence, qPrintable(QString::number(first.confidence)));
}

// Two bands that look alike are one paint. The bands of a development photo
// of 10 Ω (brown, black, black, gold) as the reader saw them on a variant of
// it that the benchmark makes: its two black bands look alike, within 1.5 of
// each other, but one lies a shade nearer brown, and they were read as 100 Ω.
void TestPhotoReader::bandsThatLookAlikeAreReadAlike()
{
    using colorcode::Colour;
    const std::vector<cv::Vec3f> looks{cv::Vec3f(29.92f, 9.45f, 7.46f), cv::Vec3f(22.98f, 4.00f, 2.09f),
                                       cv::Vec3f(22.92f, 4.02f, 3.47f), cv::Vec3f(44.59f, 10.45f, 17.20f)};
    const vision::PhotoResult result = DecodedAlongStrip(BandsAlongStrip(looks, {20, 40, 60, 100}));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QVERIFY(result.readings.front().reading.colours == std::vector<Colour>({Colour::Marron, Colour::Negro, Colour::Negro, Colour::Dorado}));
}

// Brown, black, black, brown, red is 1 kΩ ±2 %; from the other end, 210 Ω
// ±1 %, a value of its series at the commoner tolerance of five bands, a
// shade likelier for that. The wider gap before the tolerance band tells
// which end is first, whichever way round the part lies.
void TestPhotoReader::theWiderGapTellsTheEndEitherWay_data()
{
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("tolerance band on the right") << false;
    QTest::newRow("tolerance band on the left") << true;
}

void TestPhotoReader::theWiderGapTellsTheEndEitherWay()
{
    QFETCH(const bool, mirrored);
    using colorcode::Colour;
    const std::vector<Colour> colours{Colour::Marron, Colour::Negro, Colour::Negro, Colour::Marron, Colour::Rojo};
    const vision::PhotoResult result = DecodedAlongStrip(BandsAlongStrip(FirstLooksOf(colours), {10, 28, 46, 64, 100}, mirrored));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QVERIFY(result.readings.front().reading.colours == colours);
}

// A box that runs past the body's end can take the cap's edge for one band
// more, beyond the gold: gold standing apart from the three before it is the
// tolerance band of four, and what lies beyond it is no band. Gold as the
// multiplier of five stands with the digits, and the band after it apart.
void TestPhotoReader::aBandBeyondAGoldThatStandsApartIsNone_data()
{
    using colorcode::Colour;
    QTest::addColumn<std::vector<Colour>>("seen");
    QTest::addColumn<std::vector<int>>("lefts");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<std::vector<Colour>>("read");
    const std::vector<Colour> capsEdge{Colour::Marron, Colour::Rojo, Colour::Negro, Colour::Dorado, Colour::Marron};
    const std::vector<Colour> fourBands{Colour::Marron, Colour::Rojo, Colour::Negro, Colour::Dorado};
    const std::vector<int> goldApart{10, 28, 46, 84, 112};
    QTest::newRow("cap's edge on the right") << capsEdge << goldApart << false << fourBands;
    QTest::newRow("cap's edge on the left") << capsEdge << goldApart << true << fourBands;
    const std::vector<Colour> goldMultiplier{Colour::Marron, Colour::Negro, Colour::Negro, Colour::Dorado, Colour::Marron};
    QTest::newRow("gold multiplier of five") << goldMultiplier << std::vector<int>{10, 28, 46, 64, 100} << false << goldMultiplier;
}

void TestPhotoReader::aBandBeyondAGoldThatStandsApartIsNone()
{
    using colorcode::Colour;
    QFETCH(const std::vector<Colour>, seen);
    QFETCH(const std::vector<int>, lefts);
    QFETCH(const bool, mirrored);
    QFETCH(const std::vector<Colour>, read);
    const vision::PhotoResult result = DecodedAlongStrip(BandsAlongStrip(FirstLooksOf(seen), lefts, mirrored));
    QVERIFY2(!result.readings.empty(), result.problem.c_str());
    QVERIFY(result.readings.front().reading.colours == read);
    QCOMPARE(result.readings.front().bands.size(), read.size());
}

// The colour classes were measured on OpenCV's conversion, which the reader
// now does itself: every table point, and colours between them and outside
// 0 … 1, must convert to the same values to the bit.
void TestPhotoReader::coloursConvertAsTheClassesWereMeasured()
{
    constexpr int kPoints = 33;
    cv::Mat colours(kPoints * kPoints + 512, kPoints, CV_32FC3);
    for (int b = 0; b < kPoints; ++b)
        for (int g = 0; g < kPoints; ++g)
            for (int r = 0; r < kPoints; ++r)
                colours.at<cv::Vec3f>(b * kPoints + g, r) = cv::Vec3f(float(r), float(g), float(b)) / float(kPoints - 1);
    cv::RNG random(20261217);
    random.fill(colours.rowRange(kPoints * kPoints, colours.rows), cv::RNG::UNIFORM, -0.05, 1.05);
    cv::Mat expected;
    cv::cvtColor(colours, expected, cv::COLOR_RGB2Lab);
    const cv::Mat converted = vision::toLab(colours);
    cv::Mat differing;
    cv::compare(converted.reshape(1), expected.reshape(1), differing, cv::CMP_NE);
    QCOMPARE(cv::countNonZero(differing), 0);
}

QTEST_GUILESS_MAIN(TestPhotoReader)
#include "test_photoreader.moc"
