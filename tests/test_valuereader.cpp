// Reading values as people write them: the accepted spellings, read exactly,
// and the refused ones with the sentence that says why.
#include "colorcode/bands.h"
#include "colorcode/valueline.h"
#include "colorcode/valuereader.h"

#include <QElapsedTimer>
#include <QtTest>
#include <string>

using namespace colorcode;

namespace {
// "47e2" style: the exact value a reading should give.
QString Exact(const ExactValue& value)
{
    return value.isZero() ? QStringLiteral("0")
                          : QString::fromStdString(value.digits) + 'e' + QString::number(value.exponent);
}
} // namespace

class TestValueReader : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void unmarkable_data();
    void unmarkable();
    void valueLineRoundTrips_data();
    void valueLineRoundTrips();
    void aPointThatMayGroupThousands_data();
    void aPointThatMayGroupThousands();
    void toleranceOnItsOwn_data();
    void toleranceOnItsOwn();
    void hostileInputIsRefused();
};

void TestValueReader::accepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("exact");     // digits e exponent
    QTest::addColumn<int>("tolerance");     // hundredths of a percent, 0 when none written

    const QList<std::tuple<const char*, const char*, const char*, int>> rows = {
        {"4700", ".", "47e2", 0},
        {"4.7", ".", "47e-1", 0},
        {"0,47", ",", "47e-2", 0},
        {"4.7k", ",", "47e2", 0}, // "." always works, whatever the user's separator
        {"4,7 k", ",", "47e2", 0},
        {"4k7", ".", "47e2", 0},
        {"4K7", ".", "47e2", 0},
        {"2M2", ".", "22e5", 0},
        {"2,2M", ",", "22e5", 0},
        {"470R", ".", "47e1", 0},
        {"R47", ".", "47e-2", 0},
        {"0R47", ".", "47e-2", 0},
        {"470m", ".", "47e-2", 0},
        {"6L8", ".", "68e-4", 0},  // L for milli, as a shunt's parts list writes it
        {"47L", ".", "47e-3", 0},
        {"1T", ".", "1e12", 0},
        {"4,7 kΩ", ",", "47e2", 0},
        {"4,7kΩ", ",", "47e2", 0},
        {"68 ohm", ".", "68e0", 0},
        {"68ohms", ".", "68e0", 0},
        {"68 Ohmio", ".", "68e0", 0},
        {"68 OHMIOS", ".", "68e0", 0},
        {"68 \u2126", ".", "68e0", 0}, // the ohm sign, not the Greek letter
        // The prefix and the unit as one word, as a shop's listing writes them.
        {"4,7 kiloohmios", ",", "47e2", 0},
        {"4.7 kilohms", ".", "47e2", 0},
        {"1 Kiloohm", ".", "1e3", 0},
        {"2,2 megaohmios", ",", "22e5", 0},
        {"2.2 MEGOHMS", ".", "22e5", 0},   // not milli, for all its m
        {"1 gigaohmio", ".", "1e9", 0},
        {"470 miliohmios", ".", "47e-2", 0},
        {"100 milliohms 1%", ".", "1e-1", 100},
        {"1e3", ".", "1e3", 0},
        {"4.7E3", ".", "47e2", 0},
        {"47e-3", ".", "47e-3", 0},
        {"0", ".", "0", 0},
        {"0000.000", ".", "0", 0},
        {"  4k7\t\n", ".", "47e2", 0},
        {"4,7\u00A0kΩ", ",", "47e2", 0}, // a no-break space
        {"4k7 5%", ".", "47e2", 500},
        {"4k7 5 %", ".", "47e2", 500},
        {"4k7 ±5 %", ".", "47e2", 500},
        {"4k7 +/-5%", ".", "47e2", 500},
        {"4K7±10%", ".", "47e2", 1000},
        {"22 Ω ±20 %", ".", "22e0", 2000},
        {"1,5 MΩ ±1 %", ",", "15e5", 100},
        {"0\u066B47", "\u066B", "47e-2", 0}, // a two-byte decimal separator
        {"4k7 0,5 %", ",", "47e2", 50},
        {"4k7 0.25%", ",", "47e2", 25}, // "." and "," both, in a tolerance
        {"4k7 1.0 %", ".", "47e2", 100},
        {"4k7 ±0,01 %", ",", "47e2", 1},  // grey, as some charts give it
        {"10k 1% 100ppm/K", ".", "1e4", 100},
        // The tolerance as the letter printed after the value on larger parts and in parts lists.
        {"4K7J", ".", "47e2", 500},
        {"47KK", ".", "47e3", 1000},  // the first K the prefix, the second ±10 %
        {"100K", ".", "1e5", 0},      // a prefix, as ever
        {"2M2M", ".", "22e5", 2000},
        {"47LJ", ".", "47e-3", 500},
        {"4K7L", ".", "47e2", 1},     // after a prefix, L is ±0.01 %
        {"0R22J", ".", "22e-2", 500},
        {"4K75F", ".", "475e1", 100},
        {"10RB", ".", "1e1", 10},
        {"1K0W", ".", "1e3", 5},
        {"4k7 j", ".", "47e2", 500},
        {"4,7 kΩ G", ",", "47e2", 200},
        {"1K0F 50ppm", ".", "1e3", 100},
        // The power a parts list gives with the value, which no band marks.
        {"4K7 1/4W 5%", ".", "47e2", 500},
        {"4K7 5% 1/4W", ".", "47e2", 500},
        {"4K7J 1/2W", ".", "47e2", 500},
        {"10k 1% 100ppm 1/4W", ".", "1e4", 100},
        {"220 Ohm 0.25 W", ".", "22e1", 0},
        {"10K Ohm 1/4 Watt 5%", ".", "1e4", 500},
        {"4,7 kΩ 0,25 vatios", ",", "47e2", 0},
        {"4,7k 0,25W ±5 %", ",", "47e2", 500},
        {"4,75 KΩ ±1 % (Amarillo, Violeta, Verde, Marrón, Marrón)", ",", "475e1", 100},
        {"68 Ω ±5 % (Azul, Plateado, Negro, Dorado)", ".", "68e0", 500}, // the main window's digit 8
        {"0 Ω (Negro)", ".", "0", 0},
    };
    for (const auto& [text, separator, exact, tolerance] : rows)
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(separator) << QString(exact) << tolerance;
}

void TestValueReader::accepted()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, exact);
    QFETCH(int, tolerance);
    const auto reading = readValue(text.toStdString(), separator.toStdString());
    QVERIFY2(reading, reading.error.c_str());
    QCOMPARE(Exact(reading.value->value), exact);
    QCOMPARE(reading.value->tolerance.value_or(0), tolerance);
}

void TestValueReader::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray("") << "No hay ningún valor: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("spaces only") << QByteArray("  \t ") << "No hay ningún valor: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("a word") << QByteArray("resistor")
                            << "«resistor» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("a colour") << QByteArray("marrón")
                              << "«marrón» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    // Read with a decimal comma, these would be values: the sentence says which mark this system uses.
    const QString pointHere = " no es un valor de resistencia: en este sistema los decimales se escriben con punto, "
                              "como en 4.7k (o 4k7).";
    QTest::newRow("comma under a point locale") << QByteArray("4,7k") << "«4,7k»" + pointHere;
    QTest::newRow("comma and a tolerance") << QByteArray("2,2 MΩ ±0,5 %") << "«2,2 MΩ ±0,5 %»" + pointHere;
    QTest::newRow("comma in a value line") << QByteArray("4,7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)")
                                           << "«4,7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)»" + pointHere;
    QTest::newRow("a comma that is no decimal") << QByteArray("4,7,1")
                                                << "«4,7,1» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("two points") << QByteArray("4.7.1") << "«4.7.1» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("prefix alone") << QByteArray("k") << "«k» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("kilo without digits before") << QByteArray("k47") << "«k47» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("a space inside 4 k7") << QByteArray("4 k7") << "«4 k7» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("exponent without digits") << QByteArray("1e") << "«1e» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("negative") << QByteArray("-47") << "«-47» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("tolerance without %") << QByteArray("4k7 5") << "«4k7 5» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("no such tolerance") << QByteArray("4k7 3%")
        << "No hay franja de tolerancia del 3 %; las tolerancias son 0.01, 0.02, 0.05, 0.1, 0.25, 0.5, 1, 2, 5, 10 y 20 %.";
    QTest::newRow("a tolerance repeated as written") << QByteArray("4k7 0.30%")
        << "No hay franja de tolerancia del 0.30 %; las tolerancias son 0.01, 0.02, 0.05, 0.1, 0.25, 0.5, 1, 2, 5, 10 y 20 %.";
    const QString toleranceFirst = "El coeficiente de temperatura va después de la tolerancia: escriba, por ejemplo, "
                                   "10k 1% 100ppm.";
    QTest::newRow("a coefficient without a tolerance") << QByteArray("10k 100ppm") << toleranceFirst;
    QTest::newRow("a coefficient with a space") << QByteArray("10k 50 ppm/K") << toleranceFirst;
    QTest::newRow("a coefficient before the tolerance") << QByteArray("10k 100ppm 1%") << toleranceFirst;
    QTest::newRow("a tolerance letter no band marks") << QByteArray("4K7N")
        << "No hay franja de tolerancia del 30 %; las tolerancias son 0.01, 0.02, 0.05, 0.1, 0.25, 0.5, 1, 2, 5, 10 y 20 %.";
    QTest::newRow("a letter that is no tolerance") << QByteArray("4K7X")
        << "«4K7X» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("two tolerance letters") << QByteArray("4K7JJ")
        << "«4K7JJ» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("a chip's code") << QByteArray("01C")
        << "«01C» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("a tolerance letter after a bare number") << QByteArray("100 J")
        << "«100 J» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("a fraction without its W") << QByteArray("10k 1/4")
        << "«10k 1/4» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("a word that begins as a unit") << QByteArray("10k 1/4 Wattage")
        << "«10k 1/4 Wattage» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("a power twice") << QByteArray("10k 1/4W 1/4W")
        << "«10k 1/4W 1/4W» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("a tolerance letter and a percent") << QByteArray("4K7J 5%")
        << "«4K7J 5%» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.";
    QTest::newRow("six-band line that disagrees") << QByteArray("10 KΩ ±1 % 50 ppm/K (Marrón, Negro, Negro, Rojo, Marrón, Marrón)")
        << "«10 KΩ ±1 % 50 ppm/K (Marrón, Negro, Negro, Rojo, Marrón, Marrón)»: los colores entre paréntesis no corresponden al valor.";
    QTest::newRow("± and nothing") << QByteArray("4k7 ±") << "Falta la tolerancia tras «±»: escriba, por ejemplo, ±5 %.";
    QTest::newRow("colours that disagree") << QByteArray("4k7 (Rojo, Rojo, Rojo)")
                                           << "«4k7 (Rojo, Rojo, Rojo)»: los colores entre paréntesis no corresponden al valor.";
    QTest::newRow("tolerance colour that disagrees") << QByteArray("4k7 ±5 % (Amarillo, Violeta, Rojo, Rojo)")
                                                     << "«4k7 ±5 % (Amarillo, Violeta, Rojo, Rojo)»: los colores entre paréntesis no corresponden al valor.";
    QTest::newRow("unclosed parenthesis") << QByteArray("4k7 (Amarillo, Violeta, Rojo")
                                          << "«4k7 (Amarillo, Violeta, Rojo»: los colores entre paréntesis no corresponden al valor.";
    QTest::newRow("invalid UTF-8") << QByteArray("4k7\xC3") << "El texto tiene caracteres que no pueden formar parte de un valor.";
    QTest::newRow("overlong UTF-8") << QByteArray("4\xC0\xAE" "7") << "El texto tiene caracteres que no pueden formar parte de un valor.";
    QTest::newRow("a control character") << QByteArray("4k7\x1B[2J") << "El texto tiene caracteres que no pueden formar parte de un valor.";
    QTest::newRow("a NUL byte") << QByteArray("4k7\0x", 5) << "El texto tiene caracteres que no pueden formar parte de un valor.";
    QTest::newRow("megabytes of digits") << QByteArray(4 << 20, '7') << "El texto es demasiado largo para ser un valor de resistencia.";
}

void TestValueReader::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const auto reading = readValue(std::string_view(text.constData(), std::size_t(text.size())), ".");
    QVERIFY(!reading);
    QCOMPARE(QString::fromStdString(reading.error), message);
}

void TestValueReader::unmarkable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("message");
    QTest::newRow("third digit") << "4k75" << ","
        << "«4k75» necesita una tercera cifra significativa, que cuatro franjas no pueden marcar; "
           "los valores más cercanos que se pueden marcar son 4,7 KΩ y 4,8 KΩ; "
           "se marca con cinco franjas: Amarillo, Violeta, Verde, Marrón y la de su tolerancia.";
    QTest::newRow("third digit just under a unit change") << "999.5" << "."
        << "«999.5» necesita una tercera cifra significativa, que cuatro franjas no pueden marcar; "
           "los valores más cercanos que se pueden marcar son 990 Ω y 1 KΩ.";
    QTest::newRow("many digits, exactly") << "4.70000000000000000000001k" << "."
        << "«4.70000000000000000000001k» necesita una tercera cifra significativa, que cuatro franjas no pueden "
           "marcar; los valores más cercanos que se pueden marcar son 4.7 KΩ y 4.8 KΩ.";
    QTest::newRow("multiplier too small") << "0,015" << ","
        << "«0,015» necesitaría un multiplicador de 0,001, y el menor de la lista es el plateado, 0,01; "
           "los valores más cercanos que se pueden marcar son 0,01 Ω y 0,02 Ω; se marca con tres franjas: Marrón, Verde, Rosa.";
    QTest::newRow("above 99 MΩ") << "120M" << "."
        << "«120M» supera los 99 MΩ, el mayor valor que marcan las listas de esta ventana; "
           "el valor más cercano que se puede marcar es 99 MΩ; se marca con tres franjas: Marrón, Rojo, Violeta.";
    QTest::newRow("just above 99 MΩ") << "99.000001M" << "."
        << "«99.000001M» supera los 99 MΩ, el mayor valor que marcan las listas de esta ventana; "
           "el valor más cercano que se puede marcar es 99 MΩ.";
    QTest::newRow("a huge exponent") << "1e999999999999" << "."
        << "«1e999999999999» supera los 99 MΩ, el mayor valor que marcan las listas de esta ventana; "
           "el valor más cercano que se puede marcar es 99 MΩ.";
    QTest::newRow("below 0.01") << "5m" << ","
        << "«5m» es menor que 0,01 Ω, el menor valor distinto de cero que marcan las listas de esta ventana; "
           "los valores más cercanos que se pueden marcar son 0 Ω y 0,01 Ω; se marca con tres franjas: Negro, Verde, Rosa.";
    QTest::newRow("a tolerance the lists lack") << "4k7 0,5 %" << ","
        << "«4k7 0,5 %»: la tolerancia del ±0,5 % no está en la lista de tolerancias (1, 2, 5, 10 y 20 %); "
           "se marca con cinco franjas: Amarillo, Violeta, Negro, Marrón, Verde.";
    QTest::newRow("a temperature coefficient") << "10k 1% 100ppm/K" << "."
        << "«10k 1% 100ppm/K»: cuatro franjas no marcan el coeficiente de temperatura; "
           "se marca con seis franjas: Marrón, Negro, Negro, Rojo, Marrón, Marrón.";
    QTest::newRow("a tiny exponent") << "1e-999999999999" << "."
        << "«1e-999999999999» es menor que 0.01 Ω, el menor valor distinto de cero que marcan las listas de esta ventana; "
           "los valores más cercanos que se pueden marcar son 0 Ω y 0.01 Ω.";
}

void TestValueReader::unmarkable()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, message);
    const auto bands = bandsForText(text.toStdString(), separator.toStdString());
    QVERIFY(!bands);
    QCOMPARE(QString::fromStdString(bands.error), message);
}

// Where decimals take a comma, a point may group thousands, as Spanish writes
// them: "4.700" is 4700 as often as 4,7, and is refused naming both. A point
// that can only be a decimal point reads as one.
void TestValueReader::aPointThatMayGroupThousands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("read"); // the value, digits e exponent, or the sentence why not
    QTest::newRow("4.700") << "4.700" << "," << "«4.700» puede ser 4,7 o 4700: en este sistema los decimales se escriben "
                                                "con coma; escriba 4,7 o 4700.";
    QTest::newRow("1.000 Ω ±5 %") << "1.000 Ω ±5 %" << "," << "«1.000 Ω ±5 %» puede ser 1 o 1000: en este sistema los "
                                                              "decimales se escriben con coma; escriba 1 o 1000.";
    QTest::newRow("two decimals") << "4.75" << "," << "475e-2";
    QTest::newRow("a prefix after it") << "4.700k" << "," << "47e2";
    QTest::newRow("a leading zero") << "0.470" << "," << "47e-2";
    QTest::newRow("an exponent after it") << "4.700e3" << "," << "47e2";
    QTest::newRow("where decimals take a point") << "4.700" << "." << "47e-1";
}

void TestValueReader::aPointThatMayGroupThousands()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    const auto reading = readValue(text.toStdString(), separator.toStdString());
    QTEST(reading ? Exact(reading.value->value) : QString::fromStdString(reading.error), "read");
}

void TestValueReader::valueLineRoundTrips_data()
{
    QTest::addColumn<QString>("separator");
    QTest::newRow("point") << ".";
    QTest::newRow("comma") << ",";
    QTest::newRow("Arabic decimal separator") << QStringLiteral("\u066B");
}

// Every band choice, written as the value line and read back, gives the same
// value and tolerance, in the preferred colours for that value.
void TestValueReader::valueLineRoundTrips()
{
    QFETCH(QString, separator);
    const std::string sep = separator.toStdString();
    for (int first = 0; first < int(kDigitTable.size()); ++first)
        for (int second = 0; second < int(kDigitTable.size()); ++second)
            for (int multiplier = 0; multiplier < int(kMultiplierTable.size()); ++multiplier) {
                const BandChoice chosen{first, second, multiplier, (first + second + multiplier) % 5};
                const std::string line = valueLine(chosen, sep);
                const auto read = bandsForText(line, sep);
                QVERIFY2(read, (line + ": " + read.error).c_str());
                BandChoice preferred = *encode(valueOf(chosen)).bands;
                preferred.tolerance = chosen.tolerance;
                QVERIFY2(*read.value == preferred, line.c_str());
            }
}

void TestValueReader::toleranceOnItsOwn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hundredths"); // 0: refused
    QTest::newRow("bare") << "5" << 500;
    QTest::newRow("percent") << "10%" << 1000;
    QTest::newRow("spaced") << " ±2 % " << 200;
    QTest::newRow("plus-minus") << "+/-1%" << 100;
    QTest::newRow("no band") << "20" << 2000;
    QTest::newRow("decimals") << "0,25" << 25;
    QTest::newRow("a zero too many") << "0.500 %" << 50;
    QTest::newRow("finer than a hundredth") << "0.005%" << 0;
    QTest::newRow("no such band") << "3" << 0;
    QTest::newRow("a word") << "cinco" << 0;
    QTest::newRow("trailing text") << "5 % x" << 0;
}

void TestValueReader::toleranceOnItsOwn()
{
    QFETCH(QString, text);
    QFETCH(int, hundredths);
    const auto tolerance = readTolerance(text.toStdString(), ",");
    QCOMPARE(bool(tolerance), hundredths != 0);
    if (tolerance)
        QCOMPARE(*tolerance.value, hundredths);
    else
        QVERIFY(QString::fromStdString(tolerance.error).endsWith("las tolerancias son 0,01, 0,02, 0,05, 0,1, 0,25, 0,5, 1, 2, 5, 10 y 20 %."));
}

// Long, odd or hostile text is refused with a sentence, never a crash or a hang.
void TestValueReader::hostileInputIsRefused()
{
    const std::string longest(kLongestValueText, '9');
    const std::string many(kLongestValueText, '(');
    const std::string exponents = "1" + std::string(kLongestValueText - 1, 'e');
    for (const std::string& text : {longest, many, exponents, std::string(64 << 20, '4')}) {
        const auto reading = bandsForText(text, ".");
        QVERIFY(!reading);
        QVERIFY(!reading.error.empty());
    }
}

QTEST_APPLESS_MAIN(TestValueReader)
#include "test_valuereader.moc"
