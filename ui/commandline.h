#pragma once
// The program's own options, answered on the terminal without a window:
//   --version                          the version
//   --help, -h                         the usage, in Spanish
//   --valor COLOR COLOR COLOR [COLOR]  the value line of those bands
//   --colores VALOR [TOLERANCIA]       the colours of a value
// Errors are one line on `err` and exit status 2, with nothing on `out`.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The exit status when `args` (without the program's name) ask for one of the
// options above; nothing when the window should open instead, Qt's own
// options ("-platform", "-style", ...) included. Numbers use the decimal
// separator of the user's locale.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
