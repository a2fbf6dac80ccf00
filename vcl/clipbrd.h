#pragma once
// The desktop's clipboard: text, a picture, or files copied in a file manager.
#include <QImage>
#include <QString>
#include <QStringList>

class QMimeData;

namespace vcl {

// The local files among dragged or copied data, in the order given.
QStringList LocalFilesOf(const QMimeData* data);

class TClipboard {
public:
    QString AsText() const;
    void SetAsText(const QString& text);

    bool HasPicture() const;
    QImage Picture() const; // null when there is none
    void SetPicture(const QImage& picture);

    QStringList Files() const; // local files, in the order copied
};

// The one clipboard of the program.
TClipboard* Clipboard();

} // namespace vcl
