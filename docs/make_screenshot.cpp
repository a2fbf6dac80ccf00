// Draws the README's screenshots from the real windows, offscreen: the main
// window showing a 4.7 kΩ resistor with 5 % tolerance, and with --todas the
// "Todas las franjas" window showing a five-band 4.75 kΩ ±1 % part, and with
// --foto the photo view reading a photo.
//   make_screenshot [--todas | --foto PHOTO] <file.png>            write the screenshot
//   make_screenshot --check [--todas | --foto PHOTO] <file.png>    fail if <file.png> is out of date
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

namespace {

QImage DrawWindow()
{
    Form1->Show();
    // Amarillo, Violeta, Rojo, Dorado, chosen as a user would.
    struct Choice {
        vcl::TComboBox* list;
        void (TForm1::*handler)(vcl::TObject*);
        int position;
    };
    const Choice choices[] = {
        {Form1->ComboBox1, &TForm1::ComboBox1Change, 0},
        {Form1->ComboBox2, &TForm1::ComboBox2Change, 9},
        {Form1->ComboBox3, &TForm1::ComboBox3Change, 7},
        {Form1->ComboBox4, &TForm1::ComboBox4Change, 0},
    };
    for (const Choice& choice : choices) {
        choice.list->SetItemIndex(choice.position);
        (Form1->*choice.handler)(choice.list);
    }
    QApplication::processEvents();
    return Form1->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage DrawWholeCodeWindow()
{
    vcl::Application->CreateForm(Form2);
    Form2->Show();
    using colorcode::Colour;
    Form2->ElegirColores({Colour::Amarillo, Colour::Violeta, Colour::Verde, Colour::Marron, Colour::Marron});
    Form2->edtSmd->SetText(QStringLiteral("4k75"));
    QChar enter = vcl::kEnterKey;
    Form2->edtSmdKeyPress(Form2->edtSmd, enter);
    QApplication::processEvents();
    return Form2->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage DrawPhotoView(const QString& photo)
{
    vcl::Application->CreateForm(Form1);
    AbrirFotoArchivo(photo);
    if (!Form3)
        return {};
    QApplication::processEvents();
    return Form3->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Share of pixels that differ noticeably; 1 when the sizes differ.
double Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            differing += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 48;
        }
    return double(differing) / (a.width() * a.height());
}

} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto take = [&](const std::string& option) {
        const auto found = std::find(args.begin(), args.end(), option);
        const bool present = found != args.end();
        if (present)
            args.erase(found);
        return present;
    };
    const bool check = take("--check");
    const bool wholeCode = take("--todas");
    QString photo;
    if (const auto found = std::find(args.begin(), args.end(), "--foto"); found != args.end() && found + 1 != args.end()) {
        photo = QString::fromStdString(*(found + 1));
        args.erase(found, found + 2);
    }
    if (args.size() != 1 || (wholeCode && !photo.isEmpty())) {
        std::fprintf(stderr, "uso: make_screenshot [--check] [--todas | --foto FOTO] <archivo.png>\n");
        return 2;
    }
    const QString file = QString::fromStdString(args.front());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    int qtArgc = 1;
    vcl::TApplication application(qtArgc, argv);
    vcl::Application->Initialize();
    vcl::Application->SetTitle(QStringLiteral("Cromabanda 1.0"));
    const QImage window = !photo.isEmpty() ? DrawPhotoView(photo)
                          : wholeCode      ? DrawWholeCodeWindow()
                                           : (vcl::Application->CreateForm(Form1), DrawWindow());
    if (window.isNull())
        return 1;

    if (!check)
        return window.save(file) ? 0 : 1;
    const double difference = Difference(window, QImage(file).convertToFormat(QImage::Format_RGB32));
    std::printf("%.2f %% of the pixels differ from %s\n", difference * 100, qPrintable(file));
    if (difference > 0.01) {
        std::printf("The screenshot is out of date: cmake --build <build> --target screenshot\n");
        return 1;
    }
    return 0;
}
