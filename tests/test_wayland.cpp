// The program on a Wayland desktop, natively: a headless weston compositor and
// Qt's Wayland platform (run by with_weston.sh). The window comes up at its
// size with its desktop entry, the lists drop down, a choice from the keyboard
// updates the texts, the banners turn on the real timers, and closing the
// window ends the program cleanly.
#include "ui/form1.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWindow>
#include <QtTest>
#include <memory>

using namespace vcl;

namespace {
int gArgc = 1;
char gArg0[] = "test_wayland";
char* gArgv[] = {gArg0, nullptr};
} // namespace

class TestWayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void nativeWaylandPlatform();
    void windowComesUpAtItsSize();
    void listDropsDown();
    void keyboardChoiceUpdatesTheTexts();
    void bannersTurnOnTheRealTimers();
    void closingTheWindowEndsTheProgram();

private:
    std::unique_ptr<TApplication> m_application;
    TForm1* m_form = nullptr;
};

void TestWayland::initTestCase()
{
    m_application = std::make_unique<TApplication>(gArgc, gArgv);
    m_application->Initialize();
    m_application->SetTitle(QStringLiteral("Cromabanda 1.0"));
    m_application->CreateForm(m_form);
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form->Handle()));
}

void TestWayland::nativeWaylandPlatform()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY(qEnvironmentVariableIsEmpty("DISPLAY")); // nothing to fall back to
    // The compositor finds the icon and the name through the desktop entry.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("example.faroelectronico.cromabanda"));
}

void TestWayland::windowComesUpAtItsSize()
{
    QWindow* window = m_form->Handle()->windowHandle();
    QVERIFY(window && window->isExposed());
    QCOMPARE(window->size(), QSize(645, 453));
    QCOMPARE(m_form->Caption(), QStringLiteral("Cromabanda 1.0 (gentileza de www.circuitos-libres.example)"));
    QCOMPARE(m_form->lblValorOhms->Caption(), QStringLiteral("440000"));
    // What the compositor is given to show: the markers over the resistor.
    const QImage shot = m_form->Handle()->grab().toImage();
    QCOMPARE(shot.pixelColor(m_form->Shape1->BoundsRect().center()), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(shot.pixelColor(m_form->Shape4->BoundsRect().center()), QColor(0xE7, 0xC9, 0x35));
}

void TestWayland::listDropsDown()
{
    auto* box = static_cast<QComboBox*>(m_form->ComboBox3->Handle());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QTRY_VERIFY(m_form->ComboBox3->DroppedDown());
    QTRY_VERIFY(box->view()->window()->windowHandle() && box->view()->window()->windowHandle()->isExposed());
    QTest::keyClick(box->view(), Qt::Key_Escape);
    QTRY_VERIFY(!m_form->ComboBox3->DroppedDown());
    QCOMPARE(m_form->ComboBox3->ItemIndex(), 0);
}

void TestWayland::keyboardChoiceUpdatesTheTexts()
{
    // A seatless compositor gives no window the keyboard, so the key goes to the list itself.
    QTest::keyClick(m_form->ComboBox1->Handle(), Qt::Key_Down);
    QCOMPARE(m_form->ComboBox1->ItemIndex(), 1);
    QCOMPARE(m_form->lblValorOhms->Caption(), QStringLiteral("640000"));
    QCOMPARE(m_form->lblValorMOhms->Caption(), QStringLiteral("0.64"));
}

void TestWayland::bannersTurnOnTheRealTimers()
{
    // Every 4 and 5 s each area swaps its pictures, whatever it shows now.
    const bool bannerA = m_form->Image3->Visible();
    const bool frame1 = m_form->Image5->Visible();
    QTRY_VERIFY_WITH_TIMEOUT(m_form->Image3->Visible() != bannerA, 6000);
    QCOMPARE(m_form->Image4->Visible(), bannerA);
    QTRY_VERIFY_WITH_TIMEOUT(m_form->Image5->Visible() != frame1, 7000);
    QCOMPARE(m_form->Image6->Visible(), frame1);
}

void TestWayland::closingTheWindowEndsTheProgram()
{
    QTimer::singleShot(200, m_form->Handle(), [this] { m_form->Handle()->close(); });
    QCOMPARE(m_application->Run(), 0); // the message loop ends with the window
}

QTEST_APPLESS_MAIN(TestWayland)
#include "test_wayland.moc"
