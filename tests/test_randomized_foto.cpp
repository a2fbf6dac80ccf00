// Random user events on the photo view, from a fixed seed: lines drawn with
// the mouse (inside the photo and beyond it) and moved with the keys, the
// buttons (the reading applied lands in a window's lists), the close-up and
// the whole photo, other photos opened (real ones,
// a thumbnail, a long strip, a picture with no resistor), Tab, resizing,
// pasting and the locale. After every event the texts say what the reading
// is, the buttons are enabled where there is something to apply, the part
// shown, the line and the bands lie within the photo, and the bands' names
// lie in the box, clear of one another.
// A run is its seed (default 20270104) and its number of events (default
// 3000); see randomrun.h.
#include "tests/guitest.h"
#include "tests/randomrun.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#ifndef Q_MOC_RUN // moc stops at a standard header this one brings
#include "colorcode/valueline.h"
#include "colorcode/wholecode.h"
#endif

#include <QClipboard>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <memory>
#include <random>

using namespace vcl;

namespace {
int gArgc = 1;
char gArg0[] = "test_randomized_foto";
char* gArgv[] = {gArg0, nullptr};

const char* const kPhotoFiles[] = {"d099.jpg", "d076.jpg", "d059.jpg", "d073.jpg", "d113.jpg", "d099.heic", "d099.avif"};

// A beige body with four bands on a pale table, at any size.
QImage DrawnResistor(QSize size)
{
    QImage photo(size, QImage::Format_RGB888);
    photo.fill(QColor(0xE8, 0xEA, 0xEC));
    QPainter canvas(&photo);
    const QRectF body(size.width() * 0.25, size.height() * 0.38, size.width() * 0.5, size.height() * 0.24);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor(0xD2, 0xB4, 0x8B));
    canvas.drawRect(body);
    const QColor bands[] = {QColor(0xE0, 0xC8, 0x40), QColor(0x84, 0x88, 0xFC), QColor(0xA0, 0x44, 0x54), QColor(0xB4, 0x90, 0x60)};
    for (int i = 0; i < 4; ++i) {
        canvas.setBrush(bands[i]);
        const double at = i < 3 ? 0.15 + 0.15 * i : 0.8;
        canvas.drawRect(QRectF(body.left() + body.width() * at, body.top(), body.width() * 0.06, body.height()));
    }
    return photo;
}

// Pictures as a user might paste or drop them: a thumbnail, a long strip,
// a resistor drawn large, and a picture of nothing but colour.
QImage OtherPicture(int which)
{
    switch (which) {
    case 0: return DrawnResistor({64, 40});
    case 1: return DrawnResistor({4000, 120});
    case 2: return DrawnResistor({1600, 1000});
    default: {
        QImage flat(300, 200, QImage::Format_RGB888);
        flat.fill(QColor(0x20, 0x60, 0xA0));
        return flat;
    }
    }
}

bool Inside(QPointF point, QSize photo)
{
    return std::isfinite(point.x()) && std::isfinite(point.y()) && point.x() >= 0 && point.y() >= 0
        && point.x() <= photo.width() && point.y() <= photo.height();
}
} // namespace

class TestRandomizedFoto : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomUserEvents();

private:
    void Check(const QString& after, long index);
    void RandomEvent(QString& what);
    void OpenAnother(QString& what);
    void MouseLine(QString& what);
    void Wheel(QString& what);
    void KeyOnThePhoto(QString& what);
    void ClickIfEnabled(TButton* button, QString& what);
    void Apply(QString& what);
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::unique_ptr<TApplication> m_application;
    std::mt19937 m_random;
    QByteArray m_savedLocale;
};

void TestRandomizedFoto::initTestCase()
{
    guitest::InstallQuietOffscreenNotes();
    m_savedLocale = qgetenv("LC_ALL");
    m_application = std::make_unique<TApplication>(gArgc, gArgv);
    m_application->Initialize();
    m_application->SetTitle(QStringLiteral("Cromabanda 1.0"));
    m_application->CreateForm(Form1);
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1->Handle()));
}

void TestRandomizedFoto::cleanupTestCase()
{
    qputenv("LC_ALL", m_savedLocale);
    m_application.reset();
}

void TestRandomizedFoto::Check(const QString& after, long index)
{
    const QByteArray where = after.toUtf8();
    QVERIFY2(Form3, where);
    const vision::PhotoResult& result = Form3->Resultado();
    const QString shown = Form3->lblLectura->Caption();
    if (result.readings.empty()) {
        QVERIFY2(shown == QStringLiteral("No se ha leído ningún valor."), where + " shows " + shown.toUtf8());
    } else {
        const bool itsOwn = std::any_of(std::begin(randomrun::kSeparators), std::end(randomrun::kSeparators), [&](const char* separator) {
            return shown.toStdString() == "Lectura: " + colorcode::readingLine(result.readings.front().reading, separator);
        });
        QVERIFY2(itsOwn, where + " shows " + shown.toUtf8());
    }
    QVERIFY2(Form3->btnAplicar->Enabled() == !result.readings.empty(), where);
    QVERIFY2(Form3->btnAplicarOtra->Enabled() == (result.readings.size() > 1), where);
    QVERIFY2(Form3->lblOtraLectura->Caption().startsWith("Otra lectura: ") == (result.readings.size() > 1), where);

    const QSize photo = Form3->Foto().size();
    QVERIFY2(!photo.isEmpty(), where);
    const QRectF view = Form3->Vista();
    QVERIFY2(!view.isEmpty() && Inside(view.topLeft(), photo) && Inside(view.bottomRight(), photo), where);
    if (const auto& line = Form3->LineaTrazada())
        QVERIFY2(Inside(line->desde, photo) && Inside(line->hasta, photo), where);
    if (!result.readings.empty())
        for (const vision::BandSeen& band : result.readings.front().bands)
            QVERIFY2(Inside({band.from.x, band.from.y}, photo) && Inside({band.to.x, band.to.y}, photo), where);
    // Every band in view has its name in the box, covered by no other.
    const std::vector<QRectF> plates = Form3->PlacasDeLasFranjas();
    const QRectF box(QPointF(0, 0), QSizeF(Form3->pbxFoto->Handle()->size()));
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const vision::BandSeen& band = result.readings.front().bands[i];
        const QPointF middle = Form3->EnLaCaja(QPointF((band.from.x + band.to.x) / 2, (band.from.y + band.to.y) / 2));
        if (plates[i].isEmpty()) {
            QVERIFY2(!box.contains(middle), where + " leaves a band in view unnamed");
            continue;
        }
        QVERIFY2(box.contains(plates[i]), where + " puts a band's name out of the box");
        for (std::size_t j = 0; j < i; ++j) {
            const QRectF covered = plates[i].intersected(plates[j]);
            QVERIFY2(covered.width() < 1 || covered.height() < 1, where + QByteArray(" covers a band's name with another"));
        }
    }
    // The box and the photo map onto each other both ways.
    const QPointF middle = view.center();
    const QPointF back = Form3->EnLaFoto(Form3->EnLaCaja(middle));
    QVERIFY2(std::abs(back.x() - middle.x()) < 1e-6 * (1 + photo.width()) && std::abs(back.y() - middle.y()) < 1e-6 * (1 + photo.height()),
             where);
    if (index % 16 == 0) // paints what the events made of the view, as the screen would
        QVERIFY2(!Form3->pbxFoto->Handle()->grab().isNull(), where);
}

void TestRandomizedFoto::OpenAnother(QString& what)
{
    if (Pick(2)) {
        const char* file = kPhotoFiles[Pick(int(std::size(kPhotoFiles)))];
        what = QString("open %1").arg(file);
        AbrirFotoArchivo(QStringLiteral(CROMABANDA_PHOTOS "/") + file);
    } else {
        const int which = Pick(4);
        const QImage picture = OtherPicture(which);
        what = QString("open a picture %1x%2").arg(picture.width()).arg(picture.height());
        AbrirFotoCopiada({{}, picture}); // a flat colour reads as nothing
    }
}

// A press in the photo box or a little beyond it, some moves, a release: a
// line drawn, or a click where it is too short to read along; with the
// middle button, the photo dragged along.
void TestRandomizedFoto::MouseLine(QString& what)
{
    QWidget* box = Form3->pbxFoto->Handle();
    const auto anywhere = [&] { return QPoint(Pick(box->width() + 40) - 20, Pick(box->height() + 40) - 20); };
    const QPoint from = anywhere();
    QPoint to = from;
    const Qt::MouseButton button = Pick(4) ? Qt::LeftButton : Qt::MiddleButton; // the middle one drags the photo
    what = QString("mouse %1 from %2,%3").arg(button == Qt::LeftButton ? "left" : "middle").arg(from.x()).arg(from.y());
    QTest::mousePress(box, button, {}, from);
    for (int moves = Pick(4); moves > 0; --moves) {
        to = Pick(3) ? anywhere() : from + QPoint(Pick(9) - 4, Pick(9) - 4);
        QTest::mouseMove(box, to);
    }
    what += QString(" to %1,%2").arg(to.x()).arg(to.y());
    QTest::mouseRelease(box, button, {}, to);
}

// The wheel turned a few notches either way (or part of one, as a touchpad
// turns it) over the photo box or a little beyond it.
void TestRandomizedFoto::Wheel(QString& what)
{
    QWidget* box = Form3->pbxFoto->Handle();
    const QPointF at(Pick(box->width() + 40) - 20, Pick(box->height() + 40) - 20);
    const int delta = (Pick(2) ? 1 : -1) * (Pick(3) ? 120 * (1 + Pick(3)) : 1 + Pick(119));
    what = QString("wheel %1 at %2,%3").arg(delta).arg(at.x()).arg(at.y());
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
}

void TestRandomizedFoto::KeyOnThePhoto(QString& what)
{
    static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space,
                                   Qt::Key_Return, Qt::Key_Escape, Qt::Key_Home, Qt::Key_A, Qt::Key_Plus, Qt::Key_Minus};
    const Qt::Key key = keys[Pick(int(std::size(keys)))];
    const Qt::KeyboardModifiers shift = Pick(3) ? Qt::NoModifier : Qt::ShiftModifier;
    const int times = key == Qt::Key_Return || key == Qt::Key_Escape ? 1 : 1 + Pick(30);
    what = QString("key %1%2 ×%3 on the photo").arg(shift ? "Shift+" : "").arg(int(key), 0, 16).arg(times);
    Form3->pbxFoto->SetFocus();
    for (int i = 0; i < times; ++i)
        QTest::keyClick(Form3->pbxFoto->Handle(), key, shift);
}

void TestRandomizedFoto::ClickIfEnabled(TButton* button, QString& what)
{
    what = button->Caption();
    if (button->Enabled())
        QTest::mouseClick(button->Handle(), Qt::LeftButton);
}

// "Aplicar la lectura" or "Aplicar la otra lectura": the reading's colours
// end up in the main window's lists, or in those of "Todas las franjas".
void TestRandomizedFoto::Apply(QString& what)
{
    const bool other = Pick(2);
    TButton* button = other ? Form3->btnAplicarOtra : Form3->btnAplicar;
    ClickIfEnabled(button, what);
    if (!button->Enabled())
        return;
    const std::vector<colorcode::Colour> colours = Form3->Resultado().readings[other ? 1 : 0].reading.colours;
    QCoreApplication::processEvents();
    QStringList shown;
    for (const TComboBox* list : {Form1->ComboBox1, Form1->ComboBox2, Form1->ComboBox3, Form1->ComboBox4})
        shown << (list->ItemIndex() >= 0 ? list->Items().at(list->ItemIndex()) : QString());
    QStringList applied;
    for (const colorcode::Colour colour : colours)
        applied << QString::fromUtf8(colorcode::entryOf(colour).name.data());
    if (applied.size() == 3)
        applied << QStringLiteral("Sin franja"); // no tolerance band: ±20 %
    for (qsizetype digit = 0; digit < std::min<qsizetype>(2, applied.size()); ++digit)
        if (applied[digit] == QStringLiteral("Gris"))
            applied[digit] = QStringLiteral("Plateado"); // the main window's digit 8
    const bool inTheMainWindow = shown == applied;
    const bool inTodas = Form2 && Form2->Colores() == colours;
    QVERIFY2(inTheMainWindow || inTodas, qPrintable(what + ": " + applied.join(", ") + " went nowhere; the main window shows " + shown.join(", ")));
    Form3->BringToFront(); // the lists set are those of another window
}

void TestRandomizedFoto::RandomEvent(QString& what)
{
    const int kind = Pick(100);
    if (kind < 20) {
        MouseLine(what);
    } else if (kind < 25) {
        Wheel(what);
    } else if (kind < 50) {
        KeyOnThePhoto(what);
    } else if (kind < 58) {
        ClickIfEnabled(Form3->btnTrazar, what);
    } else if (kind < 66) {
        ClickIfEnabled(Form3->btnAmpliar, what);
    } else if (kind < 71) {
        Apply(what);
    } else if (kind < 80) {
        OpenAnother(what);
    } else if (kind < 85) {
        what = "tab";
        if (QWidget* focused = QApplication::focusWidget())
            QTest::keyClick(focused, Pick(2) ? Qt::Key_Tab : Qt::Key_Backtab);
    } else if (kind < 90) {
        const QSize size(200 + Pick(800), 150 + Pick(600));
        what = QString("resize %1x%2").arg(size.width()).arg(size.height());
        Form3->Handle()->resize(size);
    } else if (kind < 95) {
        const bool picture = Pick(2);
        what = picture ? "paste a picture" : "paste a text that is no photo";
        if (picture)
            QGuiApplication::clipboard()->setImage(OtherPicture(Pick(4)));
        else
            QGuiApplication::clipboard()->setText(QStringLiteral("Resistencias"));
        Form3->pbxFoto->SetFocus();
        QTest::keyClick(Form3->pbxFoto->Handle(), Qt::Key_V, Qt::ControlModifier);
    } else if (kind < 98) {
        const char* locale = randomrun::kLocales[Pick(int(std::size(randomrun::kLocales)))];
        what = QString("locale %1").arg(locale);
        randomrun::AnnounceLocale(locale);
    } else {
        what = "close the view and open a photo again";
        ClickIfEnabled(Form3->btnCerrar, what);
        QCoreApplication::processEvents();
        OpenAnother(what);
    }
    QCoreApplication::processEvents();
    QVERIFY2(Form3 && Form3->Handle()->isVisible(), qPrintable(what));
}

void TestRandomizedFoto::randomUserEvents()
{
    const randomrun::Run run = randomrun::FromEnvironment(3000, 20270104);
    m_random.seed(run.seed);
    const guitest::MessagesClosed messagesClosed;
    AbrirFotoArchivo(QStringLiteral(CROMABANDA_PHOTOS "/d099.jpg"));
    QVERIFY(Form3);
    QVERIFY(QTest::qWaitForWindowExposed(Form3->Handle()));
    Check("the first photo", 0);
    randomrun::Events(run, [this](QString& what) { RandomEvent(what); }, [this](const QString& after, long index) { Check(after, index); });
}

QTEST_MAIN(TestRandomizedFoto)
#include "test_randomized_foto.moc"
