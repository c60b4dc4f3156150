#include "frmCSEntry.h"

#include "assessment/DeptRequest.h"
#include "assessment/KeyRules.h"
#include "assessment/NursingLogBook.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace assessment {
namespace {

enum Col { colCode = 1, colDescription, colFrequency, colQuantity, colAmount, colRemarks, colMark, colPriceOut, colPriceIn };
constexpr int kGridTwips = 9600;
const QString kLocation = QStringLiteral("21");  // the central supply's request location

OrderGrid::Description centralSupplyGrid() {
    OrderGrid::Description d;
    d.format = QStringLiteral("<# |<Code |<Item Description    |<Freq.  |<Quantity|<Amount |<Remarks    |");
    d.cols = 10;  // the ninth and tenth hold the out-patient and in-patient unit prices
    d.columns = {{}, {5, false, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....")},
                 {35, false, {}}, {8, false, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....")},
                 {3, true, QStringLiteral("Type Quantity to request then Press <Enter>....")}, {3, true, {}},
                 {30, false, QStringLiteral("Type Addition Remarks and then Press <Enter>....")}, {}, {}, {}};
    d.skipColumns = {0, 0, 5, 0, 0, 0};
    d.lastInputColumn = colRemarks;
    d.codeZeroZero = true;
    d.complete = [](const vb::FlexGrid& g, int row) {
        return !g.TextMatrix(row, colCode).isEmpty() && !g.TextMatrix(row, colQuantity).isEmpty() &&
               !g.TextMatrix(row, colAmount).isEmpty();
    };
    d.layout = [](vb::FlexGrid& g) {
        g.setColWidth(colQuantity, kGridTwips / 11);
        g.setColWidth(0, 1500 / 3 + 50);
        g.setColWidth(colCode, g.ColWidth(0) + 500);
        g.setColWidth(colDescription, g.ColWidth(colCode) * 4 + 1000);
        g.setColWidth(colFrequency, 0);
        g.setColWidth(colAmount, 0);
        g.setColWidth(colRemarks, g.ColWidth(colQuantity) * 2 + 500);
        for (int c : {int(colMark), int(colPriceOut), int(colPriceIn)}) g.setColWidth(c, 1);
    };
    return d;
}

QLineEdit* lockedBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

}  // namespace

frmCSEntry::frmCSEntry(QWidget* parent) : vb::Form(parent) {
    setWindowTitle(QStringLiteral("CSS Request Entry"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);

    auto* type = new QGroupBox(QStringLiteral("Patient Type"), this);
    optOPD = new QRadioButton(QStringLiteral("&OPD Patients"), type);
    optOPD->setObjectName(QStringLiteral("optType(1)"));
    optConfined = new QRadioButton(QStringLiteral("&Confined Patients"), type);
    optConfined->setObjectName(QStringLiteral("optType(2)"));
    auto* typeRow = new QHBoxLayout(type);
    typeRow->addWidget(optOPD);
    typeRow->addWidget(optConfined);

    auto* info = new QWidget(this);
    auto* form = new QFormLayout(info);
    txtPname = new QLineEdit(info);
    txtPname->setObjectName(QStringLiteral("txtPname"));
    txtPname->setMaxLength(30);
    txtHospNum = lockedBox(info, "txtHospNum");
    txtIdNum = lockedBox(info, "txtIdNum");
    txtRoomNo = lockedBox(info, "txtRoomNo");
    txtAgeSex = lockedBox(info, "txtAgeSex");
    txtDocID = lockedBox(info, "txtDocID");
    txtDocID->hide();
    form->addRow(QStringLiteral("Patient Name "), txtPname);
    form->addRow(QStringLiteral("Hosp. No. "), txtHospNum);
    form->addRow(QStringLiteral("Adm. No. "), txtIdNum);
    form->addRow(QStringLiteral("Room No. "), txtRoomNo);
    form->addRow(QStringLiteral("Age/ Sex"), txtAgeSex);
    KeyRules::install(txtPname, KeyRules::AsTyped, [this] { guarded([this] { txtPname_Enter(); }); });

    fmeItemList = new QGroupBox(QStringLiteral("Item List"), this);
    fmeItemList->setObjectName(QStringLiteral("fmeItemList"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    grid_ = new OrderGrid(fmeItemList, QStringLiteral("mshflexEntry"), centralSupplyGrid(), lblMessage);
    grid_->grid()->setFixedWidth(vb::twips(kGridTwips));
    (new QVBoxLayout(fmeItemList))->addWidget(grid_->grid());
    grid_->setRule(colCode, [this](int row, QLineEdit& box) { return commitCode(row, box); });
    grid_->setRule(colDescription, grid_->storeText(colDescription));
    grid_->setRule(colFrequency, [this](int row, QLineEdit& box) { return commitFrequency(row, box); });
    grid_->setRule(colQuantity, [this](int row, QLineEdit& box) { return commitQuantity(row, box); });
    grid_->setRule(colRemarks, grid_->storeText(colRemarks));

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdMedOption(0)"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdMedOption(1)"));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdMedOption(2)"));
    for (QPushButton* b : {cmdSave, cmdCancel, cmdDelete}) b->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { grid_->deleteCurrentRow(); });
    // A patient of the other type is a change of patient: the items typed for this one go.
    connect(optOPD, &QRadioButton::clicked, this, [this] { if (hasPatient_ && !patient_.outpatient) clearItems(); });
    connect(optConfined, &QRadioButton::clicked, this, [this] { if (hasPatient_ && patient_.outpatient) clearItems(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdCancel, cmdDelete}) buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(type);
    top->addWidget(info, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(fmeItemList, 1);
    all->addWidget(lblMessage);
    all->addLayout(buttons);
}

void frmCSEntry::Form_Load() {
    optConfined->setChecked(true);
    grid_->reset();
    fmeItemList->setEnabled(false);
    cmdSave->setEnabled(false);
    codeEntered_ = false;
    hasPatient_ = false;
}

void frmCSEntry::clearItems() {
    grid_->reset();
    hasPatient_ = false;
    fmeItemList->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmCSEntry::txtPname_Enter() {
    PatientSearchResult found;
    if (optOPD->isChecked()) found = SearchOutpatient(txtPname->text(), RequestDepartment::CentralSupply);
    else if (optConfined->isChecked()) found = SearchInpatient(txtPname->text(), RequestDepartment::CentralSupply);
    else {
        vb::MsgBox(QStringLiteral("Please select Patient Classification."), vb::vbInformation, QStringLiteral("Message"));
        return;
    }
    acceptPatient(found);
}

void frmCSEntry::acceptPatient(const PatientSearchResult& found) {
    if (found.outcome == PatientOutcome::NotChosen) return;
    if (found.filled) {
        txtHospNum->setText(found.patient.hospNum);
        txtIdNum->setText(found.patient.idNum);
        txtPname->setText(found.patient.name);
        txtRoomNo->setText(found.patient.roomNo);
        txtDocID->setText(found.patient.doctorId);
    }
    if (found.outcome == PatientOutcome::Refused) {
        // A refused patient keeps no items and cannot be saved to.
        clearItems();
        txtPname->setFocus();
        return;
    }
    if (!hasPatient_ || patient_.idNum.trimmed() != found.patient.idNum.trimmed()) grid_->reset();
    patient_ = found.patient;
    hasPatient_ = true;
    fmeItemList->setEnabled(true);
    cmdSave->setEnabled(true);
    grid_->moveTo(grid_->grid()->Row(), grid_->grid()->Col());
    grid_->box()->setFocus();
}

OrderGrid::Commit frmCSEntry::commitCode(int row, QLineEdit& box) {
    if (!codeEntered_) {
        codeEntered_ = true;
        grid_->setSkipColumns({0, 2, 3, 5, 0, 0});
    }
    SupplyList->setListTitle(QStringLiteral("List Of Supplies"));
    if (vb::Val(box.text()) <= 0) {
        box.setText(SupplyList->ShowList(box.text(), false, kLocation));
        if (box.text().isEmpty()) return OrderGrid::Commit::Stop;
    }
    Ostravin::clsDrugItem& drug = DrugInfo->Drug();
    if (!drug.SearchDrug(box.text(), kLocation)) {
        vb::MsgBox(QStringLiteral("Code Not Exists!"));
        return OrderGrid::Commit::Stop;
    }
    if (drug.Status()) {
        vb::MsgBox(QStringLiteral("Record is inactive...please reenter..."), vb::vbExclamation, QStringLiteral("Message"));
        return OrderGrid::Commit::Stop;
    }
    box.setText(drug.DrugCode());
    if (grid_->Check_Code(drug.DrugCode())) {
        vb::MsgBox(QStringLiteral("Can't Request the Same Medicine!"));
        box.clear();
        return OrderGrid::Commit::Stop;
    }
    if (LeaveItemOut(txtIdNum->text(), drug.DrugCode(), QStringLiteral("CS"))) {
        box.clear();
        grid_->setCell(row, colCode, QString());
        return OrderGrid::Commit::Stop;
    }
    grid_->setCell(row, colCode, drug.DrugCode());
    grid_->setCell(row, colDescription, drug.DrugName());
    grid_->setCell(row, colAmount, PlainNumber(drug.Invent().SellingPriceIn));
    grid_->setCell(row, colPriceOut, PlainNumber(drug.Invent().SellingPriceOut));
    grid_->setCell(row, colPriceIn, PlainNumber(drug.Invent().SellingPriceIn));
    grid_->setCell(row, colMark, QStringLiteral("0"));
    return OrderGrid::Commit::Go;
}

OrderGrid::Commit frmCSEntry::commitFrequency(int row, QLineEdit& box) {
    if (!CodeSearch->SearchListing(box.text(), Morvane::ListDosages)) {
        vb::MsgBox(QStringLiteral("Dosage Code Does not Exist !"));
        return OrderGrid::Commit::Stop;
    }
    grid_->setCell(row, colFrequency, CodeSearch->DosageRecord().ResultCode);
    grid_->setCell(row, colQuantity, CodeSearch->DosageRecord().Frequency);
    box.setText(CodeSearch->DosageRecord().ResultCode);
    return OrderGrid::Commit::Go;
}

OrderGrid::Commit frmCSEntry::commitQuantity(int row, QLineEdit& box) {
    const double quantity = vb::Val(box.text());
    if (quantity <= 0) {
        vb::MsgBox(QStringLiteral("Quantity should be greater than zero!"));
        return OrderGrid::Commit::Stop;
    }
    grid_->setCell(row, colQuantity, box.text());
    // The patient's own kind prices the line, whatever option is showing now.
    const double unit = vb::Val(grid_->cell(row, patient_.outpatient ? colPriceOut : colPriceIn));
    grid_->setCell(row, colAmount, LineAmount(quantity, unit));
    return OrderGrid::Commit::Go;
}

LogBookRequest frmCSEntry::Request() const {
    LogBookRequest request;
    for (int row = 1; row <= grid_->dataRows(); ++row) {
        if (!grid_->CompleteRow(row)) continue;
        request.addRow({txtHospNum->text().trimmed(), txtIdNum->text().trimmed(),
                        patient_.outpatient ? QStringLiteral("O") : QStringLiteral("I"), grid_->cell(row, colCode),
                        grid_->cell(row, colAmount), grid_->cell(row, colQuantity), grid_->cell(row, colFrequency),
                        QStringLiteral("CS"), QString() /* request time */, QStringLiteral("CS"), txtDocID->text(), QString(),
                        CurrentUser->EmployeeCode(), grid_->cell(row, colRemarks), grid_->cell(row, colDescription),
                        DeptRevenueID, QStringLiteral("N"), grid_->cell(row, colMark).trimmed(), QStringLiteral("0"),
                        QStringLiteral("0"), QStringLiteral("0"), 0});
    }
    return request;
}

void frmCSEntry::cmdSave_Click() {
    if (!hasPatient_) return;
    const LogBookRequest request = Request();
    // A failed save rolls back: the lines stay for another try.
    if (SaveRequest(request, QStringLiteral("Error While Saving Pharmacy Requests  "))) accept();
}

void RunCSEntry(QWidget* parent) {
    frmCSEntry w(parent);
    vb::showModal(&w);
}

}  // namespace assessment
