#include "vcl/graphics.h"

namespace vcl {

QColor ToQColor(TColor color)
{
    return QColor(colorcode::redOf(color), colorcode::greenOf(color), colorcode::blueOf(color));
}

TColor FromQColor(const QColor& color)
{
    return colorcode::rgb(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                          static_cast<std::uint8_t>(color.blue()));
}

QFont TFont::ToQFont() const
{
    QFont font(Name);
    font.setPixelSize(Height);
    font.setBold(Bold);
    return font;
}

void RegisterFontSubstitutes()
{
    static const bool registered = [] {
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        // A bitmap font with no metric twin; Liberation Sans is the nearest in shape.
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)registered;
}

} // namespace vcl
