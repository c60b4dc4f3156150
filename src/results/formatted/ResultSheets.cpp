#include "ResultSheets.h"

#include "ResultReport.h"
#include "ResultSheet.h"
#include "SheetRegistry.h"
#include "frmBiophysical.h"
#include "frmCongenital.h"
#include "frmFetalAnomalies.h"
#include "frmGynecologic.h"
#include "frmHSSG.h"
#include "frmObstetrics.h"
#include "frmTVS.h"
#include "frmTwin.h"
#include "frmTwinFirstTri.h"
#include "vb/Dialogs.h"

#include <QMainWindow>
#include <QStatusBar>
#include <functional>

namespace results {

namespace {

struct SheetKind {
    SheetDescription (*describe)();
    std::function<std::unique_ptr<ResultSheet>(QWidget*)> make;
};

// Every sheet: its description and its window. A new sheet is one more line here.
const std::vector<SheetKind>& kinds() {
    static const std::vector<SheetKind> all{
        {&frmObstetrics::description, [](QWidget* p) { return std::make_unique<frmObstetrics>(p); }},
        {&frmFetalAnomalies::description, [](QWidget* p) { return std::make_unique<frmFetalAnomalies>(p); }},
        {&frmCongenital::description, [](QWidget* p) { return std::make_unique<frmCongenital>(p); }},
        {&frmBiophysical::description, [](QWidget* p) { return std::make_unique<frmBiophysical>(p); }},
        {&frmTVS::description, [](QWidget* p) { return std::make_unique<frmTVS>(p); }},
        {&frmGynecologic::description, [](QWidget* p) { return std::make_unique<frmGynecologic>(p); }},
        {&frmHSSG::description, [](QWidget* p) { return std::make_unique<frmHSSG>(p); }},
        {&frmTwin::description, [](QWidget* p) { return std::make_unique<frmTwin>(p); }},
        {&frmTwinFirstTri::description, [](QWidget* p) { return std::make_unique<frmTwinFirstTri>(p); }},
    };
    return all;
}

int kindOf(const QString& formType) {
    if (formType.isEmpty()) return -1;
    const auto& all = describedSheets();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].formType == formType) return int(i);
    return -1;
}

}  // namespace

const std::vector<SheetDescription>& describedSheets() {
    static const std::vector<SheetDescription> all = [] {
        std::vector<SheetDescription> out;
        for (const SheetKind& k : kinds()) out.push_back(k.describe());
        return out;
    }();
    return all;
}

const SheetDescription* sheetDescription(const QString& formType) {
    const int i = kindOf(formType);
    return i < 0 ? nullptr : &describedSheets()[size_t(i)];
}

QStringList formTypes() {
    QStringList out;
    for (const SheetDescription& d : describedSheets())
        if (!d.formType.isEmpty()) out << d.formType;
    return out;
}

std::unique_ptr<ResultSheet> makeSheet(const QString& formType, QWidget* parent) {
    const int i = kindOf(formType);
    return i < 0 ? nullptr : kinds()[size_t(i)].make(parent);
}

bool hasResultSheet(const QString& formType) { return kindOf(formType) >= 0; }

bool showResultSheet(const QString& formType, const QString& requestNum, QWidget* parent) {
    std::unique_ptr<ResultSheet> sheet = makeSheet(formType, parent);
    if (!sheet) return false;
    registerResultReport();
    // The property the result inquiry hands the number to.
    if (sheet->description().requestNumber == RequestNumberRoute::RequestNumProperty) sheet->setRequestNum(requestNum);
    else sheet->setResultRequestNum(requestNum);
    vb::showModal(sheet.get());
    // A sheet that closed after its save (Save/Print, Print/Verify, or a sheet that closes after
    // "&Save") leaves what it saved on the status bar of the window that opened it, for a while:
    // a note kept for good would still name that request long after other work.
    constexpr int kSavedNoteMs = 10000;
    if (sheet->savedResult() && !sheet->savedNote().isEmpty())
        if (auto* opener = qobject_cast<QMainWindow*>(parent ? parent->window() : nullptr))
            opener->statusBar()->showMessage(sheet->savedNote(), kSavedNoteMs);
    return sheet->savedResult();
}

}  // namespace results
