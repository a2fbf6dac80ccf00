// The decimal separator taken from real locales of the machine.
#include "colorcode/decimalseparator.h"
#include "colorcode/valuetext.h"

#include <QtTest>
#include <cstdlib>

using namespace colorcode;

class TestDecimalSeparator : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ofLocale_data();
    void ofLocale();
    void environmentPrecedence_data();
    void environmentPrecedence();
    void spanishMegaOhms();

private:
    QByteArray m_saved[3];
};

namespace {
constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
}

void TestDecimalSeparator::init()
{
    for (int i = 0; i < 3; ++i)
        m_saved[i] = qgetenv(kVariables[i]);
}

void TestDecimalSeparator::cleanup()
{
    for (int i = 0; i < 3; ++i)
        qputenv(kVariables[i], m_saved[i]);
}

void TestDecimalSeparator::ofLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("C") << "C" << ".";
    QTest::newRow("POSIX") << "POSIX" << ".";
    QTest::newRow("Spanish UTF-8") << "es_ES.UTF-8" << ",";
    QTest::newRow("English UTF-8") << "en_US.UTF-8" << ".";
    QTest::newRow("Spanish ISO-8859-15") << "es_ES@euro" << ",";
    QTest::newRow("Pashto: one character of two bytes") << "ps_AF.UTF-8" << QStringLiteral("\u066B");
    QTest::newRow("unknown locale falls back") << "xx_XX.UTF-8" << ".";
    QTest::newRow("broken name falls back") << "es_ES.UTF-8/../../etc" << ".";
    QTest::newRow("empty name is the default") << "" << ".";
}

void TestDecimalSeparator::ofLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    // The empty name means "from the environment" to newlocale; pin that to C.
    qputenv("LC_ALL", "C");
    const std::string found = decimalSeparatorOf(locale.toStdString());
    QCOMPARE(QString::fromUtf8(found.data(), qsizetype(found.size())), separator);
}

void TestDecimalSeparator::environmentPrecedence_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcNumeric");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("separator");
    QTest::newRow("LC_ALL wins") << QByteArray("es_ES.UTF-8") << QByteArray("C") << QByteArray("C") << ",";
    QTest::newRow("LC_ALL over a Spanish LANG") << QByteArray("C") << QByteArray() << QByteArray("es_ES.UTF-8") << ".";
    QTest::newRow("LC_NUMERIC next") << QByteArray() << QByteArray("es_ES.UTF-8") << QByteArray("C") << ",";
    QTest::newRow("LANG last") << QByteArray() << QByteArray() << QByteArray("es_ES.UTF-8") << ",";
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << ".";
    QTest::newRow("unknown LC_ALL is C, not LANG") << QByteArray("zz_ZZ") << QByteArray() << QByteArray("es_ES.UTF-8") << ".";
}

void TestDecimalSeparator::environmentPrecedence()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcNumeric);
    QFETCH(QByteArray, lang);
    QFETCH(QString, separator);
    const QByteArray values[] = {lcAll, lcNumeric, lang};
    for (int i = 0; i < 3; ++i) {
        if (values[i].isEmpty())
            qunsetenv(kVariables[i]);
        else
            qputenv(kVariables[i], values[i]);
    }
    QCOMPARE(QString::fromStdString(userDecimalSeparator()), separator);
}

void TestDecimalSeparator::spanishMegaOhms()
{
    qputenv("LC_ALL", "es_ES.UTF-8");
    QCOMPARE(valueTexts(4, 4, 4, 5, userDecimalSeparator()).megaOhms, std::string("0,44"));
}

QTEST_APPLESS_MAIN(TestDecimalSeparator)
#include "test_decimalseparator.moc"
