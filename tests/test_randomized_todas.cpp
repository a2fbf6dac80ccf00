// Random user events on "Todas las franjas", from a fixed seed: keys, typing
// in the lists and in the value and chip-code fields, the band count, turning
// the resistor round (its bands then seen from the other end), copy and paste
// (which give back the bands copied), resizing and the locale. After every
// event the bands shown decode, each list shows its band's colour, only the
// bands in use have a list, and the reading line is the colour code's own.
// A run is its seed (default 20270104) and its number of events (default
// 20000); see randomrun.h.
#include "colorcode/wholecode.h"
#include "tests/guitest.h"
#include "tests/randomrun.h"
#include "ui/form2.h"
#ifndef Q_MOC_RUN // moc stops at a standard header this one brings
#include "colorcode/valueline.h"
#endif

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include <random>

using namespace vcl;

namespace {
int gArgc = 1;
char gArg0[] = "test_randomized_todas";
char* gArgv[] = {gArg0, nullptr};

// What a user might write in the value and chip-code fields: values, value
// lines, colours, chip codes, and text that is none of these.
const char* const kWritten[] = {
    "4k7", "4,7k", "4.7 kΩ", "470R", "0", "000", "1e3", "1e99", "-5", "0.001", "99G", "1M 5%", "4k75 1%",
    "2M2 10% 100ppm", "amarillo violeta rojo dorado", "negro", "", "  ", "1/4W", "R47", "01C", "96F", "68X",
    "9999", "12345678901234567890", "1e-400", "nan", "inf", "0x10", "4R7", "R", "k", "1..2", "1,,2", "%", "5%",
    "10 000 Ω", "4.7 kΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)", "1 Ω ±1 % (Rojo)", "0R", "R000", "1G", "999G",
    "0.1 0.1", "rosa plateado", "sin franja", "Marrón Negro Negro Negro Marrón Marrón",
};
const QString kRandomChars = QStringLiteral("0123456789kKMmRr., %Ee-+GΩ±()");
// Typed key by key; a character beyond ASCII comes as a key with its text,
// as a compose sequence or an input method gives it.
void TypeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(widget, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}
} // namespace

class TestRandomizedTodas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomUserEvents();

private:
    void Check(const QString& after);
    void RandomEvent(QString& what);
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    std::array<TComboBox*, 6> Lists() const
    {
        return {m_form->ComboBox1, m_form->ComboBox2, m_form->ComboBox3, m_form->ComboBox4, m_form->ComboBox5, m_form->ComboBox6};
    }

    std::unique_ptr<TApplication> m_application;
    TForm2* m_form = nullptr;
    std::mt19937 m_random;
    QByteArray m_savedLocale;
};

void TestRandomizedTodas::initTestCase()
{
    guitest::InstallQuietOffscreenNotes();
    m_savedLocale = qgetenv("LC_ALL");
    m_application = std::make_unique<TApplication>(gArgc, gArgv);
    m_application->Initialize();
    m_application->CreateForm(m_form);
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form->Handle()));
}

void TestRandomizedTodas::cleanupTestCase()
{
    qputenv("LC_ALL", m_savedLocale);
    m_application.reset();
}

void TestRandomizedTodas::Check(const QString& after)
{
    const QByteArray where = after.toUtf8();
    const std::vector<colorcode::Colour>& colours = m_form->Colores();
    const auto decoded = colorcode::decode(colours);
    QVERIFY2(decoded, where);
    const TComboBox* count = m_form->cmbFranjas;
    QVERIFY2(count->ItemIndex() >= 0 && count->Items().at(count->ItemIndex()) == QString::number(colours.size()),
             where + " shows no band count of " + QByteArray::number(qsizetype(colours.size())));
    const auto lists = Lists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        QVERIFY2(lists[i]->Visible() == (i < colours.size()), where);
        if (i < colours.size())
            QVERIFY2(lists[i]->ItemIndex() >= 0
                         && lists[i]->Items().at(lists[i]->ItemIndex()) == QString::fromUtf8(colorcode::entryOf(colours[i]).name.data()),
                     where);
    }
    // The fields' answers have room for all their lines, the value's above the
    // chip-code row (the window itself may have been made smaller).
    for (const TLabel* answer : {m_form->lblValorAviso, m_form->lblSmdAviso}) {
        const QRect lines = QFontMetrics(answer->Font().ToQFont())
                                .boundingRect(QRect(0, 0, answer->Width(), 1 << 20), Qt::TextWordWrap, answer->Caption());
        QVERIFY2(answer->Height() >= lines.height(), where + " cuts off " + answer->Caption().toUtf8());
    }
    QVERIFY2(m_form->lblValorAviso->Top() + m_form->lblValorAviso->Height() <= m_form->edtSmd->Top(), where);
    QVERIFY2(m_form->lblLinea->Left() + m_form->lblLinea->Width() <= m_form->ComboBox6->Left() + m_form->ComboBox6->Width(),
             where + " runs the reading past the lists' edge");
    // A text keeps the separator it was written with until the bands change.
    const std::string shown = m_form->lblLinea->Caption().toStdString();
    const bool theCodes = std::any_of(std::begin(randomrun::kSeparators), std::end(randomrun::kSeparators), [&](const char* separator) {
        return shown == colorcode::readingLine(*decoded.value, separator);
    });
    QVERIFY2(theCodes, where + " shows " + QByteArray::fromStdString(shown));
}

void TestRandomizedTodas::RandomEvent(QString& what)
{
    static const Qt::Key listKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    static const QString letters = QStringLiteral("ABDMNPRSVZ3456");
    const int kind = Pick(100);
    if (!Focused()) { // a message closed, or the window shrunk away from the focus
        QApplication::setActiveWindow(m_form->Handle());
        m_form->cmbFranjas->SetFocus();
    }
    QVERIFY2(Focused(), qPrintable(what));
    if (kind < 30) {
        const Qt::Key key = listKeys[Pick(6)];
        what = QString("key %1 on %2").arg(int(key), 0, 16).arg(Focused()->objectName());
        QTest::keyClick(Focused(), key);
    } else if (kind < 40) {
        const QChar letter = letters[Pick(int(letters.size()))];
        what = QString("type %1 on %2").arg(letter).arg(Focused()->objectName());
        QTest::keyClicks(Focused(), QString(letter));
    } else if (kind < 50) {
        what = "tab";
        QTest::keyClick(Focused(), Pick(2) ? Qt::Key_Tab : Qt::Key_Backtab);
    } else if (kind < 65) {
        TEdit* field = Pick(2) ? m_form->edtValor : m_form->edtSmd;
        QString text;
        if (Pick(3)) {
            text = QString::fromUtf8(kWritten[Pick(int(std::size(kWritten)))]);
        } else {
            for (int n = Pick(8); n > 0; --n)
                text += kRandomChars[Pick(int(kRandomChars.size()))];
        }
        what = QString("write «%1» and Enter in %2").arg(text, field->Handle()->objectName());
        field->SetFocus();
        auto* line = field->Handle()->findChild<QLineEdit*>();
        if (!line)
            line = qobject_cast<QLineEdit*>(field->Handle());
        QVERIFY(line);
        line->selectAll();
        TypeInto(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    } else if (kind < 72) {
        what = "Dar la vuelta";
        if (m_form->btnDarLaVuelta->Enabled()) {
            const std::vector<colorcode::Colour> before = m_form->Colores();
            QTest::mouseClick(m_form->btnDarLaVuelta->Handle(), Qt::LeftButton);
            QVERIFY2(std::vector(m_form->Colores().rbegin(), m_form->Colores().rend()) == before,
                     qPrintable(what + ": the bands are not those seen from the other end"));
        }
    } else if (kind < 78) {
        what = "copy, then paste";
        const std::vector<colorcode::Colour> before = m_form->Colores();
        m_form->cmbFranjas->SetFocus();
        QTest::keyClick(Focused(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(Focused(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(m_form->Colores() == before, qPrintable(what + ": the line copied pastes as other bands"));
    } else if (kind < 86) {
        const auto lists = Lists();
        TComboBox* list = Pick(5) ? lists[std::size_t(Pick(6))] : m_form->cmbFranjas;
        what = QString("drop-down %1").arg(list->Handle()->objectName());
        if (!list->Visible())
            return;
        auto* box = static_cast<QComboBox*>(list->Handle());
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        if (!list->DroppedDown())
            return;
        QAbstractItemView* view = box->view();
        for (int steps = Pick(5); steps > 0; --steps)
            QTest::keyClick(view, Pick(3) ? Qt::Key_Down : Qt::Key_Up);
        const bool chosen = Pick(4) && view->currentIndex().isValid(); // Enter on no item leaves the list open
        what += QString(chosen ? ", item %1 chosen" : ", item %1 left").arg(view->currentIndex().row());
        QTest::keyClick(view, chosen ? Qt::Key_Return : Qt::Key_Escape);
        QTRY_VERIFY2(!list->DroppedDown(), qPrintable(what));
    } else if (kind < 92) {
        const QSize size(200 + Pick(700), 150 + Pick(550));
        what = QString("resize %1x%2").arg(size.width()).arg(size.height());
        m_form->Handle()->resize(size);
    } else {
        const char* locale = randomrun::kLocales[Pick(int(std::size(randomrun::kLocales)))];
        what = QString("locale %1").arg(locale);
        randomrun::AnnounceLocale(locale);
    }
    QCoreApplication::processEvents();
}

void TestRandomizedTodas::randomUserEvents()
{
    const randomrun::Run run = randomrun::FromEnvironment(20000, 20270104);
    m_random.seed(run.seed);
    const guitest::MessagesClosed messagesClosed;
    Check("the first showing");
    randomrun::Events(run, [this](QString& what) { RandomEvent(what); }, [this](const QString& after, long) { Check(after); });
}

QTEST_MAIN(TestRandomizedTodas)
#include "test_randomized_todas.moc"
