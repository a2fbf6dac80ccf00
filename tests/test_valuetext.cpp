// The value texts: the general number rule at its boundaries, the window's
// examples, and every band combination against a reference built from strings.
#include "colorcode/bands.h"
#include "colorcode/valuetext.h"

#include <QtTest>
#include <string>

using namespace colorcode;

class TestValueText : public QObject {
    Q_OBJECT

private slots:
    void generalText_data();
    void generalText();
    void bandExamples_data();
    void bandExamples();
    void toleranceTexts();
    void everyCombinationMatchesReference();
};

void TestValueText::generalText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << "." << "0";
    QTest::newRow("smallest fixed 0.0001") << 0.0001 << "." << "0.0001";
    QTest::newRow("largest scientific 0.00001") << 0.00001 << "." << "1E-5";
    QTest::newRow("0.00047 fixed") << 0.00047 << "." << "0.00047";
    QTest::newRow("0.000047 scientific") << 0.000047 << "." << "4.7E-5";
    QTest::newRow("1E-8") << 1e-8 << "." << "1E-8";
    QTest::newRow("one") << 1.0 << "." << "1";
    QTest::newRow("tenth") << 0.1 << "." << "0.1";
    QTest::newRow("largest resistance") << 99000000.0 << "." << "99000000";
    QTest::newRow("largest fixed 999999999") << 999999999.0 << "." << "999999999";
    QTest::newRow("smallest scientific 1E9") << 1e9 << "." << "1E9";
    QTest::newRow("ten digits rounded") << 12345678901.0 << "." << "1.23456789E10";
    QTest::newRow("half rounds up, not to even") << 123456788.5 << "." << "123456789";
    QTest::newRow("below half rounds down") << 123456788.25 << "." << "123456788";
    QTest::newRow("carry through the digits") << 9.9999999995 << "." << "10";
    QTest::newRow("carry out of the first digit") << 999999999.5 << "." << "1E9";
    QTest::newRow("carry to 0.0001") << 0.000099999999996 << "." << "0.0001";
    QTest::newRow("no thousands separator") << 440000.0 << "," << "440000";
    QTest::newRow("comma") << 0.44 << "," << "0,44";
    QTest::newRow("comma in scientific") << 0.000047 << "," << "4,7E-5";
    QTest::newRow("two-byte separator") << 4.7 << QStringLiteral("\u066B") << QStringLiteral("4\u066B7");
    QTest::newRow("negative") << -0.047 << "." << "-0.047";
}

void TestValueText::generalText()
{
    QFETCH(double, value);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(colorcode::generalText(value, separator.toStdString())), expected);
}

void TestValueText::bandExamples_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("expected");

    // Positions in the lists: digits Amarillo 0, Blanco 2, Marrón 3, Negro 5,
    // Rojo 7, Violeta 9; multipliers Amarillo 0, Azul 1, Dorado 2, Marrón 3,
    // Negro 5, Plateado 6, Rojo 7.
    QTest::newRow("Amarillo Amarillo Amarillo") << 0 << 0 << 0 << "." << QStringList{"440000", "440", "0.44"};
    QTest::newRow("Amarillo Violeta Negro") << 0 << 9 << 5 << "." << QStringList{"47", "0.047", "4.7E-5"};
    QTest::newRow("Amarillo Violeta Dorado") << 0 << 9 << 2 << "." << QStringList{"4.7", "0.0047", "4.7E-6"};
    QTest::newRow("Marrón Negro Plateado") << 3 << 5 << 6 << "." << QStringList{"0.1", "0.0001", "1E-7"};
    QTest::newRow("Negro Marrón Plateado") << 5 << 3 << 6 << "." << QStringList{"0.01", "1E-5", "1E-8"};
    QTest::newRow("Marrón Negro Marrón") << 3 << 5 << 3 << "." << QStringList{"100", "0.1", "0.0001"};
    QTest::newRow("Blanco Blanco Azul") << 2 << 2 << 1 << "." << QStringList{"99000000", "99000", "99"};
    QTest::newRow("Negro Negro Azul") << 5 << 5 << 1 << "." << QStringList{"0", "0", "0"};
    QTest::newRow("Negro Rojo Rojo") << 5 << 7 << 7 << "." << QStringList{"200", "0.2", "0.0002"};
    QTest::newRow("comma: Amarillo Amarillo Amarillo") << 0 << 0 << 0 << "," << QStringList{"440000", "440", "0,44"};
    QTest::newRow("comma: Amarillo Violeta Negro") << 0 << 9 << 5 << "," << QStringList{"47", "0,047", "4,7E-5"};
}

void TestValueText::bandExamples()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, multiplier);
    QFETCH(QString, separator);
    QFETCH(QStringList, expected);
    const auto texts = valueTexts(static_cast<std::int8_t>(kDigitTable[std::size_t(first)].value),
                                  static_cast<std::int8_t>(kDigitTable[std::size_t(second)].value),
                                  static_cast<std::int8_t>(kMultiplierTable[std::size_t(multiplier)].value),
                                  5, separator.toStdString());
    QCOMPARE(QString::fromStdString(texts.ohms), expected[0]);
    QCOMPARE(QString::fromStdString(texts.kiloOhms), expected[1]);
    QCOMPARE(QString::fromStdString(texts.megaOhms), expected[2]);
}

void TestValueText::toleranceTexts()
{
    QStringList texts;
    for (const BandEntry& entry : kToleranceTable)
        texts << QString::fromStdString(valueTexts(4, 4, 4, entry.value, ".").tolerance);
    QCOMPARE(texts, (QStringList{"5", "1", "10", "2", "20"}));
}

namespace {

// n × 10^power written out with exact string arithmetic, the way one would by
// hand: move the decimal point, then decide on the scientific form by length.
std::string referenceText(int n, int power)
{
    if (n == 0)
        return "0";
    std::string digits = std::to_string(n);
    int pointAfter = static_cast<int>(digits.size()) + power; // digits before the point
    while (digits.size() > 1 && digits.back() == '0') // keep only significant digits
        digits.pop_back();

    const bool tooSmall = pointAfter < -3; // below 0.0001
    const bool tooLarge = pointAfter > 9;  // 1 000 000 000 and up
    if (tooSmall || tooLarge) {
        std::string text = digits.substr(0, 1);
        if (digits.size() > 1)
            text.append(".").append(digits, 1);
        return text + "E" + std::to_string(pointAfter - 1);
    }
    std::string whole;
    std::string fraction;
    if (pointAfter <= 0) {
        whole = "0";
        fraction = std::string(std::size_t(-pointAfter), '0') + digits;
    } else if (std::size_t(pointAfter) >= digits.size()) {
        whole = digits + std::string(std::size_t(pointAfter) - digits.size(), '0');
    } else {
        whole = digits.substr(0, std::size_t(pointAfter));
        fraction = digits.substr(std::size_t(pointAfter));
    }
    return fraction.empty() ? whole : whole + "." + fraction;
}

} // namespace

void TestValueText::everyCombinationMatchesReference()
{
    int checked = 0;
    for (const BandEntry& first : kDigitTable)
        for (const BandEntry& second : kDigitTable)
            for (const BandEntry& multiplier : kMultiplierTable) {
                const int n = 10 * first.value + second.value;
                const auto texts = valueTexts(static_cast<std::int8_t>(first.value),
                                              static_cast<std::int8_t>(second.value),
                                              static_cast<std::int8_t>(multiplier.value), 5, ".");
                const QByteArray where = QByteArray::number(n) + "E" + QByteArray::number(multiplier.value);
                QVERIFY2(texts.ohms == referenceText(n, multiplier.value), where);
                QVERIFY2(texts.kiloOhms == referenceText(n, multiplier.value - 3), where);
                QVERIFY2(texts.megaOhms == referenceText(n, multiplier.value - 6), where);
                ++checked;
            }
    QCOMPARE(checked, 900);
}

QTEST_APPLESS_MAIN(TestValueText)
#include "test_valuetext.moc"
