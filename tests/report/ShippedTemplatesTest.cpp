#include "ReportFixtures.h"
#include "report/Template.h"

#include <QDir>
#include <gtest/gtest.h>

// Every template installed beside the program reads without a fault, so a broken one is found
// here and not by the staff at the printer.
TEST(ShippedTemplates, EveryTemplateOfTheReportFolderLoads) {
    const QDir folder(QStringLiteral(NESTOVIA_SOURCE_DIR "/Report"));
    for (const QString& name : folder.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        try {
            report::Template::load(folder.filePath(name));
        } catch (const report::Error& e) {
            ADD_FAILURE() << e.message();
        }
    }
}
