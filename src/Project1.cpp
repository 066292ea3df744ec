// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "window/ExceptionDialog.h"
#include "window/Unit1.h"

int main(int argc, char* argv[])
{
    // Must come before the form and outlive it, since Qt allows no widget without an application
    // object.
    QApplication application(argc, argv);
    valtrin::InstallGermanTranslation();
    TForm1 Form1;
    Form1.show();
    Form1.OpenFromCommandLine(QApplication::arguments());
    return QApplication::exec();
}
