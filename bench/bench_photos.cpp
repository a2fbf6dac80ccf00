// How well the photo reader does on labelled photos, and how fast:
//   bench_photos DEV_FOLDER [FIXTURE_FOLDER] [--verbose] [--calibrate] [--turned] [--varied]
//                [--background] [--lines] [--askew] [--by-camera] [--thresholds]
//                [--draw FOLDER]
// Each folder has a labels.tsv. Photos of the fixture folder are left out of
// the development figures (they are the same files), so the two sets are
// reported apart: the fixtures are photos the reader was never tuned on.
// Headline figures count the photos whose every band was confirmed by eye
// (sure=yes); 4-band and 5-band apart, then by camera set-up; the photos
// whose labels are unsure are tallied apart, as taken only. Beside each
// share read exactly, in brackets, where it would lie 19 times in 20 over
// other photos of the same kinds.
// --calibrate measures the colour classes again on the development photos
// (fixtures left out) and prints them for vision/colourclasses.cpp.
// --turned also reads each photo mirrored and turned a quarter either way.
// --varied also reads each photo as other cameras and lights would give it:
// saved again as JPEG at its own size, stored with a palette of 256 colours,
// stored in Display P3, noisier, softer, a twentieth smaller, at half and
// three times the size, dimmed, under a warmer light, and as cameras that
// render colour otherwise would: weaker or stronger, hues turned a little,
// through a darker or a lighter tone curve.
// --background also reads the quarter of each photo farthest from the
// resistor the reader found there: the background alone, as a photo taken
// beside the resistor would show it. Some quarters still hold a lead or a
// part of a large resistor.
// --lines also reads, on each photo read exactly, lines a user might draw
// along the body found: on its axis, a little to either side, and on past
// both ends askew.
// --askew also reads each photo turned 15°, 30° and 45° on a canvas that holds
// it whole; turned 30° and back, which resamples it as often; not turned, on
// the canvas turning it 30° takes; and without the canvas, made as much
// smaller as the canvas makes it in the working copy.
// --by-camera reads each camera's development photos with the colour
// classes measured again on the other cameras' photos alone: how the reader
// would do on a camera whose photos it was never calibrated on. With
// --turned, each photo is also read mirrored and turned there.
// --thresholds also prints, before each figure, how many readings and bands
// would be presented as sure from each confidence, in steps of 0.05, and
// how many of them wrong.
// --draw FOLDER saves each photo with the axis and bands the reader saw.
// A fixture's line of --verbose and its drawing say it is a fixture.
#include "colorcode/valueline.h"
#include "ui/photoloader.h"
#include "ui/photoreader.h"
#include "vision/colourclasses.h"
#include "vision/reader.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct Label {
    QString file;
    int bands = 0;
    std::vector<colorcode::Colour> colours;
    QString value;     // ohms, exact decimal
    QString tolerance; // percent, empty when not seen
    bool sure = false;
    QString group;
    QString body; // the body's colour, from the conditions column
};

QString GroupOf(int number)
{
    if (number <= 34)
        return QStringLiteral("microscope (d001-d034)");
    if (number <= 54)
        return QStringLiteral("microscope, cropped (d035-d054)");
    if (number <= 69)
        return QStringLiteral("phone, small parts (d055-d069)");
    if (number <= 75)
        return QStringLiteral("phone, large photos (d070-d075)");
    if (number <= 117)
        return QStringLiteral("phone close-ups (d076-d117)");
    return QStringLiteral("light box (d128-d147)");
}

// Beige (cream and pink-beige too), blue (light blue apart), or the rest.
QString BodyOf(const QString& conditions)
{
    const QRegularExpression body(QStringLiteral("([a-z/-]+) (?:[0-9] W )?body"));
    const QString colour = body.match(conditions).captured(1);
    if (colour.contains(QLatin1String("light-blue")))
        return QStringLiteral("body light blue");
    if (colour == QLatin1String("blue"))
        return QStringLiteral("body blue");
    if (colour.contains(QLatin1String("beige")) || colour == QLatin1String("cream"))
        return QStringLiteral("body beige or cream");
    return QStringLiteral("body grey, white or other");
}

std::vector<Label> ReadLabels(const QString& folder)
{
    std::vector<Label> labels;
    QFile file(QDir(folder).filePath(QStringLiteral("labels.tsv")));
    if (!file.open(QIODevice::ReadOnly))
        return labels;
    QTextStream in(&file);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() < 6)
            continue;
        Label label;
        label.file = cells[0];
        label.bands = cells[1].toInt();
        for (const QString& name : cells[2].split(','))
            label.colours.push_back(*colorcode::colourNamed(name.trimmed().toStdString()));
        label.value = cells[3];
        label.tolerance = cells[4];
        label.sure = cells[5] == QStringLiteral("yes");
        label.group = GroupOf(label.file.mid(1, 3).toInt());
        label.body = BodyOf(cells.value(6));
        labels.push_back(label);
    }
    return labels;
}

// The reading's value and tolerance in the label's form.
QString ValueOf(const colorcode::Reading& reading)
{
    return QString::fromStdString(reading.value.decimalText());
}

QString ToleranceOf(const colorcode::Reading& reading)
{
    const int t = reading.tolerance;
    return t % 100 == 0 ? QString::number(t / 100) : QString::number(t / 100.0);
}

struct Tally {
    int photos = 0;
    int valueRight = 0;     // digits and multiplier right
    int exact = 0;          // value and (where labelled) tolerance right
    int bandsRight = 0;
    int bandsLabelled = 0;
    int sureWrong = 0;      // wrong readings presented as sure
    int sure = 0;
    int bandsSure = 0;      // bands presented as sure, of readings with as many bands as the label
    int bandsSureWrong = 0;
    std::vector<std::pair<double, bool>> confidences; // of each reading, and whether it was exact
    std::map<QString, std::pair<int, int>> exactByPhoto; // photo -> its readings exact, its readings
    std::vector<std::pair<double, bool>> bandConfidences; // of bands as counted for bandsSure, and whether right
    void Add(const Tally& o)
    {
        confidences.insert(confidences.end(), o.confidences.begin(), o.confidences.end());
        bandConfidences.insert(bandConfidences.end(), o.bandConfidences.begin(), o.bandConfidences.end());
        for (const auto& [photo, counts] : o.exactByPhoto) {
            exactByPhoto[photo].first += counts.first;
            exactByPhoto[photo].second += counts.second;
        }
        photos += o.photos;
        valueRight += o.valueRight;
        exact += o.exact;
        bandsRight += o.bandsRight;
        bandsLabelled += o.bandsLabelled;
        sureWrong += o.sureWrong;
        sure += o.sure;
        bandsSure += o.bandsSure;
        bandsSureWrong += o.bandsSureWrong;
    }
};

// One photo's reading against its label.
Tally Scored(const Label& label, const vision::PhotoResult& result)
{
    Tally tally;
    tally.photos = 1;
    tally.bandsLabelled = label.bands;
    tally.exactByPhoto[label.file] = {0, 1};
    if (result.readings.empty())
        return tally;
    const vision::PhotoReading& best = result.readings.front();
    const bool valueRight = ValueOf(best.reading) == label.value;
    const bool toleranceRight = label.tolerance.isEmpty() || ToleranceOf(best.reading) == label.tolerance;
    tally.valueRight = valueRight;
    tally.exact = valueRight && toleranceRight;
    tally.exactByPhoto[label.file].first = tally.exact;
    tally.sure = best.confidence >= vision::kSureConfidence;
    tally.sureWrong = tally.sure && !tally.exact;
    tally.confidences.emplace_back(best.confidence, tally.exact);
    if (best.reading.colours.size() == label.colours.size())
        for (std::size_t i = 0; i < label.colours.size(); ++i) {
            const bool right = best.reading.colours[i] == label.colours[i];
            const bool sure = best.bands[i].confidence >= vision::kSureBandConfidence;
            tally.bandsRight += right;
            tally.bandsSure += sure;
            tally.bandsSureWrong += sure && !right;
            tally.bandConfidences.emplace_back(best.bands[i].confidence, right);
        }
    return tally;
}

// The photo mirrored, and turned a quarter each way: a resistor lies any way
// round in a photo, and how it lies should not change what is read. Their
// figures are also steadier than those of one reading per photo, as a small
// change moves many readings a little.
std::vector<std::pair<QString, QImage>> TurnedAndMirrored(const QImage& photo)
{
    std::vector<std::pair<QString, QImage>> variants{
        {QStringLiteral("mirrored"), photo.mirrored(true, false)},
        {QStringLiteral("turned a quarter clockwise"), photo.transformed(QTransform().rotate(90))},
        {QStringLiteral("turned a quarter anticlockwise"), photo.transformed(QTransform().rotate(-90))}};
    for (auto& [name, image] : variants)
        image = image.convertToFormat(QImage::Format_RGB888);
    return variants;
}

// `image` as a camera stores it: saved as a JPEG of quality 92 and read back.
// The file `image` makes stored as `format` (a JPEG at quality 92).
QByteArray Stored(const QImage& image, const char* format)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    image.save(&file, format, 92);
    return file.data();
}

QImage SavedAsJpeg(const QImage& image)
{
    return QImage::fromData(Stored(image, "JPG"), "JPG").convertToFormat(QImage::Format_RGB888);
}

// The photo stored with a palette of 256 colours, dithered, as a GIF or a
// PNG made smaller stores it, and opened as the program opens it.
QImage StoredWithAPalette(const QImage& image)
{
    return LoadPhotoData(Stored(image.convertToFormat(QImage::Format_Indexed8), "PNG")).image;
}

// Each pixel mapped through `colour`, channel by channel, clamped.
template <typename Colour>
QImage Mapped(QImage image, Colour colour)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            uchar* pixel = row + 3 * x;
            const std::array<double, 3> out = colour(std::array<double, 3>{double(pixel[0]), double(pixel[1]), double(pixel[2])});
            for (std::size_t c = 0; c < 3; ++c)
                pixel[c] = uchar(std::clamp(out[c] + 0.5, 0.0, 255.0));
        }
    }
    return image;
}

// The photo as a smaller sensor in dimmer light gives it: each channel of
// each pixel off by noise of `levels` standard deviation, the same noise for
// every run.
QImage Noisier(const QImage& image, double levels)
{
    std::mt19937 noise(7);
    std::normal_distribution<double> off(0.0, levels);
    return Mapped(image, [&](std::array<double, 3> rgb) {
        for (double& c : rgb)
            c += off(noise);
        return rgb;
    });
}

// The photo as a wide-gamut phone stores it: in Display P3, with the colour
// profile that says so, as a JPEG; opened as the program opens it.
QImage StoredInDisplayP3(QImage image)
{
    image.setColorSpace(QColorSpace::SRgb);
    return LoadPhotoData(Stored(image.convertedToColorSpace(QColorSpace::DisplayP3), "JPG")).image;
}

// Each channel of `image` multiplied by its factor, as a light of another
// strength or colour would.
QImage Lit(const QImage& image, double red, double green, double blue)
{
    return Mapped(image, [=](std::array<double, 3> rgb) {
        return std::array<double, 3>{rgb[0] * red, rgb[1] * green, rgb[2] * blue};
    });
}

// The photo as a camera that renders colours stronger or weaker: each pixel
// moved from its own grey (its luma) by `factor` as far.
QImage Saturated(const QImage& image, double factor)
{
    return Mapped(image, [factor](std::array<double, 3> rgb) {
        const double grey = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
        for (double& c : rgb)
            c = grey + factor * (c - grey);
        return rgb;
    });
}

// The photo as a camera with another colour matrix renders it: every colour
// turned `degrees` about the grey axis (red towards yellow for more than
// none), greys left as they are.
QImage HuesTurned(const QImage& image, double degrees)
{
    const double angle = degrees * 3.14159265358979 / 180.0;
    const double third = (1.0 - std::cos(angle)) / 3.0;
    const double same = std::cos(angle) + third;
    // Each channel takes from the one behind it (red from blue, green from
    // red, blue from green) and gives to the one ahead.
    const double fromBehind = third + std::sin(angle) / std::sqrt(3.0);
    const double fromAhead = third - std::sin(angle) / std::sqrt(3.0);
    return Mapped(image, [=](std::array<double, 3> rgb) {
        return std::array<double, 3>{same * rgb[0] + fromAhead * rgb[1] + fromBehind * rgb[2],
                                     fromBehind * rgb[0] + same * rgb[1] + fromAhead * rgb[2],
                                     fromAhead * rgb[0] + fromBehind * rgb[1] + same * rgb[2]};
    });
}

// The photo through another tone curve: each channel raised to `power`.
QImage ToneCurved(const QImage& image, double power)
{
    return Mapped(image, [power](std::array<double, 3> rgb) {
        for (double& c : rgb)
            c = 255.0 * std::pow(c / 255.0, power);
        return rgb;
    });
}

QImage Resized(const QImage& image, QSize size)
{
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The photo as a softer lens or a blurrier sensor would give it: shrunk by
// `factor` and brought back to its size.
QImage Softened(const QImage& image, double factor)
{
    return Resized(Resized(image, image.size() * factor), image.size());
}

// The photo as another camera or light would give it. The photos were tuned
// on as they are; how much less these read shows how much the reader leans
// on their very pixels, sharpness, sizes and light. Saved again as JPEG at
// its own size, a photo changes far less than a second shot of it would.
std::vector<std::pair<QString, QImage>> Varied(const QImage& photo)
{
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB888);
    return {{QStringLiteral("saved again as JPEG"), SavedAsJpeg(rgb)},
            {QStringLiteral("stored with a palette of 256 colours"), StoredWithAPalette(rgb)},
            {QStringLiteral("stored in Display P3, as JPEG"), StoredInDisplayP3(rgb)},
            {QStringLiteral("noisier (sensor noise of 6 levels)"), SavedAsJpeg(Noisier(rgb, 6))},
            {QStringLiteral("noisier (sensor noise of 12 levels)"), SavedAsJpeg(Noisier(rgb, 12))},
            {QStringLiteral("softer (to 70 % and back)"), SavedAsJpeg(Softened(rgb, 0.7))},
            {QStringLiteral("a twentieth smaller"), SavedAsJpeg(Resized(rgb, rgb.size() * 0.95))},
            {QStringLiteral("half the size"), SavedAsJpeg(Resized(rgb, rgb.size() / 2))},
            {QStringLiteral("three times the size"), SavedAsJpeg(Resized(rgb, rgb.size() * 3))},
            {QStringLiteral("dimmed to 60 %"), SavedAsJpeg(Lit(rgb, 0.6, 0.6, 0.6))},
            {QStringLiteral("warmer light (red +12 %, blue -15 %)"), SavedAsJpeg(Lit(rgb, 1.12, 1.0, 0.85))},
            {QStringLiteral("colours weaker (to 80 %)"), SavedAsJpeg(Saturated(rgb, 0.8))},
            {QStringLiteral("colours stronger (to 125 %)"), SavedAsJpeg(Saturated(rgb, 1.25))},
            {QStringLiteral("hues turned 6° from red towards yellow"), SavedAsJpeg(HuesTurned(rgb, 6))},
            {QStringLiteral("hues turned 6° from yellow towards red"), SavedAsJpeg(HuesTurned(rgb, -6))},
            {QStringLiteral("a darker tone curve (power 1.25)"), SavedAsJpeg(ToneCurved(rgb, 1.25))},
            {QStringLiteral("a lighter tone curve (power 0.8)"), SavedAsJpeg(ToneCurved(rgb, 0.8))}};
}

// The photo turned by `degrees` about its middle on a canvas large enough to
// hold all of it, the corners filled with the nearest pixel of its edge (so
// its border shows the background it showed), sampled bilinearly.
QImage TurnedOnALargerCanvas(const QImage& rgb, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    const int w = rgb.width(), h = rgb.height();
    const int outW = int(std::ceil(std::abs(w * c) + std::abs(h * s)));
    const int outH = int(std::ceil(std::abs(w * s) + std::abs(h * c)));
    QImage out(outW, outH, QImage::Format_RGB888);
    const auto at = [&](int x, int y, int channel) {
        return double(rgb.constScanLine(std::clamp(y, 0, h - 1))[3 * std::clamp(x, 0, w - 1) + channel]);
    };
    for (int y = 0; y < outH; ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < outW; ++x) {
            const double dx = x + 0.5 - outW / 2.0, dy = y + 0.5 - outH / 2.0;
            const double sx = c * dx + s * dy + w / 2.0 - 0.5, sy = -s * dx + c * dy + h / 2.0 - 0.5;
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            const double fx = sx - x0, fy = sy - y0;
            for (int ch = 0; ch < 3; ++ch) {
                const double top = at(x0, y0, ch) * (1 - fx) + at(x0 + 1, y0, ch) * fx;
                const double bottom = at(x0, y0 + 1, ch) * (1 - fx) + at(x0 + 1, y0 + 1, ch) * fx;
                row[3 * x + ch] = uchar(std::clamp(top * (1 - fy) + bottom * fy + 0.5, 0.0, 255.0));
            }
        }
    }
    return out;
}

// The photo in the middle of a larger canvas, filled with the nearest pixel
// of its edge.
QImage OnACanvas(const QImage& rgb, QSize size)
{
    QImage out(size, QImage::Format_RGB888);
    const int left = (size.width() - rgb.width()) / 2, top = (size.height() - rgb.height()) / 2;
    for (int y = 0; y < size.height(); ++y) {
        const uchar* from = rgb.constScanLine(std::clamp(y - top, 0, rgb.height() - 1));
        uchar* row = out.scanLine(y);
        for (int x = 0; x < size.width(); ++x)
            std::copy_n(from + 3 * std::clamp(x - left, 0, rgb.width() - 1), 3, row + 3 * x);
    }
    return out;
}

// The photo askew in its frame, as a hand-held camera takes it: turned 15°,
// 30° and 45°; and, to tell the angle from what comes with it, turned 30° and
// back (the middle kept at the photo's size: resampled as often), not turned
// but on the canvas turning it 30° takes (its resistor as much smaller in the
// working copy, its border no longer the photo's own), and made as much
// smaller without the canvas (the border its own). Each saved as a JPEG.
std::vector<std::pair<QString, QImage>> Askew(const QImage& photo)
{
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB888);
    const QImage thirty = TurnedOnALargerCanvas(rgb, 30);
    const QImage there = TurnedOnALargerCanvas(thirty, -30);
    const QImage back = there.copy((there.width() - rgb.width()) / 2, (there.height() - rgb.height()) / 2, rgb.width(),
                                   rgb.height());
    const double smaller = double(std::max(rgb.width(), rgb.height())) / std::max(thirty.width(), thirty.height());
    return {{QStringLiteral("turned 15°"), SavedAsJpeg(TurnedOnALargerCanvas(rgb, 15))},
            {QStringLiteral("turned 30°"), SavedAsJpeg(thirty)},
            {QStringLiteral("turned 45°"), SavedAsJpeg(TurnedOnALargerCanvas(rgb, 45))},
            {QStringLiteral("turned 30° and back"), SavedAsJpeg(back)},
            {QStringLiteral("on the canvas turning 30° takes"), SavedAsJpeg(OnACanvas(rgb, thirty.size()))},
            {QStringLiteral("as much smaller, without the canvas"), SavedAsJpeg(Resized(rgb, rgb.size() * smaller))}};
}

// Lines a user might draw along a body the reader found: along its axis, a
// little to either side of it, and on past both ends a little askew.
std::vector<std::pair<QString, std::pair<vision::Point, vision::Point>>> LinesAlong(const vision::PhotoResult& result)
{
    const QPointF from(result.axisFrom.x, result.axisFrom.y);
    const QPointF to(result.axisTo.x, result.axisTo.y);
    const QPointF along = to - from;
    const QPointF across(-along.y(), along.x());
    const auto line = [](QPointF a, QPointF b) { return std::make_pair(vision::Point{a.x(), a.y()}, vision::Point{b.x(), b.y()}); };
    const QPointF aside = across * 0.06;
    const QPointF past = along * 0.1;
    const QPointF askew = across * 0.05;
    return {{QStringLiteral("along the axis"), line(from, to)},
            {QStringLiteral("to one side"), line(from + aside, to + aside)},
            {QStringLiteral("to the other side"), line(from - aside, to - aside)},
            {QStringLiteral("past both ends, askew"), line(from - past - askew, to + past + askew)}};
}

// What the reader said of photos with no resistor to read.
struct BackgroundTally {
    int quarters = 0;
    int noResistor = 0;   // said so
    int bandsNotTold = 0; // said there was one whose bands it could not tell
    int otherSentence = 0;
    int unsure = 0; // a reading, presented as unsure
    int sure = 0;   // a reading presented as sure: always wrong here

    void Add(const vision::PhotoResult& result)
    {
        ++quarters;
        const QString problem = QString::fromStdString(result.problem);
        if (!result.readings.empty())
            ++(result.readings.front().confidence >= vision::kSureConfidence ? sure : unsure);
        else if (problem.startsWith(QStringLiteral("No se encuentra ningún resistor")))
            ++noResistor;
        else if (problem.startsWith(QStringLiteral("No se distinguen las franjas")))
            ++bandsNotTold;
        else
            ++otherSentence;
    }
};

// The quarter of the photo that lies farthest from the body the reader found.
QImage FarthestQuarter(const QImage& photo, const vision::PhotoResult& result)
{
    const QPointF body = (QPointF(result.axisFrom.x, result.axisFrom.y) + QPointF(result.axisTo.x, result.axisTo.y)) / 2;
    const int w = photo.width() / 2;
    const int h = photo.height() / 2;
    return photo.copy(body.x() < w ? w : 0, body.y() < h ? h : 0, w, h).convertToFormat(QImage::Format_RGB888);
}

// How well confidence tells right readings from wrong ones: the chance that
// a right reading, drawn at random, has more confidence than a wrong one
// (ties count half). 50 % tells nothing; 100 % would set every right reading
// above every wrong one. Photos not read at all are left out.
std::optional<double> RankedRightAboveWrong(const std::vector<std::pair<double, bool>>& confidences)
{
    std::vector<double> right, wrong;
    for (const auto& [confidence, exact] : confidences)
        (exact ? right : wrong).push_back(confidence);
    double above = 0;
    for (const double r : right)
        for (const double w : wrong)
            above += r > w ? 1.0 : r == w ? 0.5 : 0.0;
    if (right.empty() || wrong.empty())
        return std::nullopt;
    return 100.0 * above / (double(right.size()) * double(wrong.size()));
}

// Where the share read exactly would lie, 19 times in 20, had other photos
// of the same kinds been taken: the share over the photos drawn again at
// random, as many as there are, 2000 times. Photos are drawn, not readings,
// as the ways of reading one photo mostly fail together. The draws are the
// same on every run, so that two versions' figures differ only by what they read.
std::optional<std::pair<double, double>> ExactInterval(const Tally& t)
{
    std::vector<std::pair<int, int>> photos;
    for (const auto& [photo, counts] : t.exactByPhoto)
        photos.push_back(counts);
    if (photos.size() < 2)
        return std::nullopt;
    std::mt19937 draws(1);
    std::uniform_int_distribution<std::size_t> any(0, photos.size() - 1);
    std::vector<double> shares;
    for (int round = 0; round < 2000; ++round) {
        int exact = 0, readings = 0;
        for (std::size_t i = 0; i < photos.size(); ++i) {
            const auto& [photoExact, photoReadings] = photos[any(draws)];
            exact += photoExact;
            readings += photoReadings;
        }
        shares.push_back(100.0 * exact / readings);
    }
    std::sort(shares.begin(), shares.end());
    return std::pair{shares[shares.size() / 40], shares[shares.size() - 1 - shares.size() / 40]};
}

bool printSureSteps = false; // --thresholds

// How many readings (or bands) would be presented as sure, and how many of
// them wrong, from each confidence in steps of 0.05: where the thresholds
// are chosen.
void PrintSureSteps(const char* what, const std::vector<std::pair<double, bool>>& confidences, double last)
{
    std::printf("      %s sure from", what);
    for (int step = 1; step * 0.05 <= last + 1e-9; ++step) {
        int sure = 0, wrong = 0;
        for (const auto& [confidence, right] : confidences)
            if (confidence >= step * 0.05 - 1e-9) {
                ++sure;
                wrong += !right;
            }
        std::printf(" %.2f: %d (%d)", step * 0.05, sure, wrong);
    }
    std::printf("\n");
}

void Print(const QString& name, const Tally& t)
{
    if (t.photos == 0)
        return;
    if (printSureSteps) {
        std::printf("  %s\n", qPrintable(name));
        PrintSureSteps("readings", t.confidences, 0.5);
        PrintSureSteps("bands", t.bandConfidences, 0.95);
    }
    std::printf("  %-38s %3d photos  exact %5.1f %%", qPrintable(name), t.photos, 100.0 * t.exact / t.photos);
    if (const auto interval = ExactInterval(t))
        std::printf(" (%4.1f–%5.1f)", interval->first, interval->second);
    else
        std::printf("              ");
    std::printf("  value %5.1f %%  bands %5.1f %%  sure %3d, of them wrong %d", 100.0 * t.valueRight / t.photos,
                t.bandsLabelled ? 100.0 * t.bandsRight / t.bandsLabelled : 0.0, t.sure, t.sureWrong);
    if (const auto ranked = RankedRightAboveWrong(t.confidences))
        std::printf("  right surer than wrong %5.1f %%", *ranked);
    std::printf("  bands sure %4d, of them wrong %d\n", t.bandsSure, t.bandsSureWrong);
}

// A line of /proc/self/status in MiB ("VmHWM" the peak resident, "VmRSS" now).
double StatusMiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return -1;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Calibration {
    // By class: a colour with two looks (gold) has two entries.
    std::map<std::size_t, std::pair<cv::Vec3d, int>> sums;
};

// The class of `colour` nearest to a band: the look it was seen with.
std::size_t NearestLook(colorcode::Colour colour, const std::array<float, 3>& lab)
{
    const auto& classes = vision::colourClasses();
    std::size_t nearest = classes.size();
    double shortest = 0;
    for (std::size_t k = 0; k < classes.size(); ++k) {
        if (classes[k].colour != colour)
            continue;
        const double distance = cv::norm(cv::Vec3f(lab[0], lab[1], lab[2]) - classes[k].lab);
        if (nearest == classes.size() || distance < shortest) {
            nearest = k;
            shortest = distance;
        }
    }
    return nearest;
}

void Calibrate(const Label& label, const vision::PhotoReading& reading, Calibration& calibration)
{
    if (reading.bands.size() != label.colours.size())
        return;
    const auto labelled = [&](std::size_t i, bool mirrored) {
        return label.colours[mirrored ? label.colours.size() - 1 - i : i];
    };
    // The label's order or its mirror, whichever the bands seen fit better.
    auto distance = [&](bool mirrored) {
        double total = 0;
        for (std::size_t i = 0; i < reading.bands.size(); ++i) {
            const auto& lab = reading.bands[i].lab;
            const auto& cls = vision::colourClasses()[NearestLook(labelled(i, mirrored), lab)];
            total += cv::norm(cv::Vec3f(lab[0], lab[1], lab[2]) - cls.lab);
        }
        return total;
    };
    const bool mirrored = distance(true) < distance(false);
    for (std::size_t i = 0; i < reading.bands.size(); ++i) {
        const auto& lab = reading.bands[i].lab;
        auto& [sum, count] = calibration.sums[NearestLook(labelled(i, mirrored), lab)];
        sum += cv::Vec3d(lab[0], lab[1], lab[2]);
        ++count;
    }
}

struct MeasuredClasses {
    vision::ColourClassTable classes;
    std::array<int, vision::kClassCount> bands{}; // how many bands each look was measured on
};

// The classes measured on the bands of `labels`' photos, as read with
// `start`: each look's mean where at least three bands show it, `start`'s
// where fewer do (silver, gold's second look and the rarer colours of a
// small set keep theirs).
MeasuredClasses MeasuredOnce(const QString& folder, const std::vector<Label>& labels, const vision::ColourClassTable& start)
{
    constexpr int kFewestBands = 3;
    vision::useColourClasses(start);
    Calibration calibration;
    for (const Label& label : labels) {
        const LoadedPhoto photo = LoadPhotoFile(QDir(folder).filePath(label.file));
        if (photo.image.isNull())
            continue;
        const vision::PhotoResult result = vision::readPhoto(PixelsForReader(photo.image));
        if (!result.readings.empty())
            Calibrate(label, result.readings.front(), calibration);
    }
    MeasuredClasses measured{start, {}};
    for (const auto& [look, entry] : calibration.sums) {
        measured.bands[look] = entry.second;
        if (entry.second >= kFewestBands)
            measured.classes[look].lab = cv::Vec3f(entry.first / entry.second);
    }
    return measured;
}

// The classes measured twice, the second time from the first's (a band's
// look decides which class it calibrates), starting from those in use,
// which are kept in use.
MeasuredClasses Measured(const QString& folder, const std::vector<Label>& labels)
{
    const vision::ColourClassTable inUse = vision::colourClasses();
    const MeasuredClasses measured = MeasuredOnce(folder, labels, MeasuredOnce(folder, labels, inUse).classes);
    vision::useColourClasses(inUse);
    return measured;
}

// What was read, as --verbose prints it: the likeliest reading with its
// confidence, or the sentence said instead.
QString Seen(const vision::PhotoResult& result)
{
    if (result.readings.empty())
        return QString::fromStdString(result.problem);
    const vision::PhotoReading& best = result.readings.front();
    return QString::fromStdString(colorcode::readingLine(best.reading, ".")) + QStringLiteral(" conf %1")
        .arg(best.confidence, 0, 'f', 2);
}

// Whether a line of --verbose is a development photo's or a fixture's.
enum class Kept { Development, Fixture };

// One reading as a line of --verbose: the photo, whether it was read
// exactly, what it is and what was read. A fixture's line says so at its
// end: the fixtures are the same files as some development photos, and a
// developer chasing a miss should know not to tune on it.
void PrintReading(const QString& name, const Label& label, bool exact, const QString& seen, Kept kept)
{
    std::printf("%s %s %-28s %s %s%s\n", qPrintable(name), exact ? "ok  " : "MISS",
                qPrintable(label.value + " ±" + label.tolerance + (label.sure ? "" : " (not sure)")), qPrintable(seen),
                qPrintable(label.group), kept == Kept::Fixture ? " [fixture: never tune on it]" : "");
}

// Each photo read with `classes`; with `turned`, also mirrored and turned
// either way, one reading each; with `verbose`, each reading printed.
// The photos read with `classes`, tallied by their labels' band count.
std::map<int, Tally> ScoredWith(const vision::ColourClassTable& classes, const QString& folder, const std::vector<Label>& labels,
                                bool turned, bool verbose)
{
    vision::useColourClasses(classes);
    std::map<int, Tally> byBands;
    const auto add = [&](const QString& name, const Label& label, const vision::PhotoResult& result) {
        const Tally one = Scored(label, result);
        if (verbose)
            PrintReading(name, label, one.exact, Seen(result), Kept::Development);
        byBands[label.bands].Add(one);
    };
    for (const Label& label : labels) {
        const LoadedPhoto photo = LoadPhotoFile(QDir(folder).filePath(label.file));
        if (photo.image.isNull()) {
            byBands[label.bands].Add(Scored(label, {}));
            continue;
        }
        add(label.file, label, vision::readPhoto(PixelsForReader(photo.image)));
        if (turned)
            for (const auto& [name, variant] : TurnedAndMirrored(photo.image))
                add(label.file + QStringLiteral(" ") + name, label, vision::readPhoto(PixelsForReader(variant)));
    }
    return byBands;
}

// The camera a photo was taken with: the microscope's photos, cropped or
// not, are one camera's, and the phone photos, of one set, count as one.
QString CameraOf(const Label& label)
{
    if (label.group.startsWith(QLatin1String("phone")))
        return QStringLiteral("phone");
    return label.group.section(QLatin1String(" ("), 0, 0).section(QLatin1Char(','), 0, 0);
}

// Each camera's photos read with the classes measured again, as --calibrate
// measures them, on the other cameras' photos only, beside the same photos as
// the main loop read them with the classes as calibrated (`asCalibratedByCamera`).
void ReportByCamera(const QString& folder, const std::vector<Label>& labels, bool turned, bool verbose,
                    const std::map<QString, Tally>& asCalibratedByCamera)
{
    const vision::ColourClassTable calibrated = vision::colourClasses();
    std::set<QString> cameras;
    for (const Label& label : labels)
        cameras.insert(CameraOf(label));
    std::printf("Each camera read with the classes measured on the other cameras' photos alone (sure labels, fixtures left "
                "out%s)\n", turned ? "; each photo also mirrored and turned either way" : "");
    Tally allAsCalibrated, allUnseen;
    std::map<int, Tally> allUnseenByBands;
    for (const QString& camera : cameras) {
        std::vector<Label> own, others;
        for (const Label& label : labels)
            (CameraOf(label) == camera ? own : others).push_back(label);
        const vision::ColourClassTable measured = Measured(folder, others).classes;
        const Tally& asCalibrated = asCalibratedByCamera.at(camera);
        Tally unseen;
        for (const auto& [bands, tally] : ScoredWith(measured, folder, own, turned, verbose)) {
            unseen.Add(tally);
            allUnseenByBands[bands].Add(tally);
        }
        allAsCalibrated.Add(asCalibrated);
        allUnseen.Add(unseen);
        Print(camera + QStringLiteral(", classes as calibrated"), asCalibrated);
        Print(camera + QStringLiteral(", never calibrated on"), unseen);
    }
    Print(QStringLiteral("all, classes as calibrated"), allAsCalibrated);
    Print(QStringLiteral("all, each camera never calibrated on"), allUnseen);
    for (const auto& [bands, tally] : allUnseenByBands)
        Print(QStringLiteral("  of them, %1 bands").arg(bands), tally);
    vision::useColourClasses(calibrated);
}

// What the command line asks for.
struct Options {
    QStringList folders;     // the development photos, then the fixtures
    bool verbose = false;    // --verbose: each reading printed
    bool calibrate = false;  // --calibrate: the colour classes measured and printed
    bool turned = false;     // --turned: each photo also read mirrored and turned, reported apart
    bool varied = false;     // --varied: each photo also read resized, dimmed and under a warmer light
    bool background = false; // --background: the quarter of each photo away from its resistor read too
    bool lines = false;      // --lines: lines drawn along each body read too
    bool askew = false;      // --askew: each photo also read turned and on a larger canvas
    bool byCamera = false;   // --by-camera: each camera read with classes measured on the others
    QString drawings;        // --draw FOLDER: each photo with the axis and bands the reader saw
};

std::optional<Options> ParsedOptions(int argc, char* argv[])
{
    Options options;
    const std::map<QString, bool*> switches{
        {QStringLiteral("--verbose"), &options.verbose},       {QStringLiteral("--calibrate"), &options.calibrate},
        {QStringLiteral("--turned"), &options.turned},         {QStringLiteral("--varied"), &options.varied},
        {QStringLiteral("--background"), &options.background}, {QStringLiteral("--by-camera"), &options.byCamera},
        {QStringLiteral("--thresholds"), &printSureSteps},     {QStringLiteral("--lines"), &options.lines},
        {QStringLiteral("--askew"), &options.askew},
    };
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--draw") && i + 1 < argc)
            options.drawings = QString::fromLocal8Bit(argv[++i]);
        else if (const auto found = switches.find(arg); found != switches.end())
            *found->second = true;
        else
            options.folders << arg;
    }
    if (options.folders.isEmpty())
        return std::nullopt;
    return options;
}

// What reading every photo gathers, for the report at the end.
struct Gathered {
    std::vector<double> readTimes;
    std::vector<double> decodeTimes;
    std::map<QString, std::map<QString, Tally>> bySet; // set -> "4 bands"/"5 bands"/group -> tally
    std::map<QString, std::map<QString, Tally>> unsureBySet; // the same for photos whose labels are unsure
    std::map<QString, BackgroundTally> backgrounds;    // set -> what was said of its backgrounds
    std::map<QString, Tally> asCalibratedByCamera;     // camera -> its development photos (sure labels)
};

// The photo with the axis and the bands the reader saw, small, into `folder`;
// a fixture's drawing named as one.
void SaveDrawing(const QString& folder, const QString& file, Kept kept, const QImage& photo, const vision::PhotoResult& result)
{
    QImage drawn = photo.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&drawn);
    painter.setPen(QPen(Qt::green, 2));
    painter.drawLine(QPointF(result.axisFrom.x, result.axisFrom.y), QPointF(result.axisTo.x, result.axisTo.y));
    if (!result.readings.empty())
        for (const auto& band : result.readings.front().bands) {
            painter.setPen(QPen(Qt::magenta, 2));
            painter.drawLine(QPointF(band.from.x, band.from.y), QPointF(band.to.x, band.to.y));
        }
    painter.end();
    const QString name = (kept == Kept::Fixture ? QStringLiteral("fixture-") : QString()) + file.section('.', 0, 0) + ".png";
    drawn.scaled(480, 480, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(QDir(folder).filePath(name));
}

// The photo as taken, read and timed; lines along its body and its
// background read too where asked. The tally, and what to print of it.
std::pair<Tally, QString> ReadAsTaken(const Options& options, const Label& label, const LoadedPhoto& photo, const QString& set,
                                      Kept kept, Gathered& gathered)
{
    if (photo.image.isNull())
        return {Scored(label, {}), photo.error};
    QElapsedTimer clock;
    clock.start();
    const vision::PhotoResult result = vision::readPhoto(PixelsForReader(photo.image));
    gathered.readTimes.push_back(clock.nsecsElapsed() / 1e6);
    if (!options.drawings.isEmpty())
        SaveDrawing(options.drawings, label.file, kept, photo.image, result);
    const Tally tally = Scored(label, result);
    if (options.lines && label.sure && tally.exact)
        for (const auto& [name, line] : LinesAlong(result)) {
            const Tally other = Scored(label, vision::readAlongLine(PixelsForReader(photo.image), line.first, line.second));
            gathered.bySet[set + QStringLiteral(", lines drawn along the bodies it read right")][name].Add(other);
        }
    if (options.background)
        gathered.backgrounds[set].Add(vision::readPhoto(PixelsForReader(FarthestQuarter(photo.image, result))));
    return {tally, Seen(result)};
}

// The photo read mirrored, turned, varied and askew, as asked.
void ReadVariants(const Options& options, const Label& label, const QImage& photo, const QString& set, Kept kept,
                  Gathered& gathered)
{
    const bool development = kept == Kept::Development;
    const auto readVariant = [&](const QString& name, const QImage& variant) {
        const vision::PhotoResult result = vision::readPhoto(PixelsForReader(variant));
        const Tally other = Scored(label, result);
        if (options.verbose)
            PrintReading(label.file + QStringLiteral(" ") + name, label, other.exact, Seen(result), kept);
        return other;
    };
    if (options.turned)
        for (const auto& [name, variant] : TurnedAndMirrored(photo)) {
            const Tally other = readVariant(name, variant);
            if (development)
                gathered.asCalibratedByCamera[CameraOf(label)].Add(other);
            auto& tallies = gathered.bySet[set + QStringLiteral(", also mirrored and turned either way")];
            tallies[QStringLiteral("all")].Add(other);
            tallies[QStringLiteral("all, %1 bands").arg(label.bands)].Add(other);
            tallies[name].Add(other);
        }
    if (options.varied)
        for (const auto& [name, variant] : Varied(photo)) {
            const Tally other = readVariant(name, variant);
            gathered.bySet[set + QStringLiteral(", as other cameras and lights would give them")][name].Add(other);
        }
    if (options.askew)
        for (const auto& [name, variant] : Askew(photo)) {
            const Tally other = readVariant(name, variant);
            gathered.bySet[set + QStringLiteral(", askew in the frame")][name].Add(other);
        }
}

// One labelled photo: decoded (timed), read as taken and, for a sure label,
// in every way asked, each reading tallied in its set.
void ReadLabelled(const Options& options, const QSet<QString>& fixtures, const Label& label, Gathered& gathered)
{
    const bool development = !fixtures.contains(label.file);
    const QString set = development ? QStringLiteral("development (dev without the fixtures)")
                                    : QStringLiteral("fixtures (cc-by, never tuned on)");
    QElapsedTimer clock;
    clock.start();
    const LoadedPhoto photo = LoadPhotoFile(QDir(options.folders[0]).filePath(label.file));
    gathered.decodeTimes.push_back(clock.nsecsElapsed() / 1e6);
    const Kept kept = development ? Kept::Development : Kept::Fixture;
    const auto [tally, seen] = ReadAsTaken(options, label, photo, set, kept, gathered);
    if (options.verbose)
        PrintReading(label.file, label, tally.exact, seen, kept);
    if (!label.sure) {
        auto& unsure = gathered.unsureBySet[set];
        unsure[label.group].Add(tally);
        unsure[QStringLiteral("all")].Add(tally);
        return;
    }
    if (development)
        gathered.asCalibratedByCamera[CameraOf(label)].Add(tally);
    if (!photo.image.isNull())
        ReadVariants(options, label, photo.image, set, kept, gathered);
    auto& tallies = gathered.bySet[set];
    tallies[QStringLiteral("all, %1 bands").arg(label.bands)].Add(tally);
    tallies[label.group].Add(tally);
    tallies[label.body].Add(tally);
    tallies[QStringLiteral("all")].Add(tally);
}

void PrintTallies(const Gathered& gathered)
{
    std::printf("Photos whose every band was confirmed by eye (sure=yes); exact = value and tolerance right\n");
    for (const auto& [set, tallies] : gathered.bySet) {
        std::printf("%s\n", qPrintable(set));
        for (const auto& [name, tally] : tallies)
            Print(name, tally);
    }
    std::printf("Photos whose labels are unsure (sure=no: the source's value where it gives one, else the likeliest "
                "colours; a tolerance left out counts as any), as taken; never in the figures above\n");
    for (const auto& [set, tallies] : gathered.unsureBySet) {
        std::printf("%s\n", qPrintable(set));
        for (const auto& [name, tally] : tallies)
            Print(name, tally);
    }
    if (!gathered.backgrounds.empty())
        std::printf("The background alone: the quarter of each photo farthest from the resistor found there\n");
    for (const auto& [set, t] : gathered.backgrounds)
        std::printf("  %-38s %3d quarters  no resistor %3d  bands not told %3d  other sentence %3d  unsure reading %3d  "
                    "sure reading %d\n",
                    qPrintable(set), t.quarters, t.noResistor, t.bandsNotTold, t.otherSentence, t.unsure, t.sure);
}

double Worst(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// The first photo read also pays OpenCV's one-time set-up (its colour
// tables, its threads): it is shown apart, as what a session's first
// photo costs, and the median and worst are of the others.
void PrintTimesAndMemory(std::vector<double> readTimes, const std::vector<double>& decodeTimes)
{
    if (!readTimes.empty()) {
        const double first = readTimes.front();
        readTimes.erase(readTimes.begin());
        std::printf("time per photo, decoded image to reading: median %.1f ms, worst %.1f ms (%zu photos after the "
                    "first); the first photo read %.1f ms\n",
                    Median(readTimes), Worst(readTimes), readTimes.size(), first);
    }
    std::printf("time per photo, decoding the file: median %.1f ms, worst %.1f ms\n", Median(decodeTimes), Worst(decodeTimes));
    std::printf("resident memory: peak %.1f MiB, at the end %.1f MiB\n", StatusMiB("VmHWM"), StatusMiB("VmRSS"));
}

// The colour classes measured on `labels`, printed as the table's entries.
void PrintCalibrated(const QString& folder, const std::vector<Label>& labels)
{
    const MeasuredClasses measured = Measured(folder, labels);
    std::printf("calibrated classes (mean CIELAB over development bands; looks seen on fewer than three kept):\n");
    for (std::size_t look = 0; look < measured.classes.size(); ++look) {
        const vision::ColourClass& cls = measured.classes[look];
        const char* light = cls.light == vision::Light::Warm ? ", Light::Warm" : cls.light == vision::Light::Bluish ? ", Light::Bluish" : "";
        std::printf("    {Colour::%s, {%.1ff, %.1ff, %.1ff}%s}, // %d bands\n", colorcode::entryOf(cls.colour).name.data(),
                    cls.lab[0], cls.lab[1], cls.lab[2], light, measured.bands[look]);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    KeepPhotoMemoryForReuse(); // as the program does when it loads the reader
    const std::optional<Options> options = ParsedOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "uso: bench_photos CARPETA_DEV [CARPETA_FIJAS] [--verbose] [--calibrate] [--turned] [--varied] [--background] [--lines] [--askew] [--by-camera] [--thresholds] [--draw CARPETA]\n");
        return 2;
    }
    const QString& folder = options->folders[0];
    QSet<QString> fixtures;
    if (options->folders.size() > 1)
        for (const Label& label : ReadLabels(options->folders[1]))
            fixtures.insert(label.file);

    Gathered gathered;
    for (const Label& label : ReadLabels(folder))
        ReadLabelled(*options, fixtures, label, gathered);
    PrintTallies(gathered);
    PrintTimesAndMemory(gathered.readTimes, gathered.decodeTimes);
    std::vector<Label> development; // sure labels, fixtures left out: what classes are measured on
    for (const Label& label : ReadLabels(folder))
        if (label.sure && !fixtures.contains(label.file))
            development.push_back(label);
    if (options->calibrate)
        PrintCalibrated(folder, development);
    if (options->byCamera)
        ReportByCamera(folder, development, options->turned, options->verbose, gathered.asCalibratedByCamera);
    return 0;
}
