#include "ui/photoreader.h"

#include <dlfcn.h>
#include <malloc.h>

#include <filesystem>
#include <system_error>

namespace {

// Where the module lies: lib/cromabanda next to the folder of the program
// (/usr/bin and /usr/lib/cromabanda; build/ui and build/lib/cromabanda).
std::filesystem::path ModulePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return program.parent_path().parent_path() / "lib" / "cromabanda" / "libcromabanda-vision.so";
}

constexpr int kLargestHeapBlock = 16 * 1024 * 1024;
constexpr int kFreeHeapKept = 32 * 1024 * 1024;

} // namespace

void KeepPhotoMemoryForReuse()
{
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kFreeHeapKept);
}

const vision::ReaderModule* PhotoReader(std::string& error)
{
    static const vision::ReaderModule* loaded = nullptr;
    if (loaded)
        return loaded;
    KeepPhotoMemoryForReuse();
    const std::filesystem::path path = ModulePath();
    // An absolute path of our own: the loader never searches for it.
    void* handle = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* const loaderSays = dlerror();
        std::error_code ignored;
        // There but not loaded: most often a library it needs (OpenCV) was removed, which the loader names.
        if (!path.empty() && std::filesystem::exists(path, ignored))
            error = "No se puede cargar el lector de fotos (" + path.string() + "): " + (loaderSays ? loaderSays : "?")
                  + "; reinstale el programa.";
        else
            error = "No se encuentra el lector de fotos (" + path.string() + "): instale el programa completo.";
        return nullptr;
    }
    const auto entry = reinterpret_cast<vision::ReaderModuleEntry>(dlsym(handle, vision::kReaderModuleSymbol));
    const vision::ReaderModule* module = entry ? entry() : nullptr;
    if (!module || module->version != vision::kReaderModuleVersion) {
        error = "El lector de fotos instalado no corresponde a esta versión del programa.";
        return nullptr;
    }
    loaded = module;
    return loaded;
}
