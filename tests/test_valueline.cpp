// The texts a value leaves the program in: the value line in its natural
// unit, the range the tolerance allows and the standard series.
#include "colorcode/bands.h"
#include "colorcode/bandnames.h"
#include "colorcode/valueline.h"
#include "colorcode/valuetext.h"

#include <QtTest>

using namespace colorcode;

namespace {
// Bands by their names, as the lists show them: "Amarillo Violeta Rojo Dorado".
BandChoice Bands(const QString& names)
{
    const QStringList words = names.split(' ');
    BandChoice bands{*positionOfName(kDigitTable, words[0].toStdString()),
                     *positionOfName(kDigitTable, words[1].toStdString()),
                     *positionOfName(kMultiplierTable, words[2].toStdString()), std::nullopt};
    if (words.size() > 3)
        bands.tolerance = positionOfName(kToleranceTable, words.mid(3).join(' ').toStdString());
    return bands;
}
} // namespace

class TestValueLine : public QObject {
    Q_OBJECT

private slots:
    void valueLine_data();
    void valueLine();
    void numberIsTheWindowsText();
    void hints_data();
    void hints();
};

void TestValueLine::valueLine_data()
{
    QTest::addColumn<QString>("bands");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("line");
    QTest::newRow("kilo-ohms") << "Amarillo Violeta Rojo Dorado" << ","
                               << "4,7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)";
    QTest::newRow("no fourth band") << "Marrón Negro Negro Sin franja" << ","
                                    << "10 Ω ±20 % (Marrón, Negro, Negro, Sin franja)";
    QTest::newRow("no tolerance given is no band") << "Marrón Negro Negro" << "."
                                                   << "10 Ω ±20 % (Marrón, Negro, Negro, Sin franja)";
    QTest::newRow("just under 1000 Ω") << "Blanco Blanco Marrón Marrón" << "." << "990 Ω ±1 % (Blanco, Blanco, Marrón, Marrón)";
    QTest::newRow("1000 Ω is 1 KΩ") << "Marrón Negro Rojo Rojo" << "." << "1 KΩ ±2 % (Marrón, Negro, Rojo, Rojo)";
    QTest::newRow("just under 1 MΩ") << "Blanco Blanco Amarillo Plateado" << "." << "990 KΩ ±10 % (Blanco, Blanco, Amarillo, Plateado)";
    QTest::newRow("1 MΩ") << "Marrón Negro Verde Dorado" << "." << "1 MΩ ±5 % (Marrón, Negro, Verde, Dorado)";
    QTest::newRow("the largest") << "Blanco Blanco Azul Dorado" << "," << "99 MΩ ±5 % (Blanco, Blanco, Azul, Dorado)";
    QTest::newRow("the smallest") << "Negro Marrón Plateado Dorado" << "," << "0,01 Ω ±5 % (Negro, Marrón, Plateado, Dorado)";
    QTest::newRow("zero") << "Negro Negro Azul Dorado" << "." << "0 Ω ±5 % (Negro, Negro, Azul, Dorado)";
    QTest::newRow("gold multiplier") << "Amarillo Violeta Dorado Dorado" << "." << "4.7 Ω ±5 % (Amarillo, Violeta, Dorado, Dorado)";
}

void TestValueLine::valueLine()
{
    QFETCH(QString, bands);
    QFETCH(QString, separator);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(colorcode::valueLine(Bands(bands), separator.toStdString())), line);
}

// The line's number is the text the window shows for that unit, for every
// combination, so the window, the clipboard and the command line agree.
void TestValueLine::numberIsTheWindowsText()
{
    for (int first = 0; first < 10; ++first)
        for (int second = 0; second < 10; ++second)
            for (int multiplier = 0; multiplier < 9; ++multiplier) {
                const BandChoice bands{first, second, multiplier, 0};
                const auto window = valueTexts(static_cast<std::int8_t>(kDigitTable[first].value),
                                               static_cast<std::int8_t>(kDigitTable[second].value),
                                               static_cast<std::int8_t>(kMultiplierTable[multiplier].value), 5, ",");
                const double ohms = ohmsOf(bands);
                const std::string expected = ohms < 1000 ? window.ohms + " Ω"
                    : ohms < 1000000                     ? window.kiloOhms + " KΩ"
                                                         : window.megaOhms + " MΩ";
                const std::string line = colorcode::valueLine(bands, ",");
                QVERIFY2(line.starts_with(expected + " ±5 % ("), line.c_str());
            }
}

void TestValueLine::hints_data()
{
    QTest::addColumn<QString>("bands");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("series");
    QTest::newRow("4k7 5 %") << "Amarillo Violeta Rojo Dorado" << "Entre 4465 Ω y 4935 Ω"
                             << "Valor normalizado de las series E6, E12 y E24";
    QTest::newRow("1k2 1 %") << "Marrón Rojo Rojo Marrón" << "Entre 1188 Ω y 1212 Ω"
                             << "Valor normalizado de las series E12 y E24";
    QTest::newRow("91 no band") << "Blanco Marrón Negro Sin franja" << "Entre 72,8 Ω y 109,2 Ω"
                                << "Valor normalizado de la serie E24";
    QTest::newRow("4k5 10 %") << "Amarillo Verde Rojo Plateado" << "Entre 4050 Ω y 4950 Ω"
                              << "Fuera de las series E6, E12 y E24; el valor más cercano de la E24 es 4,7 KΩ";
    QTest::newRow("99M") << "Blanco Blanco Azul Dorado" << "Entre 94050000 Ω y 103950000 Ω"
                         << "Fuera de las series E6, E12 y E24; el valor más cercano de la E24 es 100 MΩ";
    QTest::newRow("0.47 exact, no binary fractions") << "Amarillo Violeta Plateado Dorado" << "Entre 0,4465 Ω y 0,4935 Ω"
                                                     << "Valor normalizado de las series E6, E12 y E24";
    QTest::newRow("zero") << "Negro Negro Rojo Dorado" << "Entre 0 Ω y 0 Ω"
                          << "Un puente de 0 Ω: fuera de las series normalizadas";
}

void TestValueLine::hints()
{
    QFETCH(QString, bands);
    QFETCH(QString, range);
    QFETCH(QString, series);
    QCOMPARE(QString::fromStdString(toleranceRangeText(Bands(bands), ",")), range);
    QCOMPARE(QString::fromStdString(seriesText(Bands(bands), ",")), series);
}

QTEST_APPLESS_MAIN(TestValueLine)
#include "test_valueline.moc"
