#include "ui/modules.h"

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path ModuleFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return program.parent_path().parent_path() / "lib" / "cromabanda";
}

} // namespace

void* OpenModule(const char* fileName, const std::string& name, std::string& error)
{
    const std::filesystem::path folder = ModuleFolder();
    const std::filesystem::path path = folder.empty() ? folder : folder / fileName;
    // An absolute path of our own: the loader never searches for it.
    void* handle = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle)
        return handle;
    const char* const loaderSays = dlerror();
    std::error_code ignored;
    // There but not loaded: most often a library it needs was removed, which the loader names.
    if (!path.empty() && std::filesystem::exists(path, ignored))
        error = "No se puede cargar el " + name + " (" + path.string() + "): " + (loaderSays ? loaderSays : "?")
              + "; reinstale el programa.";
    else
        error = "No se encuentra el " + name + " (" + path.string() + "): instale el programa completo.";
    return nullptr;
}
