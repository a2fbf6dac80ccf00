#include "vcl/clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace vcl {

QString TClipboard::AsText() const
{
    return QGuiApplication::clipboard()->text();
}

void TClipboard::SetAsText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool TClipboard::HasPicture() const
{
    return HoldsPicture(QGuiApplication::clipboard()->mimeData());
}

TPictureData TClipboard::Picture() const
{
    return PictureDataOf(QGuiApplication::clipboard()->mimeData());
}

void TClipboard::SetPicture(const QImage& picture)
{
    QGuiApplication::clipboard()->setImage(picture);
}

namespace {

// The picture formats among the data that Qt can decode, or the program
// itself (a phone's HEIF and AVIF), PNG first: a program may offer its
// picture in several, all of them the same pixels.
// Last, bytes of no stated kind: Chromium drags a page's image as its file,
// to be saved, and as nothing else; the decoder tells the kind by content.
QStringList EncodedPictureFormats(const QMimeData* data)
{
    static const QList<QByteArray> readable = QImageReader::supportedMimeTypes()
                                            + QList<QByteArray>{"image/heif", "image/heic", "image/avif"};
    const QString anyBytes = QStringLiteral("application/octet-stream");
    QStringList formats;
    for (const QString& format : data->formats())
        if (readable.contains(format.toLatin1()))
            formats.insert(format == QLatin1String("image/png") ? 0 : formats.size(), format);
    if (data->hasFormat(anyBytes))
        formats << anyBytes;
    return formats;
}

} // namespace

bool HoldsPicture(const QMimeData* data)
{
    return data && (data->hasImage() || !EncodedPictureFormats(data).isEmpty());
}

TPictureData PictureDataOf(const QMimeData* data)
{
    if (!data)
        return {};
    for (const QString& format : EncodedPictureFormats(data))
        if (QByteArray encoded = data->data(format); !encoded.isEmpty())
            return {std::move(encoded), {}};
    if (!data->hasImage())
        return {};
    return {{}, qvariant_cast<QImage>(data->imageData())};
}

// A file URL's escapes are the bytes of the name as the system holds it;
// QUrl::toLocalFile() reads them as UTF-8, and a name in Latin-1 from an old
// archive would then name no file.
QByteArray LocalFileNameOf(const QUrl& url)
{
    const bool onThisMachine = url.host().isEmpty() || url.host() == QLatin1String("localhost");
    if (!url.isLocalFile() || !onThisMachine)
        return {};
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

QByteArray FileNameOfArgument(const QByteArray& pathOrUrl)
{
    if (!pathOrUrl.startsWith("file://"))
        return pathOrUrl;
    const QByteArray name = LocalFileNameOf(QUrl::fromEncoded(pathOrUrl, QUrl::StrictMode));
    return name.isEmpty() ? pathOrUrl : name;
}

TFileNames LocalFilesOf(const QMimeData* data)
{
    TFileNames files;
    if (data)
        for (const QUrl& url : data->urls())
            if (const QByteArray name = LocalFileNameOf(url); !name.isEmpty())
                files << name;
    return files;
}

TFileNames TClipboard::Files() const
{
    return LocalFilesOf(QGuiApplication::clipboard()->mimeData());
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

} // namespace vcl
