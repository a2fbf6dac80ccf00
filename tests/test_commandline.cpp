// The real program on the command line, with no display: what it prints on
// standard output and standard error, and its exit status.
#include <QProcess>
#include <QtTest>

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void errors_data();
    void errors();
    void helpNamesEveryOption();
    void qtOptionsStillOpenTheWindow();

private:
    struct Run {
        int status = -1;
        QString out;
        QString err;
    };
    static Run Start(const QStringList& arguments, const QString& locale = QStringLiteral("C.UTF-8"),
                     const QString& platform = QString());
};

TestCommandLine::Run TestCommandLine::Start(const QStringList& arguments, const QString& locale, const QString& platform)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", locale);
    // No display at all: the options must not need one.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CROMABANDA_PROGRAM), arguments);
    if (!program.waitForFinished(20000))
        return {};
    if (program.exitStatus() != QProcess::NormalExit)
        return {};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("out");
    QTest::newRow("version") << QStringList{"--version"} << "C.UTF-8" << "Cromabanda 1.0.0.13\n";
    QTest::newRow("value, Spanish") << QStringList{"--valor", "Amarillo", "Violeta", "Rojo", "Dorado"} << "es_ES.UTF-8"
                                    << "4,7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)\n";
    QTest::newRow("value, no fourth colour") << QStringList{"--valor", "marron", "NEGRO", "Negro"} << "C.UTF-8"
                                             << "10 Ω ±20 % (Marrón, Negro, Negro, Sin franja)\n";
    QTest::newRow("value, accents and case") << QStringList{"--valor", "MARRÓN", "negro", "Plateado", "sin-franja"}
                                             << "C.UTF-8" << "0.1 Ω ±20 % (Marrón, Negro, Plateado, Sin franja)\n";
    QTest::newRow("value, Sin franja unquoted") << QStringList{"--valor", "blanco", "blanco", "azul", "sin", "franja"}
                                                << "C.UTF-8" << "99 MΩ ±20 % (Blanco, Blanco, Azul, Sin franja)\n";
    QTest::newRow("colours") << QStringList{"--colores", "4k7"} << "C.UTF-8" << "Amarillo, Violeta, Rojo\n";
    QTest::newRow("colours and tolerance") << QStringList{"--colores", "4k7", "5%"} << "C.UTF-8"
                                           << "Amarillo, Violeta, Rojo, Dorado\n";
    QTest::newRow("colours, tolerance in the value") << QStringList{"--colores", "4,7 kΩ ±10 %"} << "es_ES.UTF-8"
                                                     << "Amarillo, Violeta, Rojo, Plateado\n";
    QTest::newRow("colours, black first") << QStringList{"--colores", "0.05"} << "C.UTF-8" << "Negro, Verde, Plateado\n";
    QTest::newRow("colours of the value line") << QStringList{"--colores", "10 Ω ±20 % (Marrón, Negro, Negro, Sin franja)"}
                                               << "C.UTF-8" << "Marrón, Negro, Negro, Sin franja\n";
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, locale);
    QFETCH(QString, out);
    const Run run = Start(arguments, locale);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, 0);
}

void TestCommandLine::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    QTest::newRow("unknown colour") << QStringList{"--valor", "rosa", "negro", "negro"}
        << "cromabanda: «rosa» no es un color de la primera franja; sus colores son Amarillo, Azul, Blanco, Marrón, "
           "Naranja, Negro, Plateado, Rojo, Verde, Violeta.\n";
    QTest::newRow("colour the band lacks") << QStringList{"--valor", "marron", "negro", "violeta"}
        << "cromabanda: «violeta» no es un color de la tercera franja (el multiplicador); sus colores son Amarillo, "
           "Azul, Dorado, Marrón, Naranja, Negro, Plateado, Rojo, Verde.\n";
    QTest::newRow("gold is no digit") << QStringList{"--valor", "dorado", "negro", "negro"}
        << "cromabanda: «dorado» no es un color de la primera franja; sus colores son Amarillo, Azul, Blanco, Marrón, "
           "Naranja, Negro, Plateado, Rojo, Verde, Violeta.\n";
    QTest::newRow("tolerance colour") << QStringList{"--valor", "marron", "negro", "negro", "verde"}
        << "cromabanda: «verde» no es un color de la cuarta franja (la tolerancia); sus colores son Dorado, Marrón, "
           "Plateado, Rojo, Sin franja.\n";
    QTest::newRow("too few colours") << QStringList{"--valor", "marron", "negro"}
        << "cromabanda: --valor necesita 3 o 4 colores y se dieron 2; por ejemplo: cromabanda --valor amarillo "
           "violeta rojo dorado\n";
    QTest::newRow("too many colours") << QStringList{"--valor", "a", "b", "c", "d", "e", "f"}
        << "cromabanda: --valor necesita 3 o 4 colores y se dieron 6; por ejemplo: cromabanda --valor amarillo "
           "violeta rojo dorado\n";
    QTest::newRow("third digit") << QStringList{"--colores", "4k75"}
        << "cromabanda: «4k75» necesita una tercera cifra significativa, que cuatro franjas no pueden marcar; los "
           "valores más cercanos que se pueden marcar son 4.7 KΩ y 4.8 KΩ.\n";
    QTest::newRow("out of range") << QStringList{"--colores", "150M"}
        << "cromabanda: «150M» supera los 99 MΩ, el mayor valor que marcan cuatro franjas; el valor más cercano que "
           "se puede marcar es 99 MΩ.\n";
    QTest::newRow("no such tolerance") << QStringList{"--colores", "4k7", "3"}
        << "cromabanda: No hay franja de tolerancia del 3 %; las tolerancias son 1, 2, 5, 10 y 20 %.\n";
    QTest::newRow("no value") << QStringList{"--colores"}
        << "cromabanda: --colores necesita un valor y, si se quiere, una tolerancia; por ejemplo: cromabanda "
           "--colores 4k7 5%\n";
    QTest::newRow("a word") << QStringList{"--colores", "abc"}
        << "cromabanda: «abc» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.\n";
    QTest::newRow("version takes nothing") << QStringList{"--version", "x"} << "cromabanda: --version no lleva más argumentos\n";
    QTest::newRow("unknown option first") << QStringList{"--valr", "--version"}
        << "cromabanda: opción desconocida «--valr»; «cromabanda --help» muestra las que hay\n";
}

void TestCommandLine::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const Run run = Start(arguments);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, 2);
}

void TestCommandLine::helpNamesEveryOption()
{
    for (const char* option : {"--help", "-h"}) {
        const Run run = Start({option});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QVERIFY(run.out.startsWith("Uso: cromabanda"));
        for (const char* named : {"--valor COLOR COLOR COLOR [COLOR]", "--colores VALOR [TOLERANCIA]", "--version",
                                  "--help", "Estado de salida"})
            QVERIFY2(run.out.contains(named), named);
    }
}

// Without an option of ours the window opens, and Qt reads its own options:
// "-platform offscreen" makes it start with no display (and the test ends it).
void TestCommandLine::qtOptionsStillOpenTheWindow()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CROMABANDA_PROGRAM), {"-platform", "offscreen"});
    QVERIFY(program.waitForStarted());
    QVERIFY2(!program.waitForFinished(1500), program.readAllStandardError()); // still running: the window is up
    program.terminate();
    QVERIFY(program.waitForFinished(5000));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
