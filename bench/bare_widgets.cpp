// The floor for start-up: a bare Qt Widgets window of the same size with as
// many widgets as Cromabanda's window (34 plain widgets and 4 filled lists)
// and its two timers, and nothing else.
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(645, 453);
    window.move(78, 68);
    window.setWindowTitle(QStringLiteral("bare"));
    for (int i = 0; i < 34; ++i) {
        auto* plain = new QWidget(&window);
        plain->setGeometry(5 + (i % 10) * 60, 60 + (i / 10) * 80, 50, 60);
    }
    const QStringList items = {"Amarillo", "Azul", "Blanco", "Marrón", "Naranja",
                               "Negro", "Plateado", "Rojo", "Verde", "Violeta"};
    for (int i = 0; i < 4; ++i) {
        auto* list = new QComboBox(&window);
        list->addItems(items);
        list->setGeometry(5 + i * 110, 26, 101, 21);
    }
    QTimer first;
    QTimer second;
    first.start(4000);
    second.start(5000);
    window.show();
    return application.exec();
}
