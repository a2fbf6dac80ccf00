// The real program on the command line, with no display: what it prints on
// standard output and standard error, and its exit status.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <filesystem>

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void errors_data();
    void errors();
    void json_data();
    void json();
    void photo();
    void photoStoredAsAPhoneDoes_data();
    void photoStoredAsAPhoneDoes();
    void photoSaysHowSureItIs_data();
    void photoSaysHowSureItIs();
    void photoRefused_data();
    void photoRefused();
    void photoFromAPipe();
    void brokenPhotoFromAPipe();
    void photoWhoseNameIsNotUtf8();
    void photoNamedByItsFileUrl();
    void aReaderThatCannotBeLoadedIsSaid_data();
    void aReaderThatCannotBeLoadedIsSaid();
    void helpNamesEveryOption();
    void qtOptionsStillOpenTheWindow();

private:
    struct Run {
        int status = -1;
        QString out;
        QString err;
    };
    static Run Start(const QStringList& arguments, const QString& locale = QStringLiteral("C.UTF-8"),
                     const QString& platform = QString(), const QString& input = QString());
    QString Saved(const QByteArray& contents, const QString& name); // a file in m_folder

    QTemporaryDir m_folder;
};

TestCommandLine::Run TestCommandLine::Start(const QStringList& arguments, const QString& locale, const QString& platform,
                                            const QString& input)
{
    QProcess program;
    if (!input.isEmpty())
        program.setStandardInputFile(input);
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
    QTest::newRow("value, three bands") << QStringList{"--valor", "marron", "NEGRO", "Rojo"} << "C.UTF-8"
                                        << "1 KΩ ±20 % (Marrón, Negro, Rojo)\n"
                                           "Leído desde el otro extremo: 200 Ω ±20 % (Rojo, Negro, Marrón)\n";
    QTest::newRow("value, accents and case") << QStringList{"--valor", "MARRÓN", "negro", "Plateado", "sin-franja"}
                                             << "C.UTF-8" << "0.1 Ω ±20 % (Marrón, Negro, Plateado, Sin franja)\n";
    QTest::newRow("value, Sin franja unquoted") << QStringList{"--valor", "blanco", "blanco", "azul", "sin", "franja"}
                                                << "C.UTF-8" << "99 MΩ ±20 % (Blanco, Blanco, Azul, Sin franja)\n";
    QTest::newRow("value, in one argument") << QStringList{"--valor", "amarillo violeta rojo dorado"} << "C.UTF-8"
                                            << "4.7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)\n";
    // cromabanda --valor $(cromabanda --colores 4k7 5%)
    QTest::newRow("value, as --colores writes it") << QStringList{"--valor", "Amarillo,", "Violeta,", "Rojo,", "Dorado"}
                                                   << "C.UTF-8" << "4.7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)\n";
    QTest::newRow("value, joined by hyphens") << QStringList{"--valor", "amarillo-violeta-rojo-dorado"} << "C.UTF-8"
                                              << "4.7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)\n";
    QTest::newRow("value, as a sentence lists them") << QStringList{"--valor", "amarillo, violeta, rojo y dorado"}
                                                     << "C.UTF-8" << "4.7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)\n";
    QTest::newRow("value, other names") << QStringList{"--valor", "café", "negro", "rojo", "oro"} << "C.UTF-8"
                                        << "1 KΩ ±5 % (Marrón, Negro, Rojo, Dorado)\n";
    QTest::newRow("value, a violet multiplier") << QStringList{"--valor", "amarillo", "violeta", "violeta", "dorado"}
                                                << "C.UTF-8" << "470 MΩ ±5 % (Amarillo, Violeta, Violeta, Dorado)\n";
    QTest::newRow("value, five bands both ways") << QStringList{"--valor", "marrón", "negro", "negro", "rojo", "marrón"}
        << "es_ES.UTF-8" << "10 KΩ ±1 % (Marrón, Negro, Negro, Rojo, Marrón)\n"
                            "Leído desde el otro extremo: 120 Ω ±1 % (Marrón, Rojo, Negro, Negro, Marrón)\n";
    QTest::newRow("value, six bands") << QStringList{"--valor", "brown", "black", "black", "red", "brown", "brown"}
        << "es_ES.UTF-8" << "10 KΩ ±1 % 100 ppm/K (Marrón, Negro, Negro, Rojo, Marrón, Marrón)\n";
    QTest::newRow("value, given from the gold end") << QStringList{"--valor", "gold", "red", "violet", "yellow"}
        << "es_ES.UTF-8" << "4,7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)\n";
    QTest::newRow("value, the zero-ohm link") << QStringList{"--valor", "negro"} << "C.UTF-8" << "0 Ω (Negro)\n";
    QTest::newRow("colours") << QStringList{"--colores", "4k7"} << "C.UTF-8" << "Amarillo, Violeta, Rojo\n";
    QTest::newRow("colours and tolerance") << QStringList{"--colores", "4k7", "5%"} << "C.UTF-8"
                                           << "Amarillo, Violeta, Rojo, Dorado\n";
    QTest::newRow("colours, tolerance in the value") << QStringList{"--colores", "4,7 kΩ ±10 %"} << "es_ES.UTF-8"
                                                     << "Amarillo, Violeta, Rojo, Plateado\n";
    QTest::newRow("colours, tolerance as its letter") << QStringList{"--colores", "4K7J"} << "C.UTF-8"
                                                      << "Amarillo, Violeta, Rojo, Dorado\n";
    QTest::newRow("colours, grey") << QStringList{"--colores", "68"} << "C.UTF-8" << "Azul, Gris, Negro\n";
    QTest::newRow("colours, pink") << QStringList{"--colores", "0.05"} << "C.UTF-8" << "Verde, Negro, Rosa\n";
    QTest::newRow("colours, three digits") << QStringList{"--colores", "4k75"} << "C.UTF-8"
                                           << "Amarillo, Violeta, Verde, Marrón\n";
    QTest::newRow("colours, violet multiplier") << QStringList{"--colores", "100M"} << "C.UTF-8"
                                                << "Marrón, Negro, Violeta\n";
    QTest::newRow("colours, 1 % is five bands") << QStringList{"--colores", "4k7", "1%"} << "C.UTF-8"
                                                << "Amarillo, Violeta, Negro, Marrón, Marrón\n";
    QTest::newRow("colours, four bands asked") << QStringList{"--colores", "4k7", "1%", "--franjas", "4"} << "C.UTF-8"
                                               << "Amarillo, Violeta, Rojo, Marrón\n";
    QTest::newRow("colours, six bands") << QStringList{"--colores", "10k", "1%", "100ppm/K"} << "C.UTF-8"
                                        << "Marrón, Negro, Negro, Rojo, Marrón, Marrón\n";
    QTest::newRow("colours, the unit as a word") << QStringList{"--colores", "47", "Ω"} << "C.UTF-8"
                                                 << "Amarillo, Violeta, Negro\n";
    QTest::newRow("colours, ohmios") << QStringList{"--colores", "47", "ohmios"} << "C.UTF-8"
                                     << "Amarillo, Violeta, Negro\n";
    QTest::newRow("colours, a decimal tolerance") << QStringList{"--colores", "4k75", "0,5 %"} << "es_ES.UTF-8"
                                                  << "Amarillo, Violeta, Verde, Marrón, Verde\n";
    QTest::newRow("colours of a zero") << QStringList{"--colores", "0"} << "C.UTF-8" << "Negro\n";
    QTest::newRow("colours of the value line") << QStringList{"--colores", "10 Ω ±20 % (Marrón, Negro, Negro, Sin franja)"}
                                               << "C.UTF-8" << "Marrón, Negro, Negro\n";
    QTest::newRow("chip code, three digits") << QStringList{"--smd", "472"} << "es_ES.UTF-8" << "4,7 KΩ (472, tres cifras)\n";
    QTest::newRow("chip code, EIA-96") << QStringList{"--smd", "68X"} << "es_ES.UTF-8" << "49,9 Ω (68X, EIA-96)\n";
    QTest::newRow("chip code read two ways") << QStringList{"--smd", "10R"} << "C.UTF-8"
                                             << "1.24 Ω (10R, EIA-96)\nSi la R es la coma: 10 Ω (10R, tres cifras)\n";
    QTest::newRow("chip codes of a value") << QStringList{"--codigo-smd", "4k75"} << "C.UTF-8"
                                           << "4751 (cuatro cifras)\n66B (EIA-96)\n";
    QTest::newRow("472 as a value stays 472 Ω") << QStringList{"--colores", "472"} << "C.UTF-8"
                                                << "Amarillo, Violeta, Rojo, Negro\n";
    QTest::newRow("series, a member") << QStringList{"--serie", "E96", "4k75"} << "es_ES.UTF-8"
                                      << "4,75 KΩ es de la serie E96; sus vecinos son 4,64 KΩ y 4,87 KΩ.\n";
    QTest::newRow("series, not a member") << QStringList{"--serie", "e24", "4k6"} << "es_ES.UTF-8"
        << "4,6 KΩ no es de la serie E24; los valores más cercanos son 4,3 KΩ y 4,7 KΩ, y el más cercano es 4,7 KΩ.\n";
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
    QTest::newRow("unknown colour") << QStringList{"--valor", "azulado", "negro", "negro"}
        << "cromabanda: «azulado» no es un color; los colores son Negro, Marrón, Rojo, Naranja, Amarillo, Verde, "
           "Azul, Violeta, Gris, Blanco, Dorado, Plateado, Rosa, Sin franja.\n";
    QTest::newRow("white is no tolerance") << QStringList{"--valor", "negro", "marron", "negro", "blanco"}
        << "cromabanda: «Blanco» no puede ser la cuarta franja, la tolerancia; allí van Marrón, Rojo, Naranja, "
           "Amarillo, Verde, Azul, Violeta, Gris, Dorado, Plateado y Sin franja.\n";
    QTest::newRow("gold is no digit, either way") << QStringList{"--valor", "dorado", "dorado", "negro"}
        << "cromabanda: «Dorado» no puede ser la primera franja, una cifra; allí van Negro, Marrón, Rojo, Naranja, "
           "Amarillo, Verde, Azul, Violeta, Gris y Blanco.\n";
    QTest::newRow("one band that is not black") << QStringList{"--valor", "rojo"}
        << "cromabanda: «Rojo» no puede ser la primera franja, un puente de 0 Ω; allí va Negro.\n";
    QTest::newRow("too few colours") << QStringList{"--valor", "marron", "negro"}
        << "cromabanda: --valor necesita 1, 3, 4, 5 o 6 colores y se dieron 2; por ejemplo: cromabanda --valor amarillo "
           "violeta rojo dorado\n";
    QTest::newRow("too many colours") << QStringList{"--valor", "rojo", "rojo", "rojo", "rojo", "rojo", "rojo", "rojo"}
        << "cromabanda: --valor necesita 1, 3, 4, 5 o 6 colores y se dieron 7; por ejemplo: cromabanda --valor amarillo "
           "violeta rojo dorado\n";
    QTest::newRow("third digit in four bands") << QStringList{"--colores", "4k75", "--franjas", "4"}
        << "cromabanda: «4k75» necesita una tercera cifra significativa, que cuatro franjas no pueden marcar; los "
           "valores más cercanos que se pueden marcar son 4.7 KΩ y 4.8 KΩ.\n";
    QTest::newRow("fourth digit") << QStringList{"--colores", "4k752"}
        << "cromabanda: «4k752» necesita una cuarta cifra significativa, que el código de colores no marca; los "
           "valores más cercanos que se pueden marcar son 4.75 KΩ y 4.76 KΩ.\n";
    QTest::newRow("out of range") << QStringList{"--colores", "2e12"}
        << "cromabanda: «2e12» supera los 999 GΩ, el mayor valor que marca el código de colores; el valor más cercano "
           "que se puede marcar es 999 GΩ.\n";
    QTest::newRow("no such tolerance") << QStringList{"--colores", "4k7", "3"}
        << "cromabanda: No hay franja de tolerancia del 3 %; las tolerancias son 0.01, 0.02, 0.05, 0.1, 0.25, 0.5, 1, "
           "2, 5, 10 y 20 %.\n";
    QTest::newRow("a tolerance on three bands") << QStringList{"--colores", "4k7", "5%", "--franjas", "3"}
        << "cromabanda: Tres franjas no llevan tolerancia (son ±20 %); ±5 % necesita cuatro franjas o más.\n";
    // A coefficient where the tolerance goes was read as a tolerance of 100 %.
    const QString toleranceFirst = "cromabanda: El coeficiente de temperatura va después de la tolerancia: escriba, "
                                   "por ejemplo, 10k 1% 100ppm.\n";
    QTest::newRow("a coefficient without a tolerance") << QStringList{"--colores", "4k7", "100ppm"} << toleranceFirst;
    QTest::newRow("its unit as a word of its own") << QStringList{"--colores", "4k7", "100", "ppm"} << toleranceFirst;
    QTest::newRow("a coefficient of 5 ppm/K") << QStringList{"--colores", "4k7", "5", "ppm/K"} << toleranceFirst;
    QTest::newRow("a coefficient before the tolerance") << QStringList{"--colores", "4k7", "100ppm", "1%"}
                                                        << toleranceFirst;
    QTest::newRow("no such coefficient") << QStringList{"--colores", "10k", "1%", "30ppm"}
        << "cromabanda: No hay franja de coeficiente de temperatura de 30 ppm/K; los coeficientes son 1, 5, 10, 15, "
           "20, 25, 50, 100 y 250 ppm/K.\n";
    QTest::newRow("no such band count") << QStringList{"--colores", "4k7", "--franjas", "7"}
        << "cromabanda: --franjas necesita un número de franjas: 1, 3, 4, 5 o 6\n";
    QTest::newRow("no value") << QStringList{"--colores"}
        << "cromabanda: --colores necesita un valor y, si se quiere, una tolerancia y un coeficiente; por ejemplo: "
           "cromabanda --colores 4k7 5%\n";
    QTest::newRow("a word") << QStringList{"--colores", "abc"}
        << "cromabanda: «abc» no es un valor de resistencia: escriba uno como 4k7, 470 o 2M2.\n";
    QTest::newRow("no such series") << QStringList{"--serie", "E97", "4k7"}
        << "cromabanda: «E97» no es una serie; las series son E3, E6, E12, E24, E48, E96 y E192\n";
    QTest::newRow("not a chip code") << QStringList{"--smd", "97A"}
        << "cromabanda: «97A» no es un código EIA-96: el número va de 01 a 96 y la letra es Z, Y, R, X, S, A, B, H, C, "
           "D, E o F.\n";
    QTest::newRow("no chip code for the value") << QStringList{"--codigo-smd", "4k752"}
        << "cromabanda: «4k752» necesita una cuarta cifra significativa, y los códigos SMD marcan tres como mucho; los "
           "valores más cercanos son 4.75 KΩ (4751) y 4.76 KΩ (4761).\n";
    QTest::newRow("version takes nothing") << QStringList{"--version", "x"} << "cromabanda: --version no lleva más argumentos\n";
    QTest::newRow("unknown option first") << QStringList{"--valr", "--version"}
        << "cromabanda: opción desconocida «--valr»; «cromabanda --help» muestra las que hay\n";
    QTest::newRow("unknown option alone") << QStringList{"--frob"}
        << "cromabanda: opción desconocida «--frob»; «cromabanda --help» muestra las que hay\n";
    QTest::newRow("two commands") << QStringList{"--smd", "472", "--foto", "a.jpg"}
        << "cromabanda: --smd y --foto son dos órdenes: se da una cada vez\n";
    QTest::newRow("photos of a glob") << QStringList{"--foto", "a.jpg", "b.jpg"}
        << "cromabanda: --foto lee una sola foto y se dieron 2; por ejemplo: cromabanda --foto resistor.jpg\n";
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

void TestCommandLine::json_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("objects"); // one a line, as compact JSON with sorted keys
    QTest::newRow("a reading both ways") << QStringList{"--valor", "marron", "negro", "negro", "rojo", "marron", "--json"}
        << QStringList{
               R"({"coeficiente":null,"colores":["Marrón","Negro","Negro","Rojo","Marrón"],"franjas":5,"invertida":false,)"
               R"("maximo":"10100","minimo":"9900","motivo":"valor de la serie E96, la que indica su tolerancia",)"
               R"("ohmios":"10000","serie":{"mas_cercano":"10000","nombre":"E96","pertenece":true},"tolerancia":1})",
               R"({"coeficiente":null,"colores":["Marrón","Rojo","Negro","Negro","Marrón"],"franjas":5,"invertida":true,)"
               R"("maximo":"121.2","minimo":"118.8","motivo":"fuera de la serie E96, la que indica su tolerancia",)"
               R"("ohmios":"120","serie":{"mas_cercano":"121","nombre":"E96","pertenece":false},"tolerancia":1})"};
    QTest::newRow("colours, six bands") << QStringList{"--json", "--colores", "4k75", "0.1%", "5ppm"}
        << QStringList{R"({"coeficiente":5,"colores":["Amarillo","Violeta","Verde","Marrón","Violeta","Violeta"],)"
                       R"("franjas":6,"maximo":"4754.75","minimo":"4745.25","ohmios":"4750","tolerancia":0.1})"};
    QTest::newRow("colours, no tolerance") << QStringList{"--colores", "0.05", "--json"}
        << QStringList{R"({"coeficiente":null,"colores":["Verde","Negro","Rosa"],"franjas":3,"maximo":null,)"
                       R"("minimo":null,"ohmios":"0.05","tolerancia":null})"};
    QTest::newRow("chip code") << QStringList{"--smd", "01C", "--json"}
        << QStringList{R"({"codigo":"01C","ohmios":"10000","tipo":"EIA-96"})"};
    QTest::newRow("chip code read two ways") << QStringList{"--smd", "10R", "--json"}
        << QStringList{R"({"codigo":"10R","ohmios":"1.24","tipo":"EIA-96"})", R"({"codigo":"10R","ohmios":"10","tipo":"tres cifras"})"};
    QTest::newRow("chip codes of a value") << QStringList{"--json", "--codigo-smd", "10k"}
        << QStringList{R"({"codigos":[{"codigo":"103","tipo":"tres cifras"},{"codigo":"1002","tipo":"cuatro cifras"},)"
                       R"({"codigo":"01C","tipo":"EIA-96"}],"ohmios":"10000"})"};
    QTest::newRow("series") << QStringList{"--serie", "E192", "9k19", "--json"}
        << QStringList{R"({"anterior":"9090","mas_cercano":"9200","ohmios":"9190","pertenece":false,"serie":"E192",)"
                       R"("siguiente":"9200"})"};
}

// --json is for scripts: each line parses as JSON, whatever the locale's
// separator, and says what the Spanish line says.
void TestCommandLine::json()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, objects);
    const Run run = Start(arguments, QStringLiteral("es_ES.UTF-8"));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), objects.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QJsonParseError error;
        const QJsonDocument read = QJsonDocument::fromJson(lines[i].toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + ": " + lines[i]));
        QCOMPARE(read, QJsonDocument::fromJson(objects[i].toUtf8()));
    }
}

// A photo is read by the reader module, loaded only now: a reading with its
// confidence (exit 0 when sure, 3 when not), or the sentence why none (3).
void TestCommandLine::photo()
{
    const Run run = Start({"--foto", QStringLiteral(CROMABANDA_PHOTOS "/d076.jpg")}, QStringLiteral("es_ES.UTF-8"));
    QVERIFY2(run.status == 0 || run.status == 3, qPrintable(run.err));
    if (run.out.isEmpty()) {
        QCOMPARE(run.status, 3);
        QVERIFY(run.err.startsWith("cromabanda: "));
    } else {
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() >= 2);
        QVERIFY2(lines[0].contains(" Ω ±") || lines[0].contains("Ω ±"), qPrintable(lines[0]));
        QCOMPARE(lines[0].endsWith("(sin confirmar)"), run.status == 3);
        QVERIFY(lines[1].startsWith("Confianza: "));
    }
    const Run json = Start({"--foto", QStringLiteral(CROMABANDA_PHOTOS "/d076.jpg"), "--json"});
    QJsonParseError error;
    const QJsonDocument read = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(read["segura"].toBool(), json.status == 0);
    for (const auto reading : read["lecturas"].toArray())
        for (const auto band : reading.toObject()["franjas_vistas"].toArray()) {
            const QJsonObject seen = band.toObject();
            QVERIFY(seen.contains("color") && seen.contains("segundo") && seen.contains("confianza"));
            QCOMPARE(seen["desde"].toArray().size(), 2);
        }
}

// As many phones store them, HEIF (HEIC) or AVIF, or with a colour profile
// Qt cannot read (taken as sRGB, and not said in English): read as the same
// photo saved as a plain JPEG is.
void TestCommandLine::photoStoredAsAPhoneDoes_data()
{
    QTest::addColumn<QString>("photo");
    QTest::newRow("HEIC") << QStringLiteral(CROMABANDA_PHOTOS "/d099.heic");
    QTest::newRow("AVIF") << QStringLiteral(CROMABANDA_PHOTOS "/d099.avif");
    QFile fixture(QStringLiteral(CROMABANDA_PHOTOS "/d099.jpg"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray profile = QByteArray("ICC_PROFILE\0\x01\x01", 14);
    for (int i = 0; i < 512; ++i)
        profile += char(i);
    const int length = int(profile.size()) + 2;
    const QByteArray segment = QByteArray("\xFF\xE2", 2) + char(length >> 8) + char(length & 0xFF) + profile;
    QTest::newRow("JPEG, a colour profile that is no profile")
        << Saved(fixture.readAll().insert(2, segment), "perfil-roto.jpg");
}

void TestCommandLine::photoStoredAsAPhoneDoes()
{
    QFETCH(QString, photo);
    const Run jpeg = Start({"--foto", QStringLiteral(CROMABANDA_PHOTOS "/d099.jpg")});
    const Run run = Start({"--foto", photo});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, jpeg.status);
    QCOMPARE(run.out.section('\n', 0, 0), jpeg.out.section('\n', 0, 0));
}

// The confidence ranks readings and is no chance of being right: a sure
// reading says how often readings that sure were right, as the photo view does.
void TestCommandLine::photoSaysHowSureItIs_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<int>("status");
    QTest::newRow("a sure reading") << "d091.jpg" << 0;
    QTest::newRow("an unsure reading") << "d055.jpg" << 3;
}

void TestCommandLine::photoSaysHowSureItIs()
{
    QFETCH(QString, photo);
    QFETCH(int, status);
    const Run run = Start({"--foto", QStringLiteral(CROMABANDA_PHOTOS "/") + photo}, QStringLiteral("es_ES.UTF-8"));
    QCOMPARE(run.status, status);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 2);
    QVERIFY2(lines[1].startsWith("Confianza: "), qPrintable(lines[1]));
    const QString said = " % (lectura segura: con tanta, 19 de cada 20 lecturas de prueba eran correctas)";
    QCOMPARE(lines[1].endsWith(said), status == 0);
    QCOMPARE(lines[0].endsWith("(sin confirmar)"), status == 3);
}

void TestCommandLine::photoRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("err");
    QTest::newRow("not an image") << QStringLiteral(CROMABANDA_PHOTOS "/labels.tsv")
                                  << "cromabanda: El archivo no es una imagen que se pueda abrir (JPEG, PNG, WebP, HEIF o AVIF).\n";
    QTest::newRow("no such file") << "/no/existe.jpg" << "cromabanda: No existe el archivo «/no/existe.jpg».\n";
    QTest::newRow("a web address") << "https://fotos.example/resistor.jpg"
                                   << "cromabanda: «https://fotos.example/resistor.jpg» es una dirección de la red, y el programa "
                                      "no descarga nada: guarde la foto en un archivo y ábrala.\n";
    // What Qt's handlers and libpng would say of these in English is not said.
    const QString damaged = QStringLiteral("La imagen está dañada o incompleta y no se puede leer.");
    QFile fixture(QStringLiteral(CROMABANDA_PHOTOS "/d076.jpg"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray jpeg = fixture.readAll();
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() / 2 + 2000; ++i)
        jpeg[i] = char((quint8(jpeg[i]) * 7 + 13) % 256);
    QTest::newRow("damaged within, a JPEG") << Saved(jpeg, "dañada.jpg") << "cromabanda: " + damaged + "\n";
    QImage picture(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor::fromHsv((x * 7 + y * 3) % 360, 200, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "PNG"));
    QTest::newRow("cut short, a PNG") << Saved(png.left(png.size() / 2), "cortada.png") << "cromabanda: " + damaged + "\n";
    QByteArray garbled = png; // a byte of its image data changed, as a damaged copy has it
    const qsizetype data = garbled.indexOf("IDAT") + 8;
    garbled[data] = char(~garbled[data]);
    QTest::newRow("damaged within, a PNG") << Saved(garbled, "dañada.png") << "cromabanda: " + damaged + "\n";
    QImage noted = picture;
    noted.setText(QStringLiteral("Title"), QStringLiteral("R1"));
    QByteArray withNote;
    QBuffer noteBuffer(&withNote);
    noteBuffer.open(QIODevice::WriteOnly);
    QVERIFY(noted.save(&noteBuffer, "PNG"));
    QByteArray noKind = withNote;
    const qsizetype note = noKind.indexOf("tEXt");
    QVERIFY(note > 0);
    noKind[note + 2] = '5'; // a chunk's type is four letters
    QTest::newRow("a chunk of no kind, a PNG") << Saved(noKind, "sin-tipo.png") << "cromabanda: " + damaged + "\n";
    const qsizetype end = png.indexOf("IEND") - 4;
    const QByteArray endFirst = png.left(33) + png.mid(end); // its signature, its header and its end
    QTest::newRow("its end before its picture, a PNG") << Saved(endFirst, "vacía.png") << "cromabanda: " + damaged + "\n";
    const QByteArray headerLater = png.left(8) + withNote.mid(note - 4, withNote.indexOf("IDAT") - note) + png.mid(8);
    QTest::newRow("a note before its header, a PNG") << Saved(headerLater, "desordenada.png") << "cromabanda: " + damaged + "\n";
    QByteArray palette;
    QBuffer paletteBuffer(&palette);
    paletteBuffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.convertToFormat(QImage::Format_Indexed8).save(&paletteBuffer, "PNG"));
    const qsizetype plte = palette.indexOf("PLTE") - 4;
    QVERIFY(plte > 0);
    const QByteArray withoutPalette = palette.left(plte) + palette.mid(plte + 12 + qFromBigEndian<quint32>(palette.constData() + plte));
    QTest::newRow("a palette's picture without it, a PNG") << Saved(withoutPalette, "sin-paleta.png")
                                                           << "cromabanda: " + damaged + "\n";
    const qsizetype paletteEnd = plte + 12 + qFromBigEndian<quint32>(palette.constData() + plte);
    const QByteArray twoPalettes = palette.left(paletteEnd) + palette.mid(plte, paletteEnd - plte) + palette.mid(paletteEnd);
    QTest::newRow("its palette twice, a PNG") << Saved(twoPalettes, "dos-paletas.png") << "cromabanda: " + damaged + "\n";
    QByteArray tiff; // libtiff writes the directory that says where the rows lie after them
    QBuffer tiffBuffer(&tiff);
    tiffBuffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&tiffBuffer, "TIFF"));
    QVERIFY(tiff.startsWith("II*")); // little-endian, as libtiff writes it here
    QTest::newRow("cut short, a TIFF") << Saved(tiff.left(tiff.size() * 9 / 10), "cortada.tif")
                                       << "cromabanda: " + damaged + "\n";
    const qsizetype directory = qFromLittleEndian<quint32>(tiff.constData() + 4);
    tiff[directory] = char(0xff); // its count of entries, now past the file's end
    tiff[directory + 1] = char(0xff);
    QTest::newRow("damaged within, a TIFF") << Saved(tiff, "dañada.tif") << "cromabanda: " + damaged + "\n";
    QTest::newRow("empty, as a copy that failed leaves it") << Saved(QByteArray(), "IMG_0001.JPG")
                                                           << "cromabanda: El archivo está vacío: no tiene ninguna foto.\n";
}

QString TestCommandLine::Saved(const QByteArray& contents, const QString& name)
{
    QFile file(m_folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return QString();
    return file.fileName();
}

void TestCommandLine::photoRefused()
{
    QFETCH(QString, file);
    const Run run = Start({"--foto", file});
    QCOMPARE(run.out, QString());
    QTEST(run.err, "err");
    QCOMPARE(run.status, 2);
}

// «-» is the standard input, and a pipe (`--foto <(…)`) is read as a file is.
void TestCommandLine::photoFromAPipe()
{
    const QString file = QStringLiteral(CROMABANDA_PHOTOS "/d076.jpg");
    const Run named = Start({"--foto", file});
    QVERIFY(!named.out.isEmpty());
    const Run input = Start({"--foto", "-"}, QStringLiteral("C.UTF-8"), QString(), file);
    QCOMPARE(input.out, named.out);
    QCOMPARE(input.status, named.status);
    QProcess shell;
    const QString piped = QStringLiteral("cat \"$1\" | LC_ALL=C.UTF-8 \"$0\" --foto /dev/stdin");
    shell.start("/bin/sh", {"-c", piped, QStringLiteral(CROMABANDA_PROGRAM), file});
    QVERIFY(shell.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), named.out);
    QCOMPARE(shell.exitCode(), named.status);
}

// A file name is bytes: one from an old archive, in Latin-1, is opened as it is.
// Read from a pipe, a photo is held in memory, where Qt says in English that
// libtiff looked beyond its end.
void TestCommandLine::brokenPhotoFromAPipe()
{
    QImage picture(16, 16, QImage::Format_RGB888);
    picture.fill(Qt::darkCyan);
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "TIFF"));
    qToLittleEndian<quint32>(0x7fff0000, tiff.data() + 4); // where its directory would lie
    const Run run = Start({"--foto", "-"}, QStringLiteral("C.UTF-8"), QString(), Saved(tiff, "lejos.tif"));
    QCOMPARE(run.err, QStringLiteral("cromabanda: La imagen está dañada o incompleta y no se puede leer.\n"));
    QCOMPARE(run.status, 2);
}

void TestCommandLine::photoWhoseNameIsNotUtf8()
{
    const QString file = QStringLiteral(CROMABANDA_PHOTOS "/d076.jpg");
    const Run named = Start({"--foto", file});
    QVERIFY(!named.out.isEmpty());
    QTemporaryDir folder;
    QProcess shell;
    const QString copied = QStringLiteral("name=\"$2/foto$(printf '\\351').jpg\"; cp \"$1\" \"$name\" && "
                                          "LC_ALL=C.UTF-8 \"$0\" --foto \"$name\"; status=$?; "
                                          "rm \"$name\"; exit $status"); // a name QTemporaryDir could not remove
    shell.start("/bin/sh", {"-c", copied, QStringLiteral(CROMABANDA_PROGRAM), file, folder.path()});
    QVERIFY(shell.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(shell.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), named.out);
    QCOMPARE(shell.exitCode(), named.status);
}

// A photo named as a browser's address bar shows it: a file URL, whose escapes
// are the bytes of the name (a space, a Latin-1 letter).
void TestCommandLine::photoNamedByItsFileUrl()
{
    const QString file = QStringLiteral(CROMABANDA_PHOTOS "/d076.jpg");
    const Run named = Start({"--foto", file});
    QVERIFY(!named.out.isEmpty());
    QTemporaryDir folder;
    const QByteArray name = QFile::encodeName(folder.path()) + "/foto de prueba\xe9.jpg";
    const std::filesystem::path copied(name.toStdString()); // by its bytes: QFile would read them as UTF-8
    QVERIFY(std::filesystem::copy_file(file.toStdString(), copied));
    const QByteArray escaped = name.toPercentEncoding("/");
    for (const QByteArray& url : {"file://" + escaped, "file://localhost" + escaped}) {
        const Run run = Start({"--foto", QString::fromLatin1(url)});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, named.out);
        QCOMPARE(run.status, named.status);
    }
    QVERIFY(std::filesystem::remove(copied)); // a name QTemporaryDir could not remove
}

// The photo reader is a library beside the program, loaded when a photo is
// first read: where it is missing, or there but cannot be loaded (a library
// it needs was removed), the program says which.
void TestCommandLine::aReaderThatCannotBeLoadedIsSaid_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QString>("library"); // the module that photo needs first
    QTest::addColumn<QByteArray>("module"); // what lies where it should; null for nothing
    QTest::addColumn<QString>("said");
    QFile other(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1")); // Qt's own needs it, so it is there
    const QByteArray anotherLibrary = other.open(QIODevice::ReadOnly) ? other.readAll() : QByteArray();
    const struct {
        const char* photo;
        const char* library;
        const char* name;
    } readers[] = {{"d076.jpg", "libcromabanda-vision.so", "lector de fotos"},
                   {"d099.heic", "libcromabanda-heif.so", "lector de fotos HEIF y AVIF"}};
    for (const auto& reader : readers) {
        const QString photo = QStringLiteral(CROMABANDA_PHOTOS "/") + reader.photo;
        const QString name = QString::fromUtf8(reader.name);
        QTest::addRow("%s missing", reader.library) << photo << reader.library << QByteArray()
                                                    << "cromabanda: No se encuentra el " + name + " (";
        QTest::addRow("%s not a library", reader.library) << photo << reader.library << QByteArray("no soy una biblioteca")
                                                          << "cromabanda: No se puede cargar el " + name + " (";
        if (!anotherLibrary.isEmpty())
            QTest::addRow("%s another library", reader.library)
                << photo << reader.library << anotherLibrary
                << "cromabanda: El " + name + " instalado no corresponde a esta versión del programa.";
    }
}

void TestCommandLine::aReaderThatCannotBeLoadedIsSaid()
{
    QFETCH(QString, photo);
    QFETCH(QString, library);
    QFETCH(QByteArray, module);
    QFETCH(QString, said);
    QTemporaryDir installed; // bin/cromabanda, and lib/cromabanda/ for the modules
    QVERIFY(QDir(installed.path()).mkpath("bin") && QDir(installed.path()).mkpath("lib/cromabanda"));
    const QString program = installed.filePath("bin/cromabanda");
    QVERIFY(QFile::copy(QStringLiteral(CROMABANDA_PROGRAM), program));
    if (!module.isNull()) {
        QFile written(installed.filePath("lib/cromabanda/" + library));
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write(module) == module.size());
    }
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    run.setProcessEnvironment(environment);
    run.start(program, {"--foto", photo});
    QVERIFY(run.waitForFinished(20000));
    const QString err = QString::fromUtf8(run.readAllStandardError());
    QVERIFY2(err.startsWith(said), qPrintable(err));
    QCOMPARE(run.readAllStandardOutput(), QByteArray());
    QCOMPARE(run.exitCode(), 2);
}

void TestCommandLine::helpNamesEveryOption()
{
    for (const char* option : {"--help", "-h"}) {
        const Run run = Start({option});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QVERIFY(run.out.startsWith("Uso: cromabanda"));
        for (const char* named : {"--valor COLOR…", "--colores VALOR [TOLERANCIA] [COEFICIENTE]", "--franjas N",
                                  "--serie SERIE VALOR", "--smd CÓDIGO", "--codigo-smd VALOR", "--ventana-completa",
                                  "--foto ARCHIVO",
                                  "--json", "--version", "--help", "Estado de salida",
                                  "Gris         8    ×100 M         ±0,05 %", "«0,01 %» también"})
            QVERIFY2(run.out.contains(named), named);
        // Read in a terminal of 80 columns, no line wraps.
        for (const QString& line : run.out.split('\n'))
            QVERIFY2(line.size() < 80, qPrintable(QString("%1 columns: %2").arg(line.size()).arg(line)));
        QVERIFY2(run.out.contains("o --foto: "), "--json is for photos too");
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
