#pragma once
// Whether the main window's four lists can show a sequence of the whole code.
#include "colorcode/encoder.h"
#include "colorcode/wholecode.h"

#include <optional>
#include <vector>

namespace colorcode {

// The lists' positions for three or four bands, when every band has its entry
// there: the digits by digit (the lists call 8 "Plateado"), the multiplier by
// its power of ten, the tolerance by its whole percent; three bands take "Sin
// franja". Nothing for other band counts or a band the lists lack (a white
// multiplier, a ±0,5 % tolerance).
std::optional<BandChoice> windowBandsOf(const std::vector<Colour>& colours);

} // namespace colorcode
