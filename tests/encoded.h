#pragma once
// A picture as a file or another program holds it: encoded in memory.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

// Empty where the format cannot be written.
inline QByteArray Encoded(const QImage& image, const char* format, QImageIOHandler::Transformations turn = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(turn);
    writer.write(image);
    return bytes;
}
