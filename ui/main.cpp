#include "ui/form1.h"

int main(int argc, char* argv[])
{
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->SetTitle(QStringLiteral("Cromabanda 1.0"));
    vcl::Application->CreateForm(Form1);
    return vcl::Application->Run();
}
