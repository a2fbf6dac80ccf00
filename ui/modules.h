#pragma once
// The program's own modules, loaded when first needed: what they link costs
// every start time, and most starts never use them. They lie in
// lib/cromabanda beside the program's own folder (/usr/bin and
// /usr/lib/cromabanda; build/ui and build/lib/cromabanda).
#include <dlfcn.h>

#include <string>

// The module's handle, or null with the Spanish sentence why in `error`;
// `name` says there what it is ("lector de fotos").
void* OpenModule(const char* fileName, const std::string& name, std::string& error);

// A module's entry points, as the C function `entrySymbol` it exports hands
// them out, or null with the sentence why. `Module` begins with its version.
template <class Module>
const Module* ModuleEntryPoints(const char* fileName, const char* entrySymbol, int version, const std::string& name,
                                std::string& error)
{
    void* handle = OpenModule(fileName, name, error);
    if (!handle)
        return nullptr;
    using Entry = const Module* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, entrySymbol));
    const Module* module = entry ? entry() : nullptr;
    if (!module || module->version != version) {
        error = "El " + name + " instalado no corresponde a esta versión del programa.";
        return nullptr;
    }
    return module;
}
