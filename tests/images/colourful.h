#pragma once
// The test pictures' hues, drawn alike by the tests and by make_images.cpp,
// so that an image saved from them can be compared with them.
#include <QColor>
#include <QImage>

inline QImage Colourful(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor::fromHsv((x * 7 + y * 3) % 360, 200, 200));
    return image;
}
