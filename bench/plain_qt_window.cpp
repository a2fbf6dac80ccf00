// The second floor for start-up: Cromabanda's window built directly from
// plain Qt widgets, with no component layer: the same 38 widgets, texts,
// fonts, pictures and lists, and the two timers. What it costs over the bare
// window is the content itself; what Cromabanda costs over it is our layer.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

QLabel* Text(QWidget* parent, QPoint at, const QString& text, const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(true);
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->move(at);
    label->adjustSize();
    return label;
}

QLabel* Picture(QWidget* parent, QRect bounds, const QString& file, bool visible = true)
{
    auto* label = new QLabel(parent);
    label->setGeometry(bounds);
    if (visible)
        label->setPixmap(QPixmap(file));
    label->setVisible(visible);
    return label;
}

QWidget* Filled(QWidget* parent, QRect bounds, const QColor& color)
{
    auto* widget = new QWidget(parent);
    widget->setGeometry(bounds);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    return widget;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(645, 453);
    window.move(78, 68);
    window.setWindowTitle(QStringLiteral("Cromabanda 1.0 (gentileza de www.circuitos-libres.example)"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    window.setPalette(palette);

    const QString serif = QStringLiteral("Liberation Serif");
    const QString sans = QStringLiteral("Liberation Sans");
    Picture(&window, {64, 66, 318, 95}, ":/pictures/resistor.png");
    for (int x : {176, 195, 214})
        Filled(&window, {x, 74, 11, 66}, Qt::yellow);
    Filled(&window, {239, 74, 11, 66}, QColor(0xE7, 0xC9, 0x35));
    Text(&window, {4, 177}, "Valor del resistor:", serif, 16);
    Text(&window, {255, 177}, "Tolerancia: +/-", serif, 16);
    Text(&window, {150, 177}, "440000", serif, 16);
    Text(&window, {170, 208}, "440", serif, 16);
    Text(&window, {170, 238}, "0.44", serif, 16);
    Text(&window, {360, 177}, "5", serif, 16);
    for (QRect line : {QRect(200, 35, 2, 47), QRect(430, 37, 2, 44), QRect(242, 81, 187, 2), QRect(12, 37, 2, 44),
                       QRect(12, 81, 169, 2), QRect(283, 37, 2, 28), QRect(220, 63, 65, 2), QRect(220, 63, 2, 19)})
        Filled(&window, line, Qt::white);
    Text(&window, {205, 170}, "Ω", serif, 21);
    Text(&window, {379, 177}, "%", serif, 16);
    Text(&window, {205, 201}, "KΩ", serif, 21);
    Text(&window, {205, 231}, "MΩ", serif, 21);
    Text(&window, {4, 3}, "Seleccione los colores de cada franja", serif, 16);
    Picture(&window, {427, 52, 193, 65}, ":/pictures/logo.png");
    Text(&window, {483, 28}, "Faro Electrónico", sans, 13);
    Picture(&window, {5, 259, 471, 65}, ":/pictures/banner-b.png", false);
    QLabel* paragraph = Text(&window, {445, 132},
                             "Si repara televisores, monitores o fuentes, no se pierda Diagnóstico Faro 2 y las guías "
                             "de reparación paso a paso de Tomás Ferrán.",
                             sans, 12);
    paragraph->setWordWrap(true);
    paragraph->setFixedWidth(157);
    paragraph->adjustSize();
    Text(&window, {220, 328}, "mail: contacto@faro-electronico.example", sans, 12);
    Text(&window, {4, 328}, "Programa: Tomás Ferrán", sans, 12);
    Text(&window, {4, 350}, "Visite www.faro-electronico.example - Libros y software para electrónicos", sans, 12);
    Picture(&window, {5, 259, 469, 65}, ":/pictures/banner-a.png");
    Picture(&window, {5, 371, 468, 60}, ":/pictures/sponsor-1.png");
    Picture(&window, {5, 371, 468, 60}, ":/pictures/sponsor-2.png", false);

    const QStringList digits = {"Amarillo", "Azul", "Blanco", "Marrón", "Naranja",
                                "Negro", "Plateado", "Rojo", "Verde", "Violeta"};
    const QStringList lists[] = {digits, digits,
                                 {"Amarillo", "Azul", "Dorado", "Marrón", "Naranja", "Negro", "Plateado", "Rojo", "Verde"},
                                 {"Dorado", "Marrón", "Plateado", "Rojo", "Sin franja"}};
    QFont listFont(sans);
    listFont.setPixelSize(11);
    for (int i = 0; i < 4; ++i) {
        auto* list = new QComboBox(&window);
        list->setFont(listFont);
        list->addItems(lists[i]);
        list->setGeometry(QRect(5 + i * 110, 26, 101, 21));
    }
    QTimer first;
    QTimer second;
    first.start(4000);
    second.start(5000);
    window.show();
    return application.exec();
}
