#include "ui/photoreader.h"

#include "ui/modules.h"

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
    loaded = ModuleEntryPoints<vision::ReaderModule>("libcromabanda-vision.so", vision::kReaderModuleSymbol,
                                                     vision::kReaderModuleVersion, "lector de fotos", error);
    return loaded;
}
