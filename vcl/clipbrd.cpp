#include "vcl/clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vcl {

QString TClipboard::AsText() const
{
    return QGuiApplication::clipboard()->text();
}

void TClipboard::SetAsText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

} // namespace vcl
