#include "ResultSheets.h"

#include "ResultReport.h"
#include "ResultSheet.h"
#include "SheetRegistry.h"
#include "frmFetalAnomalies.h"
#include "frmObstetrics.h"
#include "vb/Dialogs.h"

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
    sheet->setResultRequestNum(requestNum);
    vb::showModal(sheet.get());
    return sheet->savedResult();
}

}  // namespace results
