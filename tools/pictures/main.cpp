// picturegen OUTDIR: writes every picture and sound the programs carry into OUTDIR, in one
// folder per resource prefix. The output depends on nothing but this code: no fonts, no clock,
// fixed noise seeds.
#include "tools/pictures/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the image-format plugins (JPEG) load through it
    if (argc != 2) {
        std::fprintf(stderr, "usage: picturegen OUTDIR\n");
        return 2;
    }
    try {
        const QDir out(QString::fromLocal8Bit(argv[1]));
        for (const pictures::Entry& entry : pictures::Catalogue()) {
            const QString path = out.filePath(QString::fromStdString(entry.path));
            if (!QDir().mkpath(QFileInfo(path).path())) {
                std::fprintf(stderr, "picturegen: cannot create the folder of %s\n",
                             qPrintable(path));
                return 1;
            }
            entry.write(path);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picturegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
