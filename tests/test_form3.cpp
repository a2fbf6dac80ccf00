// The photo view, driven as a user would: every way a photo comes in (a file
// or a web page's picture dropped, a file opened, Ctrl+V with a picture or a
// copied file; not a spreadsheet cell's picture of itself), the refusals,
// the bands outlined on the photo, applying the reading to the main window or
// to "Todas las franjas", and the line drawn with the mouse or the keyboard.
// The photos are drawn here: a beige body with its bands on a pale table, so
// the reading is known. Runs at scale 1 and 2 (QT_SCALE_FACTOR).
#include "colorcode/wholecode.h"
#include "tests/encoded.h"
#include "tests/guitest.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "vcl/clipbrd.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <cstdio>
#include <memory>

using namespace vcl;
using colorcode::Colour;

namespace {
// These are handed to TApplication as if they came from main. They sit at namespace scope so that
// they outlive the application object, and the name is a writable array because argv is a char*,
// to which a string literal does not convert.
int gArgc = 1;
char gArg0[] = "test_form3";
char* gArgv[] = {gArg0, nullptr};

// Only the left edge is stored, in photo pixels. Resistor gives each band the same width of 26, so
// left 260 paints x 260 to 286.
struct DrawnBand {
    int left;
    QColor colour; // as a camera sees the paint, not the chart's swatch
};

// The same constants paint the bands and are later looked for in the grabbed window, so changing
// one changes both sides of the comparison.
const QColor kYellow(0xE0, 0xC8, 0x40);
const QColor kViolet(0x84, 0x88, 0xFC);
const QColor kRed(0xA0, 0x44, 0x54);
const QColor kGold(0xB4, 0x90, 0x60);
const QColor kBrown(0x60, 0x40, 0x3C);
const QColor kBlack(0x38, 0x38, 0x38);

// Yellow, violet, red is 47 × 100 = 4700 Ω, and gold is ±5 %. The first three bands have gaps of
// 34 pixels and the last stands 114 away, which sets the tolerance band apart and shows the end to
// read from.
const std::vector<DrawnBand> kFourBands{{260, kYellow}, {320, kViolet}, {380, kRed}, {520, kGold}};
// Brown, black, black, brown is 100 × 10 = 1000 Ω, with brown for ±1 %. From the other end the
// same bands would also be a valid code, 110 Ω, so the gap of 104 before the last band, against 24
// between the others, is what shows the direction.
const std::vector<DrawnBand> kFiveBands{{250, kBrown}, {300, kBlack}, {350, kBlack}, {400, kBrown}, {530, kBrown}};
// The body runs from y 190 to 310, so its axis is at y 250, the height of the lead and of the
// lines drawn in the tests.
constexpr int kBodyTop = 190;
constexpr int kBodyHeight = 120;

// An 800 × 500 photo: a lead across, the body from x 200 to 600, the bands on it.
QImage Resistor(const std::vector<DrawnBand>& bands)
{
    QImage photo(800, 500, QImage::Format_RGB888);
    // A new QImage holds undefined pixels, so the table colour has to be filled in before anything
    // is drawn.
    photo.fill(QColor(0xE8, 0xEA, 0xEC));
    QPainter canvas(&photo);
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QPen(QColor(0x90, 0x90, 0x98), 6));
    canvas.drawLine(60, 250, 740, 250);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor(0xD2, 0xB4, 0x8B));
    // Drawn after the lead so that it covers the middle of it: the wire shows only from x 60 to
    // 200 and from 600 to 740.
    canvas.drawRoundedRect(QRectF(200, kBodyTop, 400, kBodyHeight), 40, 40);
    for (const DrawnBand& band : bands) {
        canvas.setBrush(band.colour);
        // The corner radius is 40, so the body has its full height only from x 240 to 560. The
        // bands of both sets lie between 250 and 556 and so never stick out past a rounded corner.
        canvas.drawRect(QRectF(band.left, kBodyTop, 26, kBodyHeight));
    }
    return photo;
}

// The drawn resistor small in a large photo, as a phone takes it from afar.
QImage SmallOnATable()
{
    QImage table(3200, 2000, QImage::Format_RGB888);
    table.fill(QColor(0xE8, 0xEA, 0xEC));
    QPainter(&table).drawImage(QPoint(1200, 700), Resistor(kFourBands));
    return table;
}

// Comparing names instead of Colour values makes a failed QCOMPARE print readable colours. Only a
// pointer is passed to fromUtf8, so the names must end in a null character.
QStringList Names(const std::vector<Colour>& colours)
{
    QStringList names;
    for (const Colour colour : colours)
        names << QString::fromUtf8(colorcode::entryOf(colour).name.data());
    return names;
}

// Whether some pixel within `radius` of `centre` (in the widget's own pixels) passes `test`.
template <typename Test>
bool AnyPixelNear(const QImage& grab, QPointF centre, int radius, Test test)
{
    // Positions are in widget pixels but QImage is indexed in device pixels. At scale 2 the point
    // (100, 50) with offset (1, 0) is looked up at (202, 100).
    const qreal ratio = grab.devicePixelRatio();
    // The area is a square, not a circle: radius 2 tries 25 points and radius 14 tries 841. The
    // step is one widget pixel, so at scale 2 every second device pixel is sampled.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint at = ((centre + QPointF(dx, dy)) * ratio).toPoint();
            // The bounds are checked first because pixelColor is not valid outside the image.
            // Points beyond the edge are passed over and cannot make the test succeed.
            if (grab.rect().contains(at) && test(grab.pixelColor(at)))
                return true;
        }
    return false;
}

// A picture as the program itself holds one, decoded: no file, no other program.
void OpenPicture(const QImage& picture)
{
    AbrirFotoCopiada({{}, picture});
}

// The limit applies to each channel separately and is inclusive: with 12, a white outline may drop
// to 243 in red, green and blue at once.
bool Near(const QColor& a, const QColor& b, int by)
{
    return std::abs(a.red() - b.red()) <= by && std::abs(a.green() - b.green()) <= by && std::abs(a.blue() - b.blue()) <= by;
}
} // namespace

class TestForm3 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readsAnOpenedPhoto();
    void aPhonesHeicPhotoDroppedIsRead();
    void aSureReadingSaysWhatSureMeans();
    void waysIn_data();
    void waysIn();
    void refusals_data();
    void refusals();
    void severalFilesAtOnceAreRefused_data();
    void severalFilesAtOnceAreRefused();
    void theOpenDialogStartsWhereTheLastPhotoWas_data();
    void theOpenDialogStartsWhereTheLastPhotoWas();
    void aCopiedCellPastesItsValue_data();
    void aCopiedCellPastesItsValue();
    void aWebAddressIsNotFetched_data();
    void aWebAddressIsNotFetched();
    void noResistorSaysSo();
    void bandsAreOutlinedOnThePhoto();
    void theBandsNamesStayClearOfOneAnother_data();
    void theBandsNamesStayClearOfOneAnother();
    void applyingSetsTheMainWindowsLists();
    void applyingFiveBandsOpensTheWholeCodeWindow();
    void applyingTheOtherReading();
    void copyingTheReading();
    void aSmallResistorIsShownFromCloseUp();
    void aLargePhotoIsReadAtItsOwnSize();
    void aLargerWindowShowsThePhotoLarger_data();
    void aLargerWindowShowsThePhotoLarger();
    void zoomingWithTheWheelAndTheKeys();
    void drawingALineWithTheMouse();
    void drawingALineWithTheKeyboard();
    void aReadingThatChangesToOneSideSaysSo();
    void everyControlHasASpanishName();
    void ctrlWClosesTheWindow();
    void closingTheMainWindowEndsTheProgram();

private:
    QWidget* Focus() const { return QApplication::focusWidget(); }
    QString Save(const QImage& photo, const QString& name);
    void OpenPhoto(const std::vector<DrawnBand>& bands);
    QImage GrabPhoto() const;
    void VerifyEachBandShownInItsOutline(const std::vector<DrawnBand>& drawn) const;
    void VerifyTheBandsNamesStayClear() const;

    std::unique_ptr<TApplication> m_application;
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestForm3::initTestCase()
{
    guitest::InstallQuietOffscreenNotes();
    m_application = std::make_unique<TApplication>(gArgc, gArgv);
    m_application->Initialize();
    // The title has to be set before a photo is opened: readsAnOpenedPhoto expects it at the end
    // of the photo view's caption.
    m_application->SetTitle(QStringLiteral("Cromabanda 1.0"));
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestForm3::init()
{
    // A new main window for each run keeps list choices and values from one test out of the next.
    Form1 = new TForm1(m_application.get());
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1->Handle()));
    Form1->ComboBox1->SetFocus();
    // Activation comes through the event loop, so the focus may not be there right after SetFocus.
    // QTRY_VERIFY keeps processing events until it is, and the key clicks in the tests then have a
    // target.
    QTRY_VERIFY(Focus());
}

void TestForm3::cleanup()
{
    // Form2 and Form3 are null when the test did not open them, which delete accepts. Tests that
    // expect a null Form2 or Form3 depend on those pointers being cleared once their windows are
    // gone.
    delete Form3;
    delete Form2;
    delete Form1;
    Form1 = nullptr;
}

QString TestForm3::Save(const QImage& photo, const QString& name)
{
    // The suffix of the name chooses the format. With .png nothing is lost in saving, so the
    // reader gets exactly the colours that were drawn. A null image writes nothing and only yields
    // the path.
    const QString path = m_folder->filePath(name);
    if (!photo.isNull())
        photo.save(path);
    return path;
}

void TestForm3::OpenPhoto(const std::vector<DrawnBand>& bands)
{
    AbrirFotoArchivo(Save(Resistor(bands), "resistor.png"));
    QVERIFY(Form3);
    QVERIFY(QTest::qWaitForWindowExposed(Form3->Handle()));
}

QImage TestForm3::GrabPhoto() const
{
    // The picture has the screen's scale as its device pixel ratio, so at scale 2 it is twice the
    // widget's size; AnyPixelNear does the conversion.
    return Form3->pbxFoto->Handle()->grab().toImage();
}

// Where the view draws each band's outline, the photo shows that band's paint.
void TestForm3::VerifyEachBandShownInItsOutline(const std::vector<DrawnBand>& drawn) const
{
    const QImage grab = GrabPhoto();
    const auto& bands = Form3->Resultado().readings.front().bands;
    QCOMPARE(bands.size(), drawn.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const QPointF centre = Form3->EnLaCaja(QPointF((bands[i].from.x + bands[i].to.x) / 2, (bands[i].from.y + bands[i].to.y) / 2));
        QVERIFY2(AnyPixelNear(grab, centre, 2, [&](const QColor& c) { return Near(c, drawn[i].colour, 24); }),
                 qPrintable(QString("band %1 is not shown inside its outline").arg(i + 1)));
    }
}

void TestForm3::readsAnOpenedPhoto()
{
    OpenPhoto(kFourBands);
    QCOMPARE(Form3->Caption(), QString("Foto — Cromabanda 1.0"));
    QCOMPARE(Form3->lblLectura->Caption(), QString("Lectura: 4.7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)"));
    // Only the word is required, so the test does not fix how sure the reader has to be of this
    // photo.
    QVERIFY2(Form3->lblConfianza->Caption().contains("confianza"), qPrintable(Form3->lblConfianza->Caption()));
    const QString seen = Form3->lblFranjasVistas->Caption();
    for (const char* band : {"1.ª Amarillo", "2.ª Violeta", "3.ª Rojo", "4.ª Dorado"})
        QVERIFY2(seen.contains(band), qPrintable(seen));
    QVERIFY(Form3->btnAplicar->Enabled());
    QVERIFY(Form3->btnTrazar->Enabled());
}

void TestForm3::waysIn_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+V, a picture") << "picture";
    QTest::newRow("Ctrl+V, a picture copied with its address") << "picture with address";
    QTest::newRow("Ctrl+V, a copied file") << "copied file";
    QTest::newRow("Ctrl+V, a copied file with a picture of it") << "copied file with picture";
    QTest::newRow("a file dropped on the window") << "drop";
    QTest::newRow("a picture dragged from a web page") << "dropped picture";
    QTest::newRow("Ctrl+O") << "open";
    QTest::newRow("named on the command line, not in UTF-8") << "command line";
    QTest::newRow("a file dropped, its name not in UTF-8") << "drop, not UTF-8";
    QTest::newRow("Ctrl+V, a copied file, its name not in UTF-8") << "copied file, not UTF-8";
    // Copied from a browser's address bar or a terminal: text alone.
    QTest::newRow("Ctrl+V, a file's address copied as text") << "address as text";
    QTest::newRow("Ctrl+V, a file's path copied as text") << "path as text";
    // A folder such as "Mis fotos": the path as a file manager's location
    // shows it, as a terminal quotes it, and as a shell escapes it.
    QTest::newRow("Ctrl+V, a path with spaces copied as text") << "path with spaces as text";
    QTest::newRow("Ctrl+V, a path in quotes copied as text") << "quoted path as text";
    QTest::newRow("Ctrl+V, a path with its spaces escaped") << "escaped path as text";
    QTest::newRow("Ctrl+V, a path from the home folder, as a shell writes it") << "home path as text";
}

// Each way from the main window ends in the photo view with the photo read.
void TestForm3::waysIn()
{
    QFETCH(QString, way);
    const QImage photo = Resistor(kFourBands);
    const bool spaced = way == "path with spaces as text" || way == "quoted path as text" || way == "escaped path as text";
    const QString path = Save(photo, spaced ? "mi resistor.png" : "resistor.png");
    // A photo that is not opened says why in a message: kept, and closed.
    QString said;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->close();
        }
    });
    closer.start(10);
    // Old archives hold names in Latin-1: a file manager gives them as a file
    // URL whose escapes are those bytes, which are not UTF-8.
    const QByteArray latin1Name = QFile::encodeName(m_folder->path()) + "/foto\xe9.png";
    const QUrl latin1Url = QUrl::fromEncoded("file://" + latin1Name.toPercentEncoding("/"));
    if (way.endsWith("not UTF-8"))
        QCOMPARE(::rename(QFile::encodeName(path).constData(), latin1Name.constData()), 0);
    if (way == "picture") {
        Clipboard()->SetPicture(photo);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    } else if (way == "picture with address") { // as a browser copies an image
        auto* data = new QMimeData;
        data->setImageData(photo);
        data->setText(QStringLiteral("https://fotos.example/resistor-4k7.png"));
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    } else if (way.endsWith("as text")) {
        QString text = path;
        if (way == "address as text")
            text = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
        else if (way == "quoted path as text")
            text = "'" + path + "'\n";
        else if (way == "escaped path as text")
            text = QString(path).replace(' ', "\\ ");
        const QByteArray home = qgetenv("HOME");
        if (way == "home path as text") {
            qputenv("HOME", QFile::encodeName(m_folder->path()));
            text = "~/resistor.png";
        }
        Clipboard()->SetAsText(text);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        qputenv("HOME", home);
    } else if (way.startsWith("copied file")) {
        auto* data = new QMimeData;
        data->setUrls({way == "copied file, not UTF-8" ? latin1Url : QUrl::fromLocalFile(path)});
        data->setText(path);
        if (way == "copied file with picture") // as with a drop, the file is the original
            data->setImageData(QImage(1, 1, QImage::Format_RGB32));
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    } else if (way == "drop" || way == "drop, not UTF-8" || way == "dropped picture") {
        QMimeData data;
        if (way == "drop") {
            data.setUrls({QUrl::fromLocalFile(path)});
        } else if (way == "drop, not UTF-8") {
            data.setUrls({latin1Url});
        } else { // a browser gives the picture, encoded and as Qt decodes it, and its address, not fetched
            const QByteArray png = Encoded(photo, "png");
            QVERIFY(!png.isEmpty());
            data.setData(QStringLiteral("image/png"), png);
            data.setImageData(QImage(1, 1, QImage::Format_RGB32)); // a stand-in: the encoded one must be read
            data.setUrls({QUrl(QStringLiteral("https://fotos.example/resistor-4k7.png"))});
        }
        QWidget* window = Form1->ClientArea(); // as a drop lands: on the controls' surface
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
    } else if (way == "command line") {
        QCOMPARE(::rename(QFile::encodeName(path).constData(), latin1Name.constData()), 0);
        AbrirFotoArchivo(latin1Name);
    } else {
        guitest::WithModal<QFileDialog>(this, [&] { QTest::keyClick(Focus(), Qt::Key_O, Qt::ControlModifier); },
                                        [&](QFileDialog* dialog) {
                                            QCOMPARE(dialog->windowTitle(), QString("Abrir foto"));
                                            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                                            QVERIFY(name);
                                            name->setText(path);
                                            QTest::keyClick(name, Qt::Key_Return);
                                        });
    }
    if (way == "command line" || way.endsWith("not UTF-8"))
        QCOMPARE(::remove(latin1Name.constData()), 0); // a name QTemporaryDir could not remove
    QVERIFY2(said.isEmpty(), qPrintable(said));
    QVERIFY(Form3);
    QVERIFY(Form3->Handle()->isVisible());
    QCOMPARE(Form3->Foto().size(), photo.size());
    QVERIFY2(Form3->lblLectura->Caption().contains("(Amarillo, Violeta, Rojo, Dorado)"),
             qPrintable(Form3->lblLectura->Caption()));
}

void TestForm3::theOpenDialogStartsWhereTheLastPhotoWas_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("a photo opened with the dialog") << "dialog";
    QTest::newRow("a photo dropped") << "drop";
    QTest::newRow("a file refused") << "refused";
}

// A user who opened one photo of a folder opens the next from the same one.
void TestForm3::theOpenDialogStartsWhereTheLastPhotoWas()
{
    QFETCH(QString, way);
    QVERIFY(QDir(m_folder->path()).mkpath(way));
    const QString folder = QDir(m_folder->filePath(way)).canonicalPath();
    const QString path = folder + "/resistor.png";
    if (way == "refused") {
        QFile notAPhoto(path);
        QVERIFY(notAPhoto.open(QIODevice::WriteOnly));
        notAPhoto.write("4k7\n");
        notAPhoto.close();
        guitest::WithModal<QMessageBox>(this, [&] { AbrirFotoArchivo(path); }, [](QMessageBox*) {});
        QApplication::setActiveWindow(Form1->Handle()); // offscreen, no window manager gives it back
        Form1->ComboBox1->SetFocus();
    } else {
        QVERIFY(Resistor(kFourBands).save(path));
        if (way == "dialog") {
            guitest::WithModal<QFileDialog>(this, [&] { QTest::keyClick(Focus(), Qt::Key_O, Qt::ControlModifier); },
                                            [&](QFileDialog* dialog) {
                                                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                                                QVERIFY(name);
                                                name->setText(path);
                                                QTest::keyClick(name, Qt::Key_Return);
                                            });
        } else {
            AbrirFotoArchivo(path);
        }
        QVERIFY(Form3);
        QCOMPARE(Form3->Foto().size(), Resistor(kFourBands).size());
    }
    QTRY_VERIFY(Focus());
    QString startedIn;
    guitest::WithModal<QFileDialog>(this, [&] { QTest::keyClick(Focus(), Qt::Key_O, Qt::ControlModifier); },
                                    [&](QFileDialog* dialog) { startedIn = QDir(dialog->directory()).canonicalPath(); });
    QCOMPARE(startedIn, folder);
}

void TestForm3::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("said");
    QImage grey(300, 200, QImage::Format_RGB888);
    grey.fill(QColor(0x80, 0x80, 0x80));
    const QByteArray greyPng = Encoded(grey, "png");
    QTest::newRow("not an image") << "notas.txt" << QByteArray("4k7 ±5 %\n")
                                  << "El archivo no es una imagen que se pueda abrir (JPEG, PNG, WebP, HEIF o AVIF).";
    QTest::newRow("greyscale") << "gris.png" << greyPng
                               << "La foto está en escala de grises: sin color no se pueden leer las franjas.";
    QTest::newRow("cut short") << "corta.png" << greyPng.left(greyPng.size() / 2)
                               << "La imagen está dañada o incompleta y no se puede leer.";
}

// A file that cannot be read gets its sentence, and no photo view opens.
void TestForm3::refusals()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, said);
    QFile file(m_folder->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    // Closing flushes the contents to disk before the file is opened for reading.
    file.close();
    QString message;
    // The text is copied while the box is open. Without a box the message would stay empty and the
    // comparison below would fail.
    guitest::WithModal<QMessageBox>(this, [&] { AbrirFotoArchivo(file.fileName()); },
                                    [&](QMessageBox* box) { message = box->text(); });
    QCOMPARE(message, said);
    QVERIFY(!Form3);
}

void TestForm3::severalFilesAtOnceAreRefused_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("dropped on the main window") << "drop";
    QTest::newRow("copied in a file manager, Ctrl+V") << "copy";
}

// Two photos dropped or pasted at once: which was meant is not for the
// program to guess, so the message says to give one; nothing opens.
void TestForm3::severalFilesAtOnceAreRefused()
{
    QFETCH(QString, way);
    const QList<QUrl> files{QUrl::fromLocalFile(Save(Resistor(kFourBands), "primera.png")),
                            QUrl::fromLocalFile(Save(Resistor(kFourBands), "segunda.png"))};
    QString message;
    guitest::WithModal<QMessageBox>(
        this,
        [&] {
            if (way == "copy") {
                auto* data = new QMimeData;
                data->setUrls(files);
                QGuiApplication::clipboard()->setMimeData(data);
                QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
                return;
            }
            QMimeData data;
            data.setUrls(files);
            QWidget* window = Form1->ClientArea();
            QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &enter);
            QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &drop);
        },
        [&](QMessageBox* box) { message = box->text(); });
    QCOMPARE(message, QString("Llegaron 2 archivos a la vez, y la vista de la foto lee una sola foto: suelte o pegue solo una."));
    QVERIFY(!Form3);
}

void TestForm3::aWebAddressIsNotFetched_data()
{
    QTest::addColumn<bool>("wholeCode");
    QTest::newRow("main window") << false;
    QTest::newRow("Todas las franjas") << true;
}

// A browser's "copy the image's address" pasted instead of the image: the
// message says nothing is fetched and what to do, not that it is no value.
void TestForm3::aWebAddressIsNotFetched()
{
    QFETCH(bool, wholeCode);
    const QString address = QStringLiteral("https://fotos.example/resistor-4k7.jpg");
    Clipboard()->SetAsText(address);
    if (wholeCode) {
        QTest::keyClick(Focus(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(Form2);
        QTRY_VERIFY(Focus() && Focus()->window() == Form2->Handle()->window());
    }
    QString message;
    guitest::WithModal<QMessageBox>(this, [&] { QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier); },
                                    [&](QMessageBox* box) { message = box->text(); });
    QCOMPARE(message, "«" + address + "» es una dirección de la red, y el programa no descarga nada: "
                                      "guarde la foto en un archivo y ábrala.");
    QVERIFY(!Form3);
}

void TestForm3::aCopiedCellPastesItsValue_data()
{
    QTest::addColumn<bool>("wholeCode");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("said"); // the message's start, where one is expected
    QTest::newRow("main window, a value") << false << "4k7\n" << QStringList{"Amarillo", "Violeta", "Rojo"} << "";
    QTest::newRow("Todas las franjas, a value") << true << "4k75 1%\n" << QStringList{"Amarillo", "Violeta", "Verde", "Marrón", "Marrón"} << "";
    QTest::newRow("Todas las franjas, colours") << true << "Rojo Rojo Marrón Dorado\n" << QStringList{"Rojo", "Rojo", "Marrón", "Dorado"} << "";
    QTest::newRow("main window, a heading") << false << "Resistencias\n" << QStringList{"Amarillo", "Amarillo", "Amarillo"}
                                             << "«Resistencias» no es un valor";
    // "Todas las franjas" opens on the main window's resistor, and keeps it.
    QTest::newRow("Todas las franjas, a heading") << true << "Resistencias\n" << QStringList{"Amarillo", "Amarillo", "Amarillo", "Dorado"}
                                                   << "«Resistencias» no es un valor";
}

// A spreadsheet copies a cell as its text and as a picture of it: the text
// is what was copied, not a photo of a resistor; where it is not a value,
// the message says so of the text.
void TestForm3::aCopiedCellPastesItsValue()
{
    QFETCH(bool, wholeCode);
    QFETCH(QString, cell);
    QFETCH(QStringList, chosen);
    QFETCH(QString, said);
    QImage picture(120, 24, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).drawText(picture.rect(), Qt::AlignCenter, cell.trimmed());
    auto* data = new QMimeData;
    data->setText(cell);
    data->setImageData(picture);
    data->setHtml("<table><tr><td>" + cell.trimmed() + "</td></tr></table>");
    QGuiApplication::clipboard()->setMimeData(data);
    if (wholeCode) {
        QTest::keyClick(Focus(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(Form2);
        QTRY_VERIFY(Focus() && Focus()->window() == Form2->Handle()->window());
    }
    QString message; // closed as it comes: a message would wait for an answer
    QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->close();
        }
    });
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(!Form3, "the cell's picture was opened as a photo");
    QVERIFY2(said.isEmpty() ? message.isEmpty() : message.startsWith(said), qPrintable(message));
    QStringList got;
    if (wholeCode) {
        got = Names(Form2->Colores());
    } else {
        for (TComboBox* list : {Form1->ComboBox1, Form1->ComboBox2, Form1->ComboBox3})
            got << list->Items().value(list->ItemIndex());
    }
    QCOMPARE(got, chosen);
}

void TestForm3::noResistorSaysSo()
{
    QImage table(640, 480, QImage::Format_RGB888);
    table.fill(QColor(0xC8, 0xA8, 0x80));
    OpenPicture(table);
    QVERIFY(Form3);
    QCOMPARE(Form3->lblLectura->Caption(), QString("No se ha leído ningún valor."));
    QVERIFY(!Form3->lblConfianza->Caption().trimmed().isEmpty());
    QVERIFY(!Form3->btnAplicar->Enabled());
}

// Each band the reader saw has its outline: white when sure, dashed yellow
// when not; and the photo itself shows between the outlines.
void TestForm3::bandsAreOutlinedOnThePhoto()
{
    OpenPhoto(kFourBands);
    const QImage grab = GrabPhoto();
    const auto& bands = Form3->Resultado().readings.front().bands;
    // Needed before the loop, which uses the same index for the bands read and for kFourBands.
    QCOMPARE(int(bands.size()), 4);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // The ends of a band are in photo coordinates. Their midpoint is moved into the box's
        // coordinates, where the grabbed pixels are.
        const QPointF centre = Form3->EnLaCaja(QPointF((bands[i].from.x + bands[i].to.x) / 2, (bands[i].from.y + bands[i].to.y) / 2));
        const QColor outline = bands[i].confidence >= vision::kSureBandConfidence ? QColor(Qt::white) : QColor(0xFF, 0xD0, 0x00);
        // The radius of 14 has to reach from the middle of the band out to its outline.
        QVERIFY2(AnyPixelNear(grab, centre, 14, [&](const QColor& c) { return Near(c, outline, 12); }),
                 qPrintable(QString("band %1 has no outline").arg(i + 1)));
        // A radius of 2 stays well inside the band. The wider tolerance of 24 leaves room for the
        // colour shifting a little when the photo is scaled.
        QVERIFY2(AnyPixelNear(grab, centre, 2, [&](const QColor& c) { return Near(c, kFourBands[i].colour, 24); }),
                 qPrintable(QString("band %1 is not shown inside its outline").arg(i + 1)));
    }
}

// Every band's name can be read: on its own plate, inside the box, covered by
// no other, whether the bands lie far apart or a few pixels apart.
void TestForm3::VerifyTheBandsNamesStayClear() const
{
    const std::vector<QRectF> plates = Form3->PlacasDeLasFranjas();
    QCOMPARE(plates.size(), Form3->Resultado().readings.front().bands.size());
    const QRectF box(QPointF(0, 0), QSizeF(Form3->pbxFoto->Handle()->size()));
    const QImage grab = GrabPhoto();
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const QString which = QString("name %1 at %2, %3").arg(i + 1).arg(plates[i].x()).arg(plates[i].y());
        QVERIFY2(box.contains(plates[i]), qPrintable(which + " leaves the box"));
        for (std::size_t j = 0; j < i; ++j) {
            const QRectF covered = plates[i].intersected(plates[j]);
            QVERIFY2(covered.width() < 1 || covered.height() < 1, qPrintable(which + QString(" covers name %1").arg(j + 1)));
        }
        QVERIFY2(AnyPixelNear(grab, plates[i].center(), int(plates[i].height() / 2), [](const QColor& c) { return Near(c, Qt::white, 40); }),
                 qPrintable(which + " is not drawn there"));
    }
}

void TestForm3::theBandsNamesStayClearOfOneAnother_data()
{
    QTest::addColumn<QString>("photo"); // empty: the drawn resistor, small on a large table
    QTest::newRow("drawn, small on a table") << QString();
    for (const char* fixture : {"d102.jpg", "d106.jpg", "d113.jpg"})
        QTest::newRow(fixture) << QString(CROMABANDA_PHOTOS "/") + fixture;
}

void TestForm3::theBandsNamesStayClearOfOneAnother()
{
    QFETCH(QString, photo);
    if (photo.isEmpty()) {
        OpenPicture(SmallOnATable());
    } else {
        AbrirFotoArchivo(photo);
    }
    QVERIFY(Form3);
    QVERIFY(QTest::qWaitForWindowExposed(Form3->Handle()));
    QVERIFY(!Form3->Resultado().readings.empty());
    VerifyTheBandsNamesStayClear();
    if (QTest::currentTestFailed() || !Form3->btnAmpliar->Enabled())
        return;
    // And in the other view: the whole photo, or the resistor from close up.
    QTest::mouseClick(Form3->btnAmpliar->Handle(), Qt::LeftButton);
    VerifyTheBandsNamesStayClear();
}

void TestForm3::applyingSetsTheMainWindowsLists()
{
    OpenPhoto(kFourBands);
    Form3->btnAplicar->SetFocus();
    QTest::keyClick(Focus(), Qt::Key_Space);
    QStringList chosen;
    // If a list has nothing chosen, its index of -1 yields an empty string, so the comparison
    // fails with a clear difference instead of reading out of range.
    for (TComboBox* list : {Form1->ComboBox1, Form1->ComboBox2, Form1->ComboBox3, Form1->ComboBox4})
        chosen << list->Items().value(list->ItemIndex());
    QCOMPARE(chosen, (QStringList{"Amarillo", "Violeta", "Rojo", "Dorado"}));
    QCOMPARE(Form1->lblValorKOhms->Caption(), QString("4.7"));
    // Four bands fit the main window's four lists, so the other window has no reason to open.
    QVERIFY(!Form2);
}

void TestForm3::applyingFiveBandsOpensTheWholeCodeWindow()
{
    OpenPhoto(kFiveBands);
    QVERIFY(Form3->btnAplicar->Enabled());
    // A copy taken before the click, so the comparison does not depend on what applying does to
    // the photo view.
    const std::vector<Colour> read = Form3->Resultado().readings.front().reading.colours;
    QCOMPARE(int(read.size()), 5);
    // Kept to show that a five-band reading goes to the other window only and leaves the main
    // window's value as it was.
    const QString before = Form1->lblValorOhms->Caption();
    Form3->btnAplicar->Click();
    QVERIFY(Form2);
    QVERIFY(Form2->Handle()->isVisible());
    QCOMPARE(Names(Form2->Colores()), Names(read));
    QCOMPARE(Form1->lblValorOhms->Caption(), before);
}

// The other reading goes to the lists as the first does; it is the next
// stop of Tab after "Aplicar la lectura". With no other reading it is off.
void TestForm3::applyingTheOtherReading()
{
    OpenPhoto(kFourBands);
    const auto& readings = Form3->Resultado().readings;
    QVERIFY(readings.size() > 1);
    const QStringList other = Names(readings[1].reading.colours);
    QCOMPARE(other.size(), 4);
    QVERIFY(other != Names(readings[0].reading.colours));
    Form3->btnAplicar->SetFocus();
    QTRY_COMPARE(Focus(), Form3->btnAplicar->Handle());
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), Form3->btnAplicarOtra->Handle());
    QTest::keyClick(Focus(), Qt::Key_Space);
    QStringList chosen;
    for (TComboBox* list : {Form1->ComboBox1, Form1->ComboBox2, Form1->ComboBox3, Form1->ComboBox4})
        chosen << list->Items().value(list->ItemIndex());
    QCOMPARE(chosen, other);

    QImage table(640, 480, QImage::Format_RGB888);
    table.fill(QColor(0xC8, 0xA8, 0x80));
    OpenPicture(table);
    QVERIFY(!Form3->btnAplicarOtra->Enabled());
}

// In a large photo the resistor is shown from close up, its bands outlined
// where they are; the button shows the whole photo and comes back.
// Ctrl+C copies the reading's value line, as in the other windows; with no
// reading there is nothing to copy and the clipboard keeps what it had.
void TestForm3::copyingTheReading()
{
    OpenPhoto(kFourBands);
    Clipboard()->SetAsText(QString());
    Form3->btnAplicar->SetFocus();
    QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard()->AsText(), QString("4.7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)"));

    QImage nothing(400, 300, QImage::Format_RGB888);
    nothing.fill(QColor(0x40, 0x90, 0x40)); // a flat colour: no resistor, and not grey
    OpenPicture(nothing);
    QVERIFY(Form3->Resultado().readings.empty());
    Clipboard()->SetAsText("lo que había");
    QTest::keyClick(Form3->btnCerrar->Handle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard()->AsText(), QString("lo que había"));
}

void TestForm3::aSmallResistorIsShownFromCloseUp()
{
    OpenPicture(SmallOnATable());
    QVERIFY(Form3);
    QVERIFY(QTest::qWaitForWindowExposed(Form3->Handle()));
    const QRectF whole(QPointF(0, 0), QSizeF(Form3->Foto().size()));
    QVERIFY2(Form3->Vista().width() < whole.width() / 2, qPrintable(QString::number(Form3->Vista().width())));
    QVERIFY(whole.contains(Form3->Vista()));
    QVERIFY2(Form3->lblLectura->Caption().contains("(Amarillo, Violeta, Rojo, Dorado)"),
             qPrintable(Form3->lblLectura->Caption()));
    VerifyEachBandShownInItsOutline(kFourBands);
    if (QTest::currentTestFailed())
        return;
    const QRectF close = Form3->Vista();
    Form3->btnAmpliar->SetFocus();
    QCOMPARE(Form3->btnAmpliar->Caption(), QString("&Ver toda la foto"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form3->btnAmpliar->Handle())->text(QAccessible::Name),
             QString("Ver toda la foto")); // a screen reader says what the button will do
    QTest::keyClick(Focus(), Qt::Key_Space);
    QCOMPARE(Form3->Vista(), whole);
    QCOMPARE(Form3->btnAmpliar->Caption(), QString("&Ver el resistor de cerca"));
    QTest::keyClick(Focus(), Qt::Key_Space);
    QCOMPARE(Form3->Vista(), close);
}

// The reader reads the photo itself, as the command line does, and the view
// shows the whole of it from a smaller copy with every band inside its outline.
void TestForm3::aLargePhotoIsReadAtItsOwnSize()
{
    OpenPicture(Resistor(kFourBands).scaled(4000, 2500));
    QVERIFY(Form3);
    QVERIFY(QTest::qWaitForWindowExposed(Form3->Handle()));
    QCOMPARE(Form3->Foto().size(), QSize(4000, 2500));
    QVERIFY2(Form3->lblLectura->Caption().contains("(Amarillo, Violeta, Rojo, Dorado)"),
             qPrintable(Form3->lblLectura->Caption()));
    QCOMPARE(Form3->Vista(), QRectF(0, 0, 4000, 2500));
    VerifyEachBandShownInItsOutline(kFourBands);
}

void TestForm3::aLargerWindowShowsThePhotoLarger_data()
{
    QTest::addColumn<bool>("closeUp");
    QTest::newRow("the whole photo") << false;
    QTest::newRow("a small resistor, close up") << true;
}

// Made larger, the window gives the photo the room: the box grows, the
// buttons keep to the right edge and the reading to the bottom, and every
// band is still shown inside its outline with its name in the box. Made as
// small again, everything is back where it was.
void TestForm3::aLargerWindowShowsThePhotoLarger()
{
    QFETCH(bool, closeUp);
    if (closeUp)
        OpenPicture(SmallOnATable());
    else
        OpenPhoto(kFourBands);
    QVERIFY(Form3);
    QVERIFY(QTest::qWaitForWindowExposed(Form3->Handle()));
    const QSize own(Form3->ClientWidth(), Form3->ClientHeight());
    const QRect box = Form3->pbxFoto->BoundsRect();
    const int buttonsMargin = own.width() - (Form3->btnCerrar->Left() + Form3->btnCerrar->Width());
    const int readingMargin = own.height() - Form3->lblLectura->Top();
    const QPointF centre = Form3->EnLaCaja(Form3->Vista().center());

    Form3->Handle()->resize(own + QSize(400, 300));
    QTRY_COMPARE(Form3->pbxFoto->BoundsRect(), box.adjusted(0, 0, 400, 300));
    QCOMPARE(own.width() + 400 - (Form3->btnCerrar->Left() + Form3->btnCerrar->Width()), buttonsMargin);
    QCOMPARE(own.height() + 300 - Form3->lblLectura->Top(), readingMargin);
    QVERIFY2(Form3->EnLaCaja(Form3->Vista().center()).x() > centre.x() + 150, "the photo is not drawn across the larger box");
    const QRectF larger(QPointF(0, 0), QSizeF(Form3->pbxFoto->Width(), Form3->pbxFoto->Height()));
    if (closeUp) // the part shown takes the box's new shape
        QVERIFY2(std::abs(Form3->Vista().width() / Form3->Vista().height() - larger.width() / larger.height()) < 0.01,
                 qPrintable(QString("%1 × %2").arg(Form3->Vista().width()).arg(Form3->Vista().height())));
    for (const QRectF& plate : Form3->PlacasDeLasFranjas())
        QVERIFY2(larger.contains(plate), "a band's name lies outside the box");
    QCOMPARE(GrabPhoto().size() / GrabPhoto().devicePixelRatio(), larger.size().toSize());
    VerifyEachBandShownInItsOutline(kFourBands);
    if (QTest::currentTestFailed())
        return;

    Form3->Handle()->resize(own);
    QTRY_COMPARE(Form3->pbxFoto->BoundsRect(), box);
    QCOMPARE(Form3->EnLaCaja(Form3->Vista().center()), centre);
    VerifyEachBandShownInItsOutline(kFourBands);
}

// The wheel brings the photo closer where the mouse is, + and - (on the
// photo, and Ctrl++ and Ctrl+- anywhere) where the box's middle is, from the whole photo to four box pixels a photo pixel;
// the arrow keys and the middle button move along it, and the arrows move a
// line's end instead while one is drawn. "Ver toda la foto" goes back to the whole.
void TestForm3::zoomingWithTheWheelAndTheKeys()
{
    OpenPhoto(kFourBands);
    const QRectF whole(QPointF(0, 0), QSizeF(Form3->Foto().size()));
    QCOMPARE(Form3->Vista(), whole);
    QWidget* box = Form3->pbxFoto->Handle();
    const auto scale = [&] { return std::min(box->width() / Form3->Vista().width(), box->height() / Form3->Vista().height()); };
    const auto wheel = [&](QPointF at, int notches) {
        QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    };
    const double wholeScale = scale();
    const QPointF red(393, 250); // the third band, in the photo
    const QPointF under = Form3->EnLaCaja(red);
    wheel(under, 1);
    QVERIFY2(std::abs(scale() - wholeScale * 1.25) < 1e-6, qPrintable(QString::number(scale())));
    const QPointF still = Form3->EnLaCaja(red);
    QVERIFY2(QLineF(still, under).length() < 0.5, "the point under the mouse moved");
    QCOMPARE(Form3->btnAmpliar->Caption(), QString("&Ver toda la foto"));
    wheel(under, 20);
    QVERIFY2(std::abs(scale() - 4.0) < 1e-6, qPrintable(QString::number(scale())));
    QVERIFY(whole.contains(Form3->Vista()));
    wheel(under, -40);
    QCOMPARE(Form3->Vista(), whole);

    Form3->pbxFoto->SetFocus();
    QTest::keyClick(box, Qt::Key_Plus);
    QTest::keyClick(box, Qt::Key_Plus);
    QCOMPARE(Form3->Vista().center(), whole.center());
    const QRectF close = Form3->Vista();
    QTest::keyClick(box, Qt::Key_Right);
    QCOMPARE(Form3->Vista(), close.translated(close.width() / 10, 0));
    QTest::keyClick(box, Qt::Key_Left);
    QCOMPARE(Form3->Vista(), close);
    for (int i = 0; i < 30; ++i) // never beyond the photo's edge
        QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(Form3->Vista().top(), 0.0);

    // Dragged along with the middle button; the left one would draw a line.
    const QRectF held = Form3->Vista();
    const QPoint grip(300, 200);
    QTest::mousePress(box, Qt::MiddleButton, {}, grip);
    QTest::mouseMove(box, grip + QPoint(-40, 0));
    QTest::mouseRelease(box, Qt::MiddleButton, {}, grip + QPoint(-40, 0));
    QCOMPARE(Form3->Vista(), held.translated(40 / scale(), 0));
    QVERIFY(!Form3->LineaTrazada());

    QTest::keyClick(box, Qt::Key_Return); // a line to draw: the arrows are its end's
    QVERIFY(Form3->LineaTrazada());
    const QRectF drawing = Form3->Vista();
    const QPointF end = Form3->LineaTrazada()->hasta;
    QTest::keyClick(box, Qt::Key_Right);
    QCOMPARE(Form3->Vista(), drawing);
    QVERIFY(Form3->LineaTrazada()->hasta != end);
    QTest::keyClick(box, Qt::Key_Escape);

    Form3->btnAmpliar->Click();
    QCOMPARE(Form3->Vista(), whole);
    QTest::keyClick(box, Qt::Key_Minus); // no farther than the whole photo
    QCOMPARE(Form3->Vista(), whole);

    // The menu's Ctrl++ and Ctrl+-, wherever the focus is.
    Form3->btnCerrar->SetFocus();
    QTest::keyClick(Focus(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY2(std::abs(scale() - wholeScale * 1.25) < 1e-6, qPrintable(QString::number(scale())));
    QTest::keyClick(Focus(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(Form3->Vista(), whole);
}

// A drag across the photo is the line the bands are read along; it stays drawn.
void TestForm3::drawingALineWithTheMouse()
{
    OpenPhoto(kFourBands);
    QWidget* box = Form3->pbxFoto->Handle();
    // The ends lie 10 pixels outside the body, which spans 200 to 600, so the line crosses all
    // four bands along the axis.
    const QPoint from = Form3->EnLaCaja({190, 250}).toPoint();
    const QPoint to = Form3->EnLaCaja({610, 250}).toPoint();
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, from);
    // A move during a drag has no button of its own but reports the left one as held, so the event
    // is built by hand with both states.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), box->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(Form3->LineaTrazada());
    // The mouse works in whole box pixels, so the expected end is the rounded point taken back to
    // the photo, not the original 190.
    QVERIFY(QLineF(Form3->LineaTrazada()->desde, Form3->EnLaFoto(from)).length() < 1.0);
    QVERIFY(QLineF(Form3->LineaTrazada()->hasta, Form3->EnLaFoto(to)).length() < 1.0);
    QVERIFY2(Form3->lblLectura->Caption().contains("(Amarillo, Violeta, Rojo, Dorado)"),
             qPrintable(Form3->lblLectura->Caption()));
    const QImage grab = GrabPhoto();
    const QPointF between = Form3->EnLaCaja({460, 250}); // on the body between the third and fourth band
    // At this spot the photo is beige, with a red value of 0xD2. The line's colour allows at most
    // 30, so only the line itself can pass.
    QVERIFY(AnyPixelNear(grab, between, 2, [](const QColor& c) { return Near(c, QColor(0x00, 0xE0, 0xFF), 30); }));

    // A click is not a line: nothing is read again.
    const QString reading = Form3->lblLectura->Caption();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(Form3->lblLectura->Caption(), reading);
}

// "Trazar una línea" puts the line on the body's axis; the arrows move one
// end a pixel (ten with Shift), Space takes the other end, Enter reads.
void TestForm3::drawingALineWithTheKeyboard()
{
    OpenPhoto(kFourBands);
    Form3->btnTrazar->SetFocus();
    QTest::keyClick(Focus(), Qt::Key_Space);
    QCOMPARE(Focus(), Form3->pbxFoto->Handle());
    QVERIFY(Form3->LineaTrazada());
    // A copy, because the keys below move the line while these are still needed as the starting
    // ends.
    const auto start = *Form3->LineaTrazada();
    const QPointF startTo = Form3->EnLaCaja(start.hasta);
    const QPointF startFrom = Form3->EnLaCaja(start.desde);
    QTest::keyClick(Focus(), Qt::Key_Right);
    QTest::keyClick(Focus(), Qt::Key_Down, Qt::ShiftModifier);
    // Steps are counted in box pixels, whatever the photo's scale, so the ends are converted
    // before comparing. The end called hasta is the one that moves first.
    QCOMPARE(Form3->EnLaCaja(Form3->LineaTrazada()->hasta).x(), startTo.x() + 1);
    QCOMPARE(Form3->EnLaCaja(Form3->LineaTrazada()->hasta).y(), startTo.y() + 10);
    QTest::keyClick(Focus(), Qt::Key_Space);
    QTest::keyClick(Focus(), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(Form3->EnLaCaja(Form3->LineaTrazada()->desde).y(), startFrom.y() - 10);
    // From here the vertical moves are undone: 10 down for this end, then, after Space, 10 up for
    // the other. The line is back on the axis, one pixel longer to the right, so Enter reads the
    // same four bands.
    QTest::keyClick(Focus(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Focus(), Qt::Key_Space);
    QTest::keyClick(Focus(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(Focus(), Qt::Key_Return);
    QVERIFY2(Form3->lblLectura->Caption().contains("(Amarillo, Violeta, Rojo, Dorado)"),
             qPrintable(Form3->lblLectura->Caption()));
    // The keys are still explained after Enter: reading does not leave the line, only Escape does.
    QCOMPARE(Form3->lblAyuda->Caption().left(8), QString("Flechas:"));
    QTest::keyClick(Focus(), Qt::Key_Escape);
    QVERIFY(Form3->lblAyuda->Caption().startsWith("Si una franja"));
    QVERIFY(Form3->Handle()->isVisible()); // Escape leaves the line, not the window
}

// A phone's HEIC photo dropped on the main window opens and reads as its JPEG.
void TestForm3::aPhonesHeicPhotoDroppedIsRead()
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral(CROMABANDA_PHOTOS "/d099.heic"))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1->ClientArea(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1->ClientArea(), &drop);
    QVERIFY(Form3);
    QVERIFY(Form3->Handle()->isVisible());
    QCOMPARE(Form3->Foto().size(), QSize(640, 640));
    QCOMPARE(Form3->lblLectura->Caption(), QString("Lectura: 1.2 KΩ ±5 % (Marrón, Rojo, Rojo, Dorado)"));
}

// A sure reading's confidence is no chance of being right: the window says
// what it meant on the test photos, and the sentence fits in it. The fixture
// photo of the README's picture reads 1.2 kΩ ±5 %, sure.
void TestForm3::aSureReadingSaysWhatSureMeans()
{
    AbrirFotoArchivo(QStringLiteral(CROMABANDA_PHOTOS "/d099.jpg"));
    QVERIFY(Form3);
    QCOMPARE(Form3->lblLectura->Caption(), QString("Lectura: 1.2 KΩ ±5 % (Marrón, Rojo, Rojo, Dorado)"));
    const QString said = Form3->lblConfianza->Caption();
    QVERIFY2(said.startsWith("Lectura segura (confianza "), qPrintable(said));
    QVERIFY2(said.endsWith("; con tanta, 19 de cada 20 lecturas de prueba eran correctas)."), qPrintable(said));
    QVERIFY(Form3->lblConfianza->Handle()->geometry().right() < Form3->Handle()->width());
}

// A band half hidden along the body (under glare, or a lead lying on it)
// reads one way through the body's middle and another a little to one side:
// the window says so, and the sentence fits in it.
void TestForm3::aReadingThatChangesToOneSideSaysSo()
{
    OpenPhoto(kFourBands);
    QVERIFY2(!Form3->lblConfianza->Caption().contains("a un lado"), qPrintable(Form3->lblConfianza->Caption()));

    QImage halfHidden = Resistor(kFourBands);
    QPainter(&halfHidden).fillRect(QRect(380, 256, 26, 54), QColor(0xD2, 0xB4, 0x8B)); // the red band's lower half
    OpenPicture(halfHidden);
    QVERIFY(Form3);
    QCOMPARE(Form3->lblLectura->Caption(), QString("Lectura: 4.7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)"));
    QVERIFY2(Form3->lblConfianza->Caption().startsWith("Lectura dudosa"), qPrintable(Form3->lblConfianza->Caption()));
    QVERIFY2(Form3->lblConfianza->Caption().contains("compruebe las franjas marcadas con «?»; un poco a un lado se leen de otro modo"),
             qPrintable(Form3->lblConfianza->Caption()));
    QVERIFY(Form3->lblConfianza->Handle()->geometry().right() < Form3->Handle()->width()); // the whole sentence shows
}

void TestForm3::everyControlHasASpanishName()
{
    OpenPhoto(kFourBands);
    const QList<QPair<QWidget*, QString>> expected = {
        {Form3->pbxFoto->Handle(), "Foto"},
        {Form3->btnAplicar->Handle(), "Aplicar la lectura"},
        {Form3->btnAplicarOtra->Handle(), "Aplicar la otra lectura"},
        {Form3->btnTrazar->Handle(), "Trazar una línea"},
        {Form3->btnAbrir->Handle(), "Abrir otra foto…"},
        {Form3->btnAmpliar->Handle(), "Ver el resistor de cerca"},
        {Form3->btnCerrar->Handle(), "Cerrar"},
    };
    for (const auto& [widget, name] : expected) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }
    // What the photo shows, in words: the labels speak for themselves.
    for (TLabel* label : {Form3->lblLectura, Form3->lblConfianza, Form3->lblFranjasVistas}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label->Handle());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), label->Caption());
    }
}

// The other windows do not keep the program running once the main window
// is closed.
// Ctrl+W closes the photo view, as "Cerrar" does.
void TestForm3::ctrlWClosesTheWindow()
{
    OpenPhoto(kFourBands);
    QVERIFY(Form3 && Form3->Handle()->isVisible());
    QTRY_VERIFY(Focus() && Focus()->window() == Form3->Handle()->window());
    QTest::keyClick(Focus(), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!Form3 || !Form3->Handle()->isVisible());
}

void TestForm3::closingTheMainWindowEndsTheProgram()
{
    delete Form1;
    m_application->CreateForm(Form1);
    OpenPhoto(kFourBands);
    MostrarTodasLasFranjas();
    QVERIFY(Form2 && Form3);
    bool stillRunning = false;
    QTimer::singleShot(200, Form1->Handle(), [] { Form1->Handle()->close(); });
    QTimer::singleShot(3000, qApp, [&] {
        stillRunning = true;
        QCoreApplication::exit(1);
    });
    QCOMPARE(m_application->Run(), 0);
    QVERIFY(!stillRunning);
}

// Supplies main for the test program. The generated .moc is included after it because the Q_OBJECT
// class is declared in this .cpp and not in a header.
QTEST_MAIN(TestForm3)
#include "test_form3.moc"
