// The result sheets' entry points, answered by the stand-in sheet of RoadsFixture.h.
#include "RoadsFixture.h"

#include "vb/Dialogs.h"

#include <QDialog>
#include <QVBoxLayout>

namespace roads_test {
// Hands back a reference to a single function-local static pointer, so a test can point it at its
// double and reset it to null; while it is null, openings go unrecorded.
SheetDouble*& SheetDouble::current() {
    static SheetDouble* sheets = nullptr;
    return sheets;
}
}  // namespace roads_test

namespace results {

bool hasResultSheet(const QString& formType) {
    // Only a one-character code from '2' to '9' has a sheet: "3" qualifies, while "1", "10" and an
    // empty string do not.
    return formType.size() == 1 && formType[0] >= QLatin1Char('2') && formType[0] <= QLatin1Char('9');
}

bool showResultSheet(const QString& formType, const QString& requestNum, QWidget* parent) {
    // The opening is logged before the dialog blocks, so a test sees it even if its modal handler
    // never presses Save.
    if (auto* sheets = roads_test::SheetDouble::current()) sheets->openings.push_back({formType, requestNum, ResultFormType});
    QDialog sheet(parent);
    sheet.setObjectName(QStringLiteral("frmSheet") + formType);
    auto* save = new QPushButton(QStringLiteral("&Save"), &sheet);
    save->setObjectName(QStringLiteral("cmdSave"));
    (new QVBoxLayout(&sheet))->addWidget(save);
    bool saved = false;
    // The result is true only when cmdSave was clicked before showModal returned; closing the
    // dialog any other way leaves it false.
    QObject::connect(save, &QPushButton::clicked, &sheet, [&saved] { saved = true; });
    vb::showModal(&sheet);
    return saved;
}

}  // namespace results
