#include "vcl/clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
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
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

QImage TClipboard::Picture() const
{
    return HasPicture() ? QGuiApplication::clipboard()->image() : QImage();
}

void TClipboard::SetPicture(const QImage& picture)
{
    QGuiApplication::clipboard()->setImage(picture);
}

QStringList LocalFilesOf(const QMimeData* data)
{
    QStringList files;
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

QStringList TClipboard::Files() const
{
    return LocalFilesOf(QGuiApplication::clipboard()->mimeData());
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

} // namespace vcl
