#include "ui/photoreader.h"

#include "ui/modules.h"

#include <dlfcn.h>
#include <malloc.h>

namespace {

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
    void* handle = OpenModule("libcromabanda-vision.so", "el lector de fotos", error);
    if (!handle)
        return nullptr;
    const auto entry = reinterpret_cast<vision::ReaderModuleEntry>(dlsym(handle, vision::kReaderModuleSymbol));
    const vision::ReaderModule* module = entry ? entry() : nullptr;
    if (!module || module->version != vision::kReaderModuleVersion) {
        error = "El lector de fotos instalado no corresponde a esta versión del programa.";
        return nullptr;
    }
    loaded = module;
    return loaded;
}
