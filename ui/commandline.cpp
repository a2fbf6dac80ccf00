#include "ui/commandline.h"

#include "colorcode/bandnames.h"
#include "colorcode/bands.h"
#include "colorcode/decimalseparator.h"
#include "colorcode/valueline.h"
#include "colorcode/valuereader.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr int kUsageError = 2;

const char* const kUsage = R"(Uso: cromabanda [OPCIÓN]
Lee el código de colores de un resistor de cuatro franjas. Sin opciones abre la ventana.

  --valor COLOR COLOR COLOR [COLOR]
        escribe el valor de esas franjas en su unidad, la tolerancia y los colores:
        cromabanda --valor amarillo violeta rojo dorado
        4,7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)
        Sin cuarto color la tolerancia es «Sin franja» (20 %).
  --colores VALOR [TOLERANCIA]
        escribe los colores de las franjas de un valor (4k7, 4,7k, 470R, 2M2, 1e3...):
        cromabanda --colores 4k7 5%
        Amarillo, Violeta, Rojo, Dorado
  --version
        escribe la versión y termina
  --help, -h
        muestra esta ayuda y termina

Los colores se escriben como en las listas, en mayúsculas o minúsculas y con
o sin acentos (marron, MARRÓN); «Sin franja» también como sin-franja.
Los números usan el separador decimal del usuario (LC_ALL, LC_NUMERIC, LANG).

Estado de salida: 0 si todo fue bien; 2 si la orden no se entiende o el valor
no se puede marcar con cuatro franjas.
)";

bool IsOurs(const std::string& arg)
{
    return arg == "--version" || arg == "--help" || arg == "-h" || arg == "--valor" || arg == "--colores";
}

int Fail(std::ostream& err, const std::string& message)
{
    err << "cromabanda: " << message << '\n';
    return kUsageError;
}

// One colour for a band, or the message naming the colours it has.
template <std::size_t N>
colorcode::Outcome<int> ColourOf(const std::array<colorcode::BandEntry, N>& table, const std::string& name,
                                  const char* band)
{
    if (const auto position = colorcode::positionOfName(table, name))
        return {position, {}};
    return {std::nullopt, "«" + name + "» no es un color de " + band + "; sus colores son "
                              + colorcode::namesOf(table) + "."};
}

int PrintValue(std::vector<std::string> colours, std::ostream& out, std::ostream& err, std::string_view separator)
{
    // "Sin franja" unquoted arrives as two words.
    if (colours.size() == 5 && colorcode::foldedName(colours[3] + " " + colours[4]) == "sin franja") {
        colours[3] += " " + colours[4];
        colours.pop_back();
    }
    if (colours.size() != 3 && colours.size() != 4)
        return Fail(err, "--valor necesita 3 o 4 colores y se dieron " + std::to_string(colours.size())
                             + "; por ejemplo: cromabanda --valor amarillo violeta rojo dorado");
    using colorcode::kDigitTable;
    const std::array<colorcode::Outcome<int>, 4> bands{
        ColourOf(kDigitTable, colours[0], "la primera franja"),
        ColourOf(kDigitTable, colours[1], "la segunda franja"),
        ColourOf(colorcode::kMultiplierTable, colours[2], "la tercera franja (el multiplicador)"),
        colours.size() == 4 ? ColourOf(colorcode::kToleranceTable, colours[3], "la cuarta franja (la tolerancia)")
                            : colorcode::Outcome<int>{colorcode::tolerancePosition(20), {}},
    };
    for (const auto& band : bands)
        if (!band)
            return Fail(err, band.error);
    out << colorcode::valueLine({*bands[0].value, *bands[1].value, *bands[2].value, *bands[3].value}, separator)
        << '\n';
    return 0;
}

int PrintColours(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                 std::string_view separator)
{
    if (words.empty() || words.size() > 2)
        return Fail(err, "--colores necesita un valor y, si se quiere, una tolerancia; por ejemplo: "
                         "cromabanda --colores 4k7 5%");
    auto bands = colorcode::bandsForText(words[0], separator);
    if (!bands)
        return Fail(err, bands.error);
    if (words.size() == 2) {
        if (bands.value->tolerance)
            return Fail(err, "la tolerancia va una sola vez: en el valor o después de él");
        const auto tolerance = colorcode::readTolerance(words[1]);
        if (!tolerance)
            return Fail(err, tolerance.error);
        bands.value->tolerance = tolerance.value;
    }
    out << colorcode::colourNames(*bands.value) << '\n';
    return 0;
}

} // namespace

std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (std::none_of(args.begin(), args.end(), IsOurs))
        return std::nullopt;
    const std::string separator = colorcode::userDecimalSeparator();
    const std::string& option = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (option == "--valor")
        return PrintValue(rest, out, err, separator);
    if (option == "--colores")
        return PrintColours(rest, out, err, separator);
    if (!IsOurs(option))
        return Fail(err, "opción desconocida «" + option + "»; «cromabanda --help» muestra las que hay");
    if (!rest.empty())
        return Fail(err, option + " no lleva más argumentos");
    if (option == "--version")
        out << "Cromabanda " << CROMABANDA_VERSION << '\n';
    else
        out << kUsage;
    return 0;
}
