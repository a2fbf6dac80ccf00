#pragma once
// The program's own modules, loaded when first needed: what they link costs
// every start time, and most starts never use them. They lie in
// lib/cromabanda beside the program's own folder (/usr/bin and
// /usr/lib/cromabanda; build/ui and build/lib/cromabanda).
#include <string>

// The module's handle, or null with the Spanish sentence why in `error`;
// `whatItIs` names it there ("el lector de fotos").
void* OpenModule(const char* fileName, const std::string& whatItIs, std::string& error);
