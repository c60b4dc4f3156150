/*
 * Builds the order-entry dialog of a departmental request (a patient panel, an order grid, and
 * Save, Cancel and Delete) and drives it from patient to save. The item list and Save stay
 * disabled until txtPname_Enter takes a patient. A new patient empties the grid and the known
 * findings, while the same patient keeps them. cmdSave_Click commits the grid's pending entry and
 * hands Request() to SaveRequest, closing the dialog only when the save went through.
 */
#include "OrderEntryWindow.h"

#include "assessment/DeptRequest.h"
#include "assessment/NursingLogBook.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace assessment {

OrderEntryWindow::OrderEntryWindow(QWidget* parent, const Setup& setup)
    : vb::Form(parent), panel_(this, QString(), [this] { txtPname_Enter(); }, setup.nameUpperCase), setup_(setup) {
    setWindowTitle(setup_.caption);
    ColorScheme::Follow(*this, nullptr, nullptr);
    fmeItemList = new QGroupBox(QStringLiteral("Item List"), this);
    fmeItemList->setObjectName(QStringLiteral("fmeItemList"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    grid_ = new OrderGrid(fmeItemList, QStringLiteral("mshflexEntry"), setup_.grid, lblMessage);
    grid_->grid()->setFixedWidth(vb::twips(setup_.gridTwips));
    (new QVBoxLayout(fmeItemList))->addWidget(grid_->grid());

    const char* names[] = {"cmdMedOption(0)", "cmdMedOption(1)", "cmdMedOption(2)"};
    const QString captions[] = {QStringLiteral("&Save"), QStringLiteral("&Cancel"), QStringLiteral("&Delete")};
    QPushButton** buttons[] = {&cmdSave, &cmdCancel, &cmdDelete};
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < 3; ++i) {
        *buttons[i] = new QPushButton(captions[i], this);
        (*buttons[i])->setObjectName(QString::fromLatin1(names[i]));
        (*buttons[i])->setAutoDefault(false);
        row->addWidget(*buttons[i]);
    }
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Delete runs guarded, so a failure becomes a message and the window stays open.
    connect(cmdDelete, &QPushButton::clicked, this, [this] { guarded([this] { grid_->deleteCurrentRow(); }); });

    auto* top = new QHBoxLayout;
    top->addWidget(panel_.typeFrame);
    top->addWidget(panel_.infoFrame, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(fmeItemList, 1);
    all->addWidget(lblMessage);
    all->addLayout(row);
}

void OrderEntryWindow::Form_Load() { clearItems(); }

void OrderEntryWindow::clearItems() {
    grid_->reset();
    known_.clear();
    hasPatient_ = false;
    // With no patient the items can be neither edited nor saved.
    fmeItemList->setEnabled(false);
    cmdSave->setEnabled(false);
}

bool OrderEntryWindow::storeQuantity(int row, int column, QLineEdit& box) {
    const std::optional<Decimal> quantity = TypedQuantity(box.text());
    // TypedQuantity has already named a text that is no number, so nothing is stored.
    if (!quantity) return false;
    // Zero and negative quantities are refused with their own message, and the cell keeps its old
    // value.
    if (quantity->units() <= 0) {
        vb::MsgBox(QStringLiteral("Quantity should be greater than zero!"));
        return false;
    }
    box.setText(box.text().trimmed());
    grid_->setCell(row, column, box.text());
    return true;
}

// Fills the values shared by the windows' lines; the other fields stay empty for the caller. Only
// the mark is trimmed; the other cells go as the grid holds them.
LogBookLine OrderEntryWindow::gridLine(int row, const LineColumns& columns) const {
    LogBookLine line;
    line.hospitalNumber = panel_.txtHospNum->text().trimmed();
    line.idNumber = panel_.txtIdNum->text().trimmed();
    line.patientType = patient_.outpatient ? QStringLiteral("O") : QStringLiteral("I");
    line.itemCode = grid_->cell(row, columns.code);
    line.amount = grid_->cell(row, columns.amount);
    line.quantity = grid_->cell(row, columns.quantity);
    line.encoder = session().CurrentUser->EmployeeCode();
    line.remarks = grid_->cell(row, columns.remarks);
    line.description = grid_->cell(row, columns.description);
    line.itemMark = grid_->cell(row, columns.mark).trimmed();
    return line;
}

void OrderEntryWindow::txtPname_Enter() {
    const PatientSearchResult found = panel_.find(setup_.department);
    // A search with no choice changes nothing, and a refused patient clears the window.
    if (found.outcome == PatientOutcome::NotChosen) return;
    if (found.outcome == PatientOutcome::Refused) {
        clearItems();
        panel_.txtPname->setFocus();
        return;
    }
    // Lines and known findings belong to one patient, compared by trimmed number, so taking the
    // same patient again keeps them.
    if (!hasPatient_ || patient_.idNum.trimmed() != found.patient.idNum.trimmed()) {
        grid_->reset();
        known_.clear();
    }
    patient_ = found.patient;
    hasPatient_ = true;
    fmeItemList->setEnabled(true);
    cmdSave->setEnabled(true);
    afterAccept();
    grid_->moveTo(grid_->grid()->Row(), grid_->grid()->Col());
}

void OrderEntryWindow::cmdSave_Click() {
    if (!hasPatient_) return;
    // A value typed into the box and not yet confirmed is committed first, or the save stops.
    bool typedTaken = true;
    guarded([&] { typedTaken = grid_->commitTyped(); });
    if (!typedTaken) return;
    // A failed save rolls back: the lines stay for another try.
    if (SaveRequest(Request(), setup_.saveError)) accept();
}

}  // namespace assessment
