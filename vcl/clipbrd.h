#pragma once
// The desktop's clipboard, as text.
#include <QString>

namespace vcl {

class TClipboard {
public:
    QString AsText() const;
    void SetAsText(const QString& text);
};

// The one clipboard of the program.
TClipboard* Clipboard();

} // namespace vcl
