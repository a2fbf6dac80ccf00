#pragma once
// The desktop's clipboard: text, a picture, or files copied in a file manager.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;
class QUrl;

namespace vcl {

// Files by their names as the system holds them: bytes, which need not be
// UTF-8 (QFile::decodeName() for showing them).
using TFileNames = QList<QByteArray>;

// The local files among dragged or copied data, in the order given.
TFileNames LocalFilesOf(const QMimeData* data);
// The name a local file URL gives ("file:///…", "file://localhost/…"), empty
// for any other URL.
QByteArray LocalFileNameOf(const QUrl& url);
// A file named on the command line: its path, or its file URL as a browser's
// address bar shows it. Anything else is taken as a path.
QByteArray FileNameOfArgument(const QByteArray& pathOrUrl);

// A picture copied or dragged: as another program encoded it (PNG, JPEG…),
// for the program to decode with limits of its own, or, where nothing came
// encoded (a picture copied within this program), the image itself. Qt
// decodes another program's picture only up to its own allocation limit,
// and says no more than that there is no image.
struct TPictureData {
    QByteArray Encoded;
    QImage Image; // only where Encoded is empty
};

// Whether dragged or copied data holds a picture, and the picture.
bool HoldsPicture(const QMimeData* data);
TPictureData PictureDataOf(const QMimeData* data);

class TClipboard {
public:
    QString AsText() const;
    void SetAsText(const QString& text);

    bool HasPicture() const;
    TPictureData Picture() const; // empty when there is none
    void SetPicture(const QImage& picture);

    TFileNames Files() const; // local files, in the order copied
};

// The one clipboard of the program.
TClipboard* Clipboard();

} // namespace vcl
