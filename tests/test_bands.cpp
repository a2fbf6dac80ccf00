// The band tables: what a position gives, and what lies outside each table.
#include "colorcode/bands.h"
#include "colorcode/valuetext.h"

#include <QtTest>
#include <cstring>

using namespace colorcode;

Q_DECLARE_METATYPE(std::optional<BandEntry>)

class TestBands : public QObject {
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void outsideTheTable_data();
    void outsideTheTable();
    void goldMultiplierReadsBackNegative();
    void listTextsFollowTableOrder();
};

namespace {
enum class Table { Digit, Multiplier, Tolerance };

std::optional<BandEntry> lookUp(Table table, int position)
{
    switch (table) {
    case Table::Digit: return entryAt(kDigitTable, position);
    case Table::Multiplier: return entryAt(kMultiplierTable, position);
    case Table::Tolerance: return entryAt(kToleranceTable, position);
    }
    return std::nullopt;
}
} // namespace

Q_DECLARE_METATYPE(Table)

void TestBands::entries_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("markerShown");
    QTest::addColumn<uint>("color");

    QTest::newRow("digit 0 yellow") << Table::Digit << 0 << "Amarillo" << 4 << true << 0x0000FFFFu;
    QTest::newRow("digit 3 maroon, accented") << Table::Digit << 3 << "Marrón" << 1 << true << 0x00000080u;
    QTest::newRow("digit 4 orange") << Table::Digit << 4 << "Naranja" << 3 << true << 0x000080FFu;
    QTest::newRow("digit 6 is 8, silver") << Table::Digit << 6 << "Plateado" << 8 << true << 0x00C0C0C0u;
    QTest::newRow("digit 9 violet") << Table::Digit << 9 << "Violeta" << 7 << true << 0x00800080u;
    QTest::newRow("multiplier 1 blue is navy") << Table::Multiplier << 1 << "Azul" << 6 << true << 0x00800000u;
    QTest::newRow("multiplier 2 gold") << Table::Multiplier << 2 << "Dorado" << -1 << true << 0x0035C9E7u;
    QTest::newRow("multiplier 6 silver") << Table::Multiplier << 6 << "Plateado" << -2 << true << 0x00C0C0C0u;
    QTest::newRow("multiplier 8 green is lime") << Table::Multiplier << 8 << "Verde" << 5 << true << 0x0000FF00u;
    QTest::newRow("tolerance 0 gold") << Table::Tolerance << 0 << "Dorado" << 5 << true << 0x0035C9E7u;
    QTest::newRow("tolerance 2 silver") << Table::Tolerance << 2 << "Plateado" << 10 << true << 0x00C0C0C0u;
    QTest::newRow("tolerance 3 red") << Table::Tolerance << 3 << "Rojo" << 2 << true << 0x000000FFu;
    QTest::newRow("tolerance 4 no band") << Table::Tolerance << 4 << "Sin franja" << 20 << false << 0u;
}

void TestBands::entries()
{
    QFETCH(Table, table);
    QFETCH(int, position);
    const auto entry = lookUp(table, position);
    QVERIFY(entry.has_value());
    QFETCH(QString, text);
    QCOMPARE(QString::fromUtf8(entry->text.data(), qsizetype(entry->text.size())), text);
    QTEST(entry->value, "value");
    QTEST(entry->marker.has_value(), "markerShown");
    if (entry->marker)
        QTEST(uint(*entry->marker), "color");
}

void TestBands::outsideTheTable_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<int>("position");
    QTest::newRow("digit -1 (nothing selected)") << Table::Digit << -1;
    QTest::newRow("digit 10") << Table::Digit << 10;
    QTest::newRow("multiplier 9 (no violet)") << Table::Multiplier << 9;
    QTest::newRow("multiplier -1") << Table::Multiplier << -1;
    QTest::newRow("tolerance 5") << Table::Tolerance << 5;
    QTest::newRow("tolerance far out") << Table::Tolerance << 30;
}

void TestBands::outsideTheTable()
{
    QFETCH(Table, table);
    QFETCH(int, position);
    QVERIFY(!lookUp(table, position).has_value());
}

void TestBands::goldMultiplierReadsBackNegative()
{
    // Stored the way the window keeps it: one signed byte, 0xFF for gold.
    const auto gold = entryAt(kMultiplierTable, 2);
    QVERIFY(gold);
    const auto stored = static_cast<std::int8_t>(gold->value);
    unsigned char raw = 0;
    std::memcpy(&raw, &stored, 1);
    QCOMPARE(raw, 0xFF);
    QCOMPARE(int{stored}, -1);
    QCOMPARE(resistanceOhms(4, 7, stored), 4.7);
    QCOMPARE(resistanceOhms(4, 7, static_cast<std::int8_t>(entryAt(kMultiplierTable, 6)->value)), 0.47);
}

void TestBands::listTextsFollowTableOrder()
{
    const auto texts = textsOf(kToleranceTable);
    QCOMPARE(texts.size(), std::size_t{5});
    QCOMPARE(texts.front(), std::string_view("Dorado"));
    QCOMPARE(texts.back(), std::string_view("Sin franja"));
    QCOMPARE(textsOf(kDigitTable).size(), std::size_t{10});
    QCOMPARE(textsOf(kMultiplierTable).size(), std::size_t{9});
}

QTEST_APPLESS_MAIN(TestBands)
#include "test_bands.moc"
