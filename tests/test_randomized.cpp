// Random user events on the real window, from a fixed seed. After every event
// the selections, the band state, the markers and the four texts must agree
// with the colour-code tables, and each banner area must show one picture.
// A run is its seed (default 20261215) and its number of events (default
// 100000); see randomrun.h.
#include "colorcode/bands.h"
#include "colorcode/valuetext.h"
#include "tests/randomrun.h"
#include "ui/form1.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWheelEvent>
#include <QtTest>
#include <memory>
#include <random>

using namespace vcl;

namespace {
int gArgc = 1;
char gArg0[] = "test_randomized";
char* gArgv[] = {gArg0, nullptr};

// What the window should show, kept from the tables alone.
struct Model {
    int position[4] = {0, 0, 0, 0}; // last positions the handlers took
    std::string separator = ".";
    bool bannerA = true;
    bool frame1 = true;

    colorcode::BandEntry Entry(int band) const
    {
        switch (band) {
        case 0:
        case 1: return colorcode::kDigitTable[std::size_t(position[band])];
        case 2: return colorcode::kMultiplierTable[std::size_t(position[band])];
        default: return colorcode::kToleranceTable[std::size_t(position[band])];
        }
    }
    colorcode::ValueTexts Texts() const
    {
        return colorcode::valueTexts(static_cast<std::int8_t>(Entry(0).value), static_cast<std::int8_t>(Entry(1).value),
                                     static_cast<std::int8_t>(Entry(2).value), Entry(3).value, separator);
    }
};
} // namespace

class TestRandomized : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomUserEvents();

private:
    void TakeChoice(int band);
    void Check(const QString& after);
    void CheckPixels(const QString& after);
    void RandomEvent(QString& what);
    TComboBox* List(int band) const { return m_lists[band]; }
    QWidget* Focused() const { return QApplication::focusWidget(); }

    std::unique_ptr<TApplication> m_application;
    TForm1* m_form = nullptr;
    TComboBox* m_lists[4] = {};
    TShape* m_markers[4] = {};
    Model m_model;
    std::mt19937 m_random;
    QByteArray m_savedLocale;
    QImage m_resistor;
};

namespace {
// The offscreen platform says, for every drop-down, that it cannot raise or grab.
QtMessageHandler gDefaultHandler = nullptr;
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        gDefaultHandler(type, context, message);
}
} // namespace

void TestRandomized::initTestCase()
{
    gDefaultHandler = qInstallMessageHandler(QuietOffscreenNotes);
    m_savedLocale = qgetenv("LC_ALL");
    m_application = std::make_unique<TApplication>(gArgc, gArgv);
    m_application->Initialize();
    m_application->CreateForm(m_form);
    m_lists[0] = m_form->ComboBox1;
    m_lists[1] = m_form->ComboBox2;
    m_lists[2] = m_form->ComboBox3;
    m_lists[3] = m_form->ComboBox4;
    m_markers[0] = m_form->Shape1;
    m_markers[1] = m_form->Shape2;
    m_markers[2] = m_form->Shape3;
    m_markers[3] = m_form->Shape4;
    m_resistor = m_form->Image1->Picture().toImage();
    // The banner ticks come from the test alone: a real timer firing while the
    // run goes on would change the window behind the model's back.
    m_form->Timer1->SetEnabled(false);
    m_form->Timer2->SetEnabled(false);
    for (int band = 0; band < 4; ++band) {
        TNotifyEvent handler = m_lists[band]->OnChange;
        m_lists[band]->OnChange = [this, band, handler](TObject* sender) {
            handler(sender);
            TakeChoice(band);
        };
    }
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form->Handle()));
    m_model.separator = m_application->DecimalSeparator().toStdString();
}

void TestRandomized::cleanupTestCase()
{
    qputenv("LC_ALL", m_savedLocale);
    m_application.reset();
}

// A handler ran: the model takes the list's position the way the rules say.
void TestRandomized::TakeChoice(int band)
{
    const int position = List(band)->ItemIndex();
    const int size = band < 2 ? 10 : band == 2 ? 9 : 5;
    if (position >= 0 && position < size)
        m_model.position[band] = position;
    m_model.separator = m_application->DecimalSeparator().toStdString();
}

void TestRandomized::Check(const QString& after)
{
    const QByteArray where = after.toUtf8();
    const int fields[4] = {m_form->Franja1(), m_form->Franja2(), m_form->Multiplicador(), m_form->Tolerancia()};
    for (int band = 0; band < 4; ++band) {
        const colorcode::BandEntry entry = m_model.Entry(band);
        QVERIFY2(List(band)->ItemIndex() == m_model.position[band], where);
        QVERIFY2(fields[band] == entry.value, where);
        if (entry.marker) {
            QVERIFY2(m_markers[band]->Visible(), where);
            QVERIFY2(m_markers[band]->BrushColor() == *entry.marker, where);
        } else {
            QVERIFY2(!m_markers[band]->Visible(), where);
        }
    }
    const auto texts = m_model.Texts();
    QVERIFY2(m_form->lblValorOhms->Caption().toStdString() == texts.ohms, where);
    QVERIFY2(m_form->lblValorKOhms->Caption().toStdString() == texts.kiloOhms, where);
    QVERIFY2(m_form->lblValorMOhms->Caption().toStdString() == texts.megaOhms, where);
    QVERIFY2(m_form->lblValorTolerancia->Caption().toStdString() == texts.tolerance, where);
    QVERIFY2(m_form->lblValorOhms->Left() + m_form->lblValorOhms->Width() == 201, where);
    QVERIFY2(m_form->Image3->Visible() == m_model.bannerA && m_form->Image4->Visible() == !m_model.bannerA, where);
    QVERIFY2(m_form->Image5->Visible() == m_model.frame1 && m_form->Image6->Visible() == !m_model.frame1, where);
}

void TestRandomized::CheckPixels(const QString& after)
{
    if (m_form->Handle()->isMinimized())
        return;
    auto* window = static_cast<QWidget*>(m_form->ClientArea());
    const QImage shot = window->grab().toImage();
    for (int band = 0; band < 4; ++band) {
        const QPoint centre = m_markers[band]->BoundsRect().center();
        const QRgb seen = shot.pixel(centre) & 0xFFFFFFu;
        const auto marker = m_model.Entry(band).marker;
        const QRgb expected = marker ? ToQColor(*marker).rgb() & 0xFFFFFFu
                                     : m_resistor.pixel(centre - m_form->Image1->BoundsRect().topLeft()) & 0xFFFFFFu;
        QVERIFY2(seen == expected, qPrintable(after + QString(" band %1: %2").arg(band + 1).arg(seen, 6, 16)));
    }
}

void TestRandomized::RandomEvent(QString& what)
{
    auto pick = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); };
    static const Qt::Key listKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                                       Qt::Key_PageUp, Qt::Key_PageDown};
    static const QString letters = QStringLiteral("ABDMNPRSVZ");
    const int kind = pick(100);
    if (kind < 35) {
        if (!Focused())
            List(pick(4))->SetFocus();
        const Qt::Key key = listKeys[pick(6)];
        what = QString("key %1").arg(int(key), 0, 16);
        QTest::keyClick(Focused(), key);
    } else if (kind < 50) {
        if (!Focused())
            List(pick(4))->SetFocus();
        const QChar letter = letters[pick(int(letters.size()))];
        what = QString("type %1").arg(letter);
        QTest::keyClicks(Focused(), QString(letter));
    } else if (kind < 58) {
        what = "tab";
        if (!Focused())
            List(0)->SetFocus();
        QTest::keyClick(Focused(), pick(2) ? Qt::Key_Tab : Qt::Key_Backtab);
    } else if (kind < 66) {
        const int band = pick(4);
        const int delta = pick(2) ? 120 : -120;
        what = QString("wheel %1 on list %2").arg(delta).arg(band + 1);
        QWidget* list = List(band)->Handle();
        const QPointF at(list->width() / 2.0, list->height() / 2.0);
        QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
    } else if (kind < 76) {
        const int band = pick(4);
        what = QString("drop-down list %1").arg(band + 1);
        auto* box = static_cast<QComboBox*>(List(band)->Handle());
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        if (!List(band)->DroppedDown())
            return;
        QAbstractItemView* view = box->view();
        for (int steps = pick(4); steps > 0; --steps)
            QTest::keyClick(view, pick(3) ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(view, pick(4) ? Qt::Key_Return : Qt::Key_Escape);
        QTRY_VERIFY(!List(band)->DroppedDown());
    } else if (kind < 82) {
        const QSize size(200 + pick(700), 150 + pick(550));
        what = QString("resize %1x%2").arg(size.width()).arg(size.height());
        m_form->Handle()->resize(size);
    } else if (kind < 85) {
        what = "minimise and restore";
        m_form->Handle()->showMinimized();
        QCoreApplication::processEvents();
        m_form->Handle()->showNormal();
        m_form->Handle()->activateWindow();
    } else if (kind < 93) {
        if (pick(2)) {
            what = "upper banner tick";
            m_form->Timer1Timer(m_form->Timer1);
            m_model.bannerA = !m_model.bannerA;
        } else {
            what = "lower banner tick";
            m_form->Timer2Timer(m_form->Timer2);
            m_model.frame1 = !m_model.frame1;
        }
    } else {
        const char* locale = randomrun::kLocales[pick(int(std::size(randomrun::kLocales)))];
        what = QString("locale %1").arg(locale);
        randomrun::AnnounceLocale(locale); // shown texts keep their separator
    }
    QCoreApplication::processEvents();
}

void TestRandomized::randomUserEvents()
{
    const randomrun::Run run = randomrun::FromEnvironment(100000, 20261215);
    m_random.seed(run.seed);
    m_form->ComboBox1->SetFocus();
    Check("the first showing");
    CheckPixels("the first showing");
    randomrun::Events(run, [this](QString& what) { RandomEvent(what); }, [this](const QString& after, long index) {
        Check(after);
        if (index % 10 == 0)
            CheckPixels(after);
    });
}

QTEST_MAIN(TestRandomized)
#include "test_randomized.moc"
