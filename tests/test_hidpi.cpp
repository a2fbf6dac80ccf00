// The window on a scaled screen (run with QT_SCALE_FACTOR set): every position,
// size and font grows by the factor, and pictures come from their sharp copies.
#include "ui/form1.h"

#include <QtTest>
#include <memory>

using namespace vcl;

namespace {
int gArgc = 1;
char gArg0[] = "test_hidpi";
char* gArgv[] = {gArg0, nullptr};
} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowScalesByTheFactor();
    void markersAtScaledPlaces();
    void fontsScale();
    void picturesAreSharp();
    void linesStayCrisp();

private:
    QPoint Device(QPoint logical) const { return QPoint(qRound(logical.x() * m_factor), qRound(logical.y() * m_factor)); }

    std::unique_ptr<TApplication> m_application;
    TForm1* m_form = nullptr;
    QImage m_shot;
    double m_factor = 1.0;
};

void TestHiDpi::initTestCase()
{
    m_factor = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    QVERIFY2(m_factor > 1.0, "run with QT_SCALE_FACTOR above 1");
    m_application = std::make_unique<TApplication>(gArgc, gArgv);
    m_application->Initialize();
    m_application->CreateForm(m_form);
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form->Handle()));
    m_shot = m_form->Handle()->grab().toImage();
}

void TestHiDpi::cleanupTestCase()
{
    m_application.reset();
}

void TestHiDpi::windowScalesByTheFactor()
{
    QCOMPARE(qApp->devicePixelRatio(), m_factor);
    QCOMPARE(m_shot.devicePixelRatio(), m_factor);
    QVERIFY(qAbs(m_shot.width() - 645 * m_factor) <= 1);
    QVERIFY(qAbs(m_shot.height() - 453 * m_factor) <= 1);
    // Logical positions stay what they are at 96 dpi.
    QCOMPARE(m_form->Shape1->BoundsRect(), QRect(176, 74, 11, 66));
}

void TestHiDpi::markersAtScaledPlaces()
{
    QCOMPARE(m_shot.pixel(Device({181, 107})) & 0xFFFFFFu, 0xFFFF00u);
    QCOMPARE(m_shot.pixel(Device({244, 107})) & 0xFFFFFFu, 0xE7C935u);
    // Just outside the first marker's scaled edge: the resistor, not the marker.
    QVERIFY((m_shot.pixel(Device({174, 107})) & 0xFFFFFFu) != 0xFFFF00u);
}

void TestHiDpi::fontsScale()
{
    // The ink of "Valor del resistor:" spans about its logical width times the factor.
    int left = m_shot.width();
    int right = -1;
    const QRect label = m_form->Label1->BoundsRect();
    for (int y = Device(label.topLeft()).y(); y < Device(label.bottomRight()).y(); ++y)
        for (int x = 0; x < Device({label.right() + 5, 0}).x(); ++x)
            if (qGray(m_shot.pixel(x, y)) < 90) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const double inkWidth = right - left + 1;
    QVERIFY2(qAbs(inkWidth - label.width() * m_factor) <= 4 * m_factor, qPrintable(QString::number(inkWidth)));
}

void TestHiDpi::picturesAreSharp()
{
    for (const TImage* image : {m_form->Image1, m_form->Image2, m_form->Image3, m_form->Image5})
        QCOMPARE(image->Picture().devicePixelRatio(), 2.0);
    QCOMPARE(m_form->Image2->BoundsRect().size(), QSize(193, 65)); // auto-size in logical pixels
    if (m_factor != 2.0)
        return;
    // At exactly 2 the banner shows its sharp copy pixel for pixel.
    const QImage sharp(":/pictures/banner-a@2x.png");
    QCOMPARE(sharp.size(), QSize(938, 130));
    const QPoint origin = Device({5, 259});
    int differing = 0;
    for (int y = 0; y < sharp.height(); y += 3)
        for (int x = 0; x < sharp.width(); x += 3)
            differing += (m_shot.pixel(origin + QPoint(x, y)) & 0xFFFFFFu) != (sharp.pixel(x, y) & 0xFFFFFFu);
    QCOMPARE(differing, 0);
}

void TestHiDpi::linesStayCrisp()
{
    // The raised left line of Bevel2 at x = 430: highlight, then shadow, no blur between.
    if (m_factor != 2.0)
        return;
    const int y = Device({0, 60}).y(); // below the list, beside the logo
    QCOMPARE(m_shot.pixel(860, y) & 0xFFFFFFu, 0xFFFFFFu);
    QCOMPARE(m_shot.pixel(861, y) & 0xFFFFFFu, 0xFFFFFFu);
    QCOMPARE(m_shot.pixel(862, y) & 0xFFFFFFu, 0x808080u);
    QCOMPARE(m_shot.pixel(863, y) & 0xFFFFFFu, 0x808080u);
    QCOMPARE(m_shot.pixel(864, y) & 0xFFFFFFu, 0xD4D0C8u);
}

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
