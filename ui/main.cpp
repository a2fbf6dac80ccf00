#include "ui/commandline.h"
#include "ui/form1.h"

#include <iostream>

int main(int argc, char* argv[])
{
    // The command line needs no display: it is answered before Qt starts.
    if (const auto status = RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
        return *status;

    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->SetTitle(QStringLiteral("Cromabanda 1.0"));
    vcl::Application->CreateForm(Form1);
    return vcl::Application->Run();
}
