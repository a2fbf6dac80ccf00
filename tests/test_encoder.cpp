// From a value to its colours: every band combination goes there and back,
// the preferred encoding wins, values that cannot be marked name their nearest
// neighbours, and the standard series are the published ones.
#include "colorcode/bandnames.h"
#include "colorcode/bands.h"
#include "colorcode/encoder.h"
#include "colorcode/series.h"

#include <QtTest>
#include <random>
#include <vector>

using namespace colorcode;

namespace {

ExactValue Value(const char* digits, int exponent)
{
    return ExactValue::normalized(digits, exponent);
}

QString Names(const BandChoice& bands)
{
    return QString::fromUtf8(kDigitTable[std::size_t(bands.first)].text.data()) + ' '
        + QString::fromUtf8(kDigitTable[std::size_t(bands.second)].text.data()) + ' '
        + QString::fromUtf8(kMultiplierTable[std::size_t(bands.multiplier)].text.data());
}

std::vector<BandChoice> EveryChoice()
{
    std::vector<BandChoice> all;
    for (int first = 0; first < int(kDigitTable.size()); ++first)
        for (int second = 0; second < int(kDigitTable.size()); ++second)
            for (int multiplier = 0; multiplier < int(kMultiplierTable.size()); ++multiplier)
                all.push_back({first, second, multiplier, std::nullopt});
    return all;
}

} // namespace

class TestEncoder : public QObject {
    Q_OBJECT

private slots:
    void exactOrder_data();
    void exactOrder();
    void colours_data();
    void colours();
    void everyCombinationGoesThereAndBack();
    void nearestValuesBracketTheValue();
    void series_data();
    void series();
    void seriesAgainstPublishedLists();
    void nearestE24_data();
    void nearestE24();
    void colourNames_data();
    void colourNames();
};

void TestEncoder::exactOrder_data()
{
    QTest::addColumn<QString>("smaller");
    QTest::addColumn<int>("smallerExponent");
    QTest::addColumn<QString>("larger");
    QTest::addColumn<int>("largerExponent");
    QTest::newRow("zero below everything") << "" << 0 << "1" << -99;
    QTest::newRow("magnitude first") << "99" << 0 << "1" << 2;
    QTest::newRow("digits next") << "47" << 2 << "48" << 2;
    QTest::newRow("padding with zeros") << "47" << 2 << "4701" << 0;
    QTest::newRow("leading and trailing zeros") << "0047000" << -3 << "48" << 0;
}

void TestEncoder::exactOrder()
{
    QFETCH(QString, smaller);
    QFETCH(int, smallerExponent);
    QFETCH(QString, larger);
    QFETCH(int, largerExponent);
    const ExactValue a = ExactValue::normalized(smaller.toStdString(), smallerExponent);
    const ExactValue b = ExactValue::normalized(larger.toStdString(), largerExponent);
    QVERIFY(a < b);
    QVERIFY(b > a);
    QVERIFY(a != b);
    QVERIFY(ExactValue::normalized("4700", 0) == ExactValue::normalized("47", 2));
}

void TestEncoder::colours_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<QString>("colours");
    QTest::newRow("1k: brown first, not black") << "1" << 3 << "Marrón Negro Rojo";
    QTest::newRow("4k7") << "47" << 2 << "Amarillo Violeta Rojo";
    QTest::newRow("10") << "1" << 1 << "Marrón Negro Negro";
    QTest::newRow("1") << "1" << 0 << "Marrón Negro Dorado";
    QTest::newRow("0.1") << "1" << -1 << "Marrón Negro Plateado";
    QTest::newRow("0.05: black first, nothing else fits") << "5" << -2 << "Negro Verde Plateado";
    QTest::newRow("0.01, the smallest") << "1" << -2 << "Negro Marrón Plateado";
    QTest::newRow("0.99") << "99" << -2 << "Blanco Blanco Plateado";
    QTest::newRow("zero") << "" << 0 << "Negro Negro Negro";
    QTest::newRow("10M") << "1" << 7 << "Marrón Negro Azul";
    QTest::newRow("99M, the largest") << "99" << 6 << "Blanco Blanco Azul";
    QTest::newRow("800k") << "8" << 5 << "Plateado Negro Amarillo";
}

void TestEncoder::colours()
{
    QFETCH(QString, digits);
    QFETCH(int, exponent);
    QFETCH(QString, colours);
    const Encoding encoding = encode(Value(digits.toLatin1().constData(), exponent));
    QVERIFY(encoding.bands);
    QCOMPARE(encoding.problem, Unmarkable::None);
    QCOMPARE(Names(*encoding.bands), colours);
}

// Value -> colours -> value is the same value for all 900 combinations; where
// the chosen first band is not black the encoding is the chosen one itself,
// and it is black only when the value is below 0.1 Ω or zero.
void TestEncoder::everyCombinationGoesThereAndBack()
{
    const int black = *digitPosition(0);
    for (const BandChoice& chosen : EveryChoice()) {
        const ExactValue value = valueOf(chosen);
        const Encoding encoding = encode(value);
        QVERIFY2(encoding.bands, qPrintable(Names(chosen)));
        QVERIFY2(valueOf(*encoding.bands) == value, qPrintable(Names(chosen)));
        if (chosen.first != black)
            QVERIFY2(*encoding.bands == chosen, qPrintable(Names(chosen) + " -> " + Names(*encoding.bands)));
        if (encoding.bands->first == black)
            QVERIFY2(value.isZero() || value < Value("1", -1), qPrintable(Names(chosen)));
    }
}

// For values no bands can mark, the nearest markable values lie on either
// side, and no band combination lies between them.
void TestEncoder::nearestValuesBracketTheValue()
{
    std::vector<ExactValue> markable;
    for (const BandChoice& choice : EveryChoice())
        markable.push_back(valueOf(choice));
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> threeDigits(100, 999);
    std::uniform_int_distribution<int> powers(-8, 10);
    for (int i = 0; i < 2000; ++i) {
        const ExactValue value = ExactValue::ofInteger(threeDigits(random), powers(random));
        const Encoding encoding = encode(value);
        if (encoding.bands)
            continue; // 470 or 4700: trailing zero, two digits after all
        const QByteArray what = QByteArray::fromStdString(value.digits) + "e" + QByteArray::number(value.exponent);
        QVERIFY2(encoding.below || encoding.above, what);
        QVERIFY2(!encoding.below || *encoding.below < value, what);
        QVERIFY2(!encoding.above || value < *encoding.above, what);
        for (const ExactValue& other : markable) {
            QVERIFY2(!encoding.below || !(*encoding.below < other && other < value), what);
            QVERIFY2(!encoding.above || !(value < other && other < *encoding.above), what);
            QVERIFY2(encoding.below || value < other, what);
            QVERIFY2(encoding.above || other < value, what);
        }
    }
}

void TestEncoder::series_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<QString>("series"); // the ones it belongs to
    QTest::newRow("4k7") << "47" << 2 << "E6 E12 E24";
    QTest::newRow("1k") << "1" << 3 << "E6 E12 E24";
    QTest::newRow("1k2") << "12" << 2 << "E12 E24";
    QTest::newRow("91") << "91" << 0 << "E24";
    QTest::newRow("4k5") << "45" << 2 << "";
    QTest::newRow("0.22") << "22" << -2 << "E6 E12 E24";
    QTest::newRow("zero") << "" << 0 << "";
    QTest::newRow("4k75, three digits") << "475" << 1 << "";
}

void TestEncoder::series()
{
    QFETCH(QString, digits);
    QFETCH(int, exponent);
    QFETCH(QString, series);
    const ExactValue value = Value(digits.toLatin1().constData(), exponent);
    QStringList found;
    for (const auto& [name, which] : {std::pair{"E6", Series::E6}, {"E12", Series::E12}, {"E24", Series::E24}})
        if (inSeries(value, which))
            found << name;
    QCOMPARE(found.join(' '), series);
}

void TestEncoder::seriesAgainstPublishedLists()
{
    // IEC 60063, as published: the E6, E12 and E24 values of one decade.
    const QList<int> e6{10, 15, 22, 33, 47, 68};
    const QList<int> e12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
    const QList<int> e24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    for (int mantissa = 10; mantissa <= 99; ++mantissa)
        for (int exponent = -2; exponent <= 6; ++exponent) {
            const ExactValue value = ExactValue::ofInteger(mantissa, exponent);
            const QByteArray what = QByteArray::number(mantissa) + "e" + QByteArray::number(exponent);
            QVERIFY2(inSeries(value, Series::E6) == e6.contains(mantissa), what);
            QVERIFY2(inSeries(value, Series::E12) == e12.contains(mantissa), what);
            QVERIFY2(inSeries(value, Series::E24) == e24.contains(mantissa), what);
        }
}

void TestEncoder::nearestE24_data()
{
    QTest::addColumn<int>("mantissa");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<int>("nearest");
    QTest::addColumn<int>("nearestExponent");
    QTest::newRow("a member is itself") << 47 << 2 << 47 << 2;
    QTest::newRow("4k5 -> 4k7 by ratio (a tie by difference)") << 45 << 2 << 47 << 2;
    QTest::newRow("96 -> 100, the next decade") << 96 << 0 << 10 << 1;
    QTest::newRow("95 -> 91") << 95 << 0 << 91 << 0;
    QTest::newRow("99M -> 100M") << 99 << 6 << 10 << 7;
    QTest::newRow("14 -> 15") << 14 << -2 << 15 << -2;
    QTest::newRow("17 -> 18") << 17 << 0 << 18 << 0;
}

void TestEncoder::nearestE24()
{
    QFETCH(int, mantissa);
    QFETCH(int, exponent);
    QFETCH(int, nearest);
    QFETCH(int, nearestExponent);
    QVERIFY(colorcode::nearestE24(ExactValue::ofInteger(mantissa, exponent))
            == ExactValue::ofInteger(nearest, nearestExponent));
}

void TestEncoder::colourNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position"); // in the tolerance table; -1: none
    QTest::newRow("as listed") << "Marrón" << 1;
    QTest::newRow("no accent") << "marron" << 1;
    QTest::newRow("capitals") << "MARRÓN" << 1;
    QTest::newRow("capitals without accent") << "MARRON" << 1;
    QTest::newRow("two words") << "sin franja" << 4;
    QTest::newRow("hyphen") << "sin-franja" << 4;
    QTest::newRow("underscore and spaces") << "  Sin_Franja " << 4;
    QTest::newRow("not in this table") << "Verde" << -1;
    QTest::newRow("nonsense") << "marroon" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestEncoder::colourNames()
{
    QFETCH(QString, typed);
    QFETCH(int, position);
    QCOMPARE(positionOfName(kToleranceTable, typed.toStdString()).value_or(-1), position);
}

QTEST_APPLESS_MAIN(TestEncoder)
#include "test_encoder.moc"
