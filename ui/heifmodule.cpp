#include "ui/heifmodule.h"

#include <libheif/heif.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(const heif_image* image) const { heif_image_release(image); }
};
struct NclxFree {
    void operator()(heif_color_profile_nclx* profile) const { heif_nclx_color_profile_free(profile); }
};

heif::Decoded Failed(const heif_error& error)
{
    heif::Decoded failed;
    switch (error.code) {
    case heif_error_Unsupported_filetype:
    case heif_error_Unsupported_feature:
    case heif_error_Plugin_loading_error:
        failed.outcome = heif::Outcome::Unsupported;
        break;
    case heif_error_Memory_allocation_error:
        failed.outcome = error.subcode == heif_suberror_Security_limit_exceeded ? heif::Outcome::TooLong
                                                                                 : heif::Outcome::TooLarge;
        break;
    default:
        failed.outcome = heif::Outcome::Broken;
    }
    return failed;
}

void TakeColourProfile(const heif_image_handle& handle, heif::Decoded& into)
{
    if (const std::size_t size = heif_image_handle_get_raw_color_profile_size(&handle)) {
        into.iccProfile.resize(size);
        if (heif_image_handle_get_raw_color_profile(&handle, into.iccProfile.data()).code != heif_error_Ok)
            into.iccProfile.clear();
    }
    heif_color_profile_nclx* nclx = nullptr;
    if (heif_image_handle_get_nclx_color_profile(&handle, &nclx).code == heif_error_Ok && nclx) {
        const std::unique_ptr<heif_color_profile_nclx, NclxFree> owned(nclx);
        into.colourPrimaries = int(nclx->color_primaries);
    }
}

heif::Decoded WithOutcome(heif::Decoded decoded, heif::Outcome outcome)
{
    decoded.outcome = outcome;
    return decoded;
}

// The decoded pixels, row by row, where the caller gives them room, if they
// are as many as the image's size box said.
heif::Outcome CopyPixels(const heif_image& image, int expectedWidth, int expectedHeight, bool withAlpha,
                         const heif::Destination& into)
{
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(&image, heif_channel_interleaved, &stride);
    const int width = heif_image_get_primary_width(&image), height = heif_image_get_primary_height(&image);
    if (!plane || width != expectedWidth || height != expectedHeight)
        return heif::Outcome::Broken;
    std::size_t bytesPerLine = 0;
    unsigned char* room = into.roomFor(into.caller, width, height, withAlpha, bytesPerLine);
    if (!room)
        return heif::Outcome::TooLarge;
    const std::size_t rowBytes = std::size_t(width) * (withAlpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        std::copy_n(plane + std::size_t(y) * std::size_t(stride), rowBytes, room + std::size_t(y) * bytesPerLine);
    return heif::Outcome::Decoded;
}

heif::Decoded DecodePrimary(const heif_image_handle& primary, long long largestPixels, const heif::Destination& into)
{
    heif::Decoded decoded;
    const int width = heif_image_handle_get_width(&primary), height = heif_image_handle_get_height(&primary);
    if (width <= 0 || height <= 0)
        return WithOutcome(std::move(decoded), heif::Outcome::Broken);
    if (static_cast<long long>(width) * height > largestPixels)
        return WithOutcome(std::move(decoded), heif::Outcome::TooLarge);
    TakeColourProfile(primary, decoded);
    const bool withAlpha = heif_image_handle_has_alpha_channel(&primary);
    heif_image* pixels = nullptr;
    // The default options apply the file's rotation and mirroring (its EXIF
    // orientation, where it has one too, repeats them and is not applied again).
    const heif_error error = heif_decode_image(&primary, &pixels, heif_colorspace_RGB,
                                               withAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                               nullptr);
    const std::unique_ptr<const heif_image, ImageRelease> image(pixels);
    if (error.code != heif_error_Ok)
        return Failed(error);
    return WithOutcome(std::move(decoded), CopyPixels(*pixels, width, height, withAlpha, into));
}

heif::Decoded Decode(const unsigned char* data, std::size_t size, long long largestPixels,
                     const heif::Destination& into)
{
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        return Failed({heif_error_Memory_allocation_error, heif_suberror_Unspecified, ""});
    heif_context_set_maximum_image_size_limit(context.get(), heif::kLongestSide + 1); // refuses from that size on
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr);
    if (error.code != heif_error_Ok)
        return Failed(error);
    heif_image_handle* primary = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &primary);
    const std::unique_ptr<const heif_image_handle, HandleRelease> handle(primary);
    if (error.code != heif_error_Ok)
        return Failed(error);
    return DecodePrimary(*primary, largestPixels, into);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const heif::DecoderModule* cromabanda_heif_module()
{
    static const heif::DecoderModule module{heif::kDecoderModuleVersion, &Decode};
    return &module;
}
