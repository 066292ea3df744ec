#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "window/Unit1.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Qt's own texts (dialog buttons, context menus) in German.
    QTranslator qtGerman;
    if (qtGerman.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
