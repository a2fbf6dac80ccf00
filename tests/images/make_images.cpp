// Draws the test images of this folder and saves them as HEIF, losslessly
// (see README.md). Not part of the build:
//   g++ -std=c++20 -fPIC -I../.. make_images.cpp $(pkg-config --cflags --libs Qt6Gui libheif) -o make_images
//   QT_QPA_PLATFORM=offscreen ./make_images
#include "tests/images/colourful.h"

#include <QColorSpace>
#include <QGuiApplication>
#include <QImage>

#include <libheif/heif.h>

#include <cstdio>
#include <cstring>

namespace {

bool Save(const QImage& picture, heif_orientation orientation, const char* name)
{
    const bool alpha = picture.hasAlphaChannel();
    const QImage pixels = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    heif_image* image = nullptr;
    heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB,
                      alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, pixels.width(), pixels.height(), 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(plane + y * stride, pixels.constScanLine(y), std::size_t(pixels.width()) * (alpha ? 4 : 3));
    if (picture.colorSpace().isValid() && picture.colorSpace() != QColorSpace(QColorSpace::SRgb)) {
        const QByteArray icc = picture.colorSpace().iccProfile();
        heif_image_set_raw_color_profile(image, "prof", icc.constData(), std::size_t(icc.size()));
    }
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossless(encoder, true);
    heif_encoder_set_parameter(encoder, "chroma", "444");
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->image_orientation = orientation;
    const heif_error encoded = heif_context_encode_image(context, image, encoder, options, nullptr);
    const heif_error written = heif_context_write_to_file(context, name);
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_image_release(image);
    heif_context_free(context);
    if (encoded.code != heif_error_Ok || written.code != heif_error_Ok) {
        std::fprintf(stderr, "%s: %s %s\n", name, encoded.message, written.message);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QImage shown = Colourful(64, 32);
    shown.setColorSpace(QColorSpace::SRgb);
    QImage halfTransparent = Colourful(64, 32).convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x)
            halfTransparent.setPixelColor(x, y, QColor(0, 0, 0, 0));
    const bool saved = Save(shown.convertedToColorSpace(QColorSpace::DisplayP3), heif_orientation_normal, "colourful-p3.heic")
                    && Save(halfTransparent, heif_orientation_normal, "half-transparent.heic")
                    // Stored as a phone holds a photo taken upright: to be turned a quarter clockwise.
                    && Save(Colourful(64, 32), heif_orientation_rotate_90_cw, "to-be-turned.heic");
    return saved ? 0 : 1;
}
