/*
 * The laboratory request window: the clerk picks out-patient or confined, finds the patient
 * through the patient panel, then picks exams in a modal exam-entry dialog whose accepted lines
 * fill the orders grid. Save turns each grid row with a code into one log-book row and closes the
 * window only when the save succeeds. The grid, `known_`, `patient_`, `hasPatient_` and
 * `cashBasisRefused_` are the shared state. A patient must be found before any orders exist, and
 * changing the patient type or the patient empties the grid again.
 */
#include "frmRequestLab.h"

#include "assessment/DeptRequest.h"
#include "assessment/NursingLogBook.h"
#include "assessment/frmRequestforLab.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "components/TALVOR_User.h"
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

// Grid column numbers, from 1 to 16, so with the narrow column 0 the grid has the 17 columns
// `clearOrders` sets; colList onward are hidden at width 0 and only carry data to the save.
enum Col { colDept = 1, colCode, colDescription, colQty, colAmount, colSection, colStat, colRemarks, colList, colString,
           colIndex, colSpecimen, colTransplant, colDialysis, col15, col16 };
// The grid's fixed width in twips, also the base of the column width unit in `clearOrders`.
constexpr int kGridTwips = 11595;

}  // namespace

// The panel is given `txtPname_Enter` as its callback, so finishing the patient's name runs the
// search and opens exam entry.
frmRequestLab::frmRequestLab(QWidget* parent)
    : vb::Form(parent), panel_(this, QStringLiteral("Patient's Info"), [this] { txtPname_Enter(); }) {
    setWindowTitle(QStringLiteral("Laboratory Requesting"));
    ColorScheme::Follow(*this, nullptr, nullptr);
    vb::sizeTwips(this, 11625, 6390);

    panel_.typeFrame->setObjectName(QStringLiteral("Frame2(1)"));
    panel_.infoFrame->setObjectName(QStringLiteral("Frame1(1)"));
    connect(panel_.optOPD, &QRadioButton::clicked, this, [this] { optType_Click(true); });
    connect(panel_.optConfined, &QRadioButton::clicked, this, [this] { optType_Click(false); });
    txtDoctorCode = new QLineEdit(panel_.infoFrame);
    txtDoctorCode->setObjectName(QStringLiteral("txtRequestingDoctor(1)"));
    txtDoctorName = new QLineEdit(panel_.infoFrame);
    txtDoctorName->setObjectName(QStringLiteral("txtRequestingDoctor(0)"));
    txtDoctorName->setEnabled(false);
    cmdReqDoc = new QPushButton(QStringLiteral("..."), panel_.infoFrame);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    auto* doctor = new QHBoxLayout;
    doctor->addWidget(txtDoctorCode);
    doctor->addWidget(cmdReqDoc);
    doctor->addWidget(new QLabel(QStringLiteral("-"), panel_.infoFrame));
    doctor->addWidget(txtDoctorName, 1);
    // The requesting doctor row joins the panel's own form, under the patient's fields.
    panel_.form->addRow(QStringLiteral("Req. Doc:"), doctor);
    connect(cmdReqDoc, &QPushButton::clicked, this, [this] { guarded([this] { cmdReqDoc_Click(); }); });

    mshflexOrders = new vb::FlexGrid(this);
    mshflexOrders->setObjectName(QStringLiteral("mshflexOrders"));
    mshflexOrders->setFixedWidth(vb::twips(kGridTwips));
    mshflexOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Neither button is auto-default, so neither becomes the default button that Return presses.
    for (QPushButton* b : {cmdSave, cmdExit}) b->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });

    auto* top = new QHBoxLayout;
    top->addWidget(panel_.typeFrame);
    top->addWidget(panel_.infoFrame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(mshflexOrders, 1);
    all->addLayout(buttons);
}

// Every load starts with no patient type, no patient and an empty grid.
void frmRequestLab::Form_Load() {
    panel_.clear();
    txtDoctorCode->clear();
    txtDoctorName->clear();
    panel_.chooseNoType();
    patientType_.clear();
    hasPatient_ = false;
    clearOrders();
}

// Empties the grid to its header and one blank row, and forgets what `known_` recorded for the
// earlier lines.
void frmRequestLab::clearOrders() {
    known_.clear();
    mshflexOrders->setRows(2);
    mshflexOrders->setCols(17);
    mshflexOrders->Clear();
    // A leading '<' marks a left-aligned column and is stripped from the header; the fifteen
    // pieces head columns 0 to 14, leaving col15 and col16 without a header.
    const QStringList pieces = (QStringLiteral(" |<DEPT|<CODE|<DESCRIPTION") + QString(38, QLatin1Char(' ')) +
                                QStringLiteral("|QTY|<AMOUNT|<SECTION|STAT|<REMARKS|LIST|STRING|INDEX|SPECIMEN|TRANSPLANT|DIALYSIS"))
                                   .split(QLatin1Char('|'));
    for (int c = 0; c < pieces.size(); ++c) {
        QString header = pieces[c];
        if (header.startsWith(QLatin1Char('<'))) {
            header.remove(0, 1);
            mshflexOrders->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        }
        mshflexOrders->setTextMatrix(0, c, header);
    }
    // (11595 + 6) / 13 = 892, so Dept, Code, Qty, Amount, Section and Stat get 1392 twips, Remarks
    // 3892 and Description 4001.
    const int unit = (kGridTwips + 6) / 13;
    mshflexOrders->setColWidth(0, 1);
    mshflexOrders->setColWidth(colDescription, 1 + 4000);
    for (int c : {int(colDept), int(colCode), int(colQty), int(colAmount), int(colSection), int(colStat)})
        mshflexOrders->setColWidth(c, unit + 500);
    mshflexOrders->setColWidth(colRemarks, unit + 3000);
    for (int c = colList; c <= col16; ++c) mshflexOrders->setColWidth(c, 0);
}

void frmRequestLab::optType_Click(bool outpatient) {
    // "O" for out-patient, "I" for confined.
    patientType_ = outpatient ? QStringLiteral("O") : QStringLiteral("I");
    panel_.clear();
    // The patient is gone: so are the orders typed for her.
    hasPatient_ = false;
    // A cash-basis refusal belongs to the patient left behind, so it is dropped here too.
    cashBasisRefused_ = false;
    clearOrders();
}

// Finds the patient, checks the laboratory clearance, then opens exam entry and adds what it
// accepts. If no patient is chosen, nothing changes, and earlier orders stay.
void frmRequestLab::txtPname_Enter() {
    PatientSearchResult found = panel_.find(RequestDepartment::Laboratory);
    if (found.outcome == PatientOutcome::NotChosen) return;
    const bool outpatient = found.patient.outpatient;
    // Only an accepted confined patient is checked; one already cleared by the laboratory is
    // treated as refused.
    if (found.outcome == PatientOutcome::Accepted && !outpatient &&
        DeptPatientSearch(SQLConnection()).IsDepartmentCleared(panel_.txtIdNum->text(), QStringLiteral("LB"))) {
        vb::MsgBox(QStringLiteral("Patient is already cleared by (Laboratory Department). ") +
                       QStringLiteral("If you have requests to make, notify the Billing staff") +
                       QStringLiteral(" immediately for further instructions....."),
                   vb::vbInformation, QStringLiteral("Message"));
        found.outcome = PatientOutcome::Refused;
    }
    // Remembered only for a refusal on cash basis, for the message Save shows.
    cashBasisRefused_ = found.outcome == PatientOutcome::Refused && found.cashBasis;
    // Ids are compared trimmed, so finding the same patient again keeps the grid and adds to it.
    const bool samePatient = hasPatient_ && patient_.idNum.trimmed() == found.patient.idNum.trimmed();
    if (found.outcome == PatientOutcome::Refused || !samePatient) {
        // A refused patient keeps no orders; another patient starts without the last one's.
        hasPatient_ = false;
        clearOrders();
    }
    if (found.outcome == PatientOutcome::Refused) {
        panel_.txtPname->setFocus();
        return;
    }
    patient_ = found.patient;
    hasPatient_ = true;
    frmRequestforLab entry(this);
    entry.setDepartment(QStringLiteral("LB"));
    entry.setPatient(patient_.idNum, patient_.roomClass);
    // Exam entry is told the codes already in the grid.
    entry.setOrderedCodes(orderedCodes());
    if (examEntryHook_) examEntryHook_(entry);
    vb::showModal(&entry);
    addOrders(entry);
}

// Rows with a blank code are skipped, such as the empty row 1 left by `clearOrders`.
QStringList frmRequestLab::orderedCodes() const {
    QStringList codes;
    for (int row = 1; row < mshflexOrders->Rows(); ++row)
        if (const QString code = mshflexOrders->TextMatrix(row, colCode).trimmed(); !code.isEmpty()) codes << code;
    return codes;
}

void frmRequestLab::addOrders(const frmRequestforLab& entry) {
    // An exam is ordered once in a request: one already among the orders is not added again.
    QStringList ordered = orderedCodes(), notAgain;
    // Each accepted code is added to `ordered` as it goes, so a repeat within the same batch is
    // refused too, case-insensitively: "cbc" after "CBC" is not added.
    for (const LabOrderLine& line : entry.Accepted()) {
        if (ordered.contains(line.code.trimmed(), Qt::CaseInsensitive)) {
            notAgain << QStringLiteral("%1 (%2)").arg(line.description.trimmed(), line.code.trimmed());
            continue;
        }
        ordered << line.code.trimmed();
        known_.record(line.code, line.known);
        // Row 1 is filled while its Dept cell is empty; after that each line appends a row.
        int row = 1;
        if (!mshflexOrders->TextMatrix(1, colDept).isEmpty()) {
            mshflexOrders->setRows(mshflexOrders->Rows() + 1);
            row = mshflexOrders->Rows() - 1;
        }
        const QString cells[] = {QStringLiteral("LB"), line.code, line.description, line.quantity, line.amount, line.section,
                                 line.stat, line.remarks};
        // The eight values fill colDept through colRemarks, columns 1 to 8, in that order.
        for (int c = 0; c < 8; ++c) mshflexOrders->setTextMatrix(row, colDept + c, cells[c]);
        // Each exam's own order details travel with it to the save.
        mshflexOrders->setTextMatrix(row, colSpecimen, line.specimen);
        mshflexOrders->setTextMatrix(row, colTransplant, line.transplant);
        mshflexOrders->setTextMatrix(row, colDialysis, line.dialysis);
    }
    if (!notAgain.isEmpty())
        vb::MsgBox(QStringLiteral("Can't Request the Same Examination!\n%1: already among the orders, not added again.")
                       .arg(notAgain.join(QStringLiteral(", "))),
                   vb::vbExclamation, QStringLiteral("Message"));
}

void frmRequestLab::cmdReqDoc_Click() {
    if (!session().CodeSearch->SearchListing(txtDoctorCode->text().trimmed(), Morvane::ListDoctors)) {
        vb::MsgBox(QStringLiteral("Doctor Code Not Exist!!"));
        return;
    }
    txtDoctorCode->setText(session().CodeSearch->DoctorRecord().ResultCode);
    txtDoctorName->setText(session().CodeSearch->DoctorRecord().LastName.trimmed() + QStringLiteral(" ,") +
                           session().CodeSearch->DoctorRecord().FirstName.trimmed());
}

// Builds one log-book row per grid row with a code, taking the hospital and id numbers from the
// panel and the doctor from the doctor fields as they stand at save time. What exam entry recorded
// for that code in `known_` goes with the row.
LogBookRequest frmRequestLab::Request() const {
    LogBookRequest request;
    for (int row = 1; row < mshflexOrders->Rows(); ++row) {
        auto at = [&](int c) { return mshflexOrders->TextMatrix(row, c).trimmed(); };
        if (at(colCode).isEmpty()) continue;
        // The patient type comes from the found patient, not from the type buttons.
        request.addRow({.hospitalNumber = panel_.txtHospNum->text(),
                        .idNumber = panel_.txtIdNum->text(),
                        .patientType = patient_.outpatient ? QStringLiteral("O") : QStringLiteral("I"),
                        .itemCode = at(colCode),
                        .amount = at(colAmount),
                        .quantity = at(colQty),
                        .frequency = QStringLiteral(" "),
                        .section = at(colSection),
                        .department = at(colDept),
                        .doctorCode = txtDoctorCode->text(),
                        .blank = QStringLiteral(" "),
                        .encoder = session().CurrentUser->EmployeeCode(),
                        .remarks = at(colRemarks),
                        .description = at(colDescription),
                        .requestingSection = QString(),
                        .flag = at(colStat),
                        .itemMark = QStringLiteral("0"),
                        .specimen = at(colSpecimen),
                        .transplant = at(colTransplant),
                        .dialysis = at(colDialysis),
                        .zeroOrEmpty = QString(),
                        .laboratory = LogBookLine::Laboratory{
                            .doctorName = txtDoctorName->text(),
                            .hiddenColumn16 = at(col16).isEmpty() ? QVariant(0) : QVariant(at(col16))}},
                       known_.of(at(colCode)));
    }
    return request;
}

void frmRequestLab::cmdSave_Click() {
    // Without a patient, the request is empty and grid rows are ignored.
    const LogBookRequest request = hasPatient_ ? Request() : LogBookRequest();
    // The cash-basis message is shown only when nothing would be sent.
    if (request.isEmpty() && cashBasisRefused_) {
        // Nothing can be charged to this account here: the clerk is told where to turn.
        vb::MsgBox(QStringLiteral("Nothing was sent: the patient's account has been placed under cash basis.\n"
                                  "If you want to post charges, please contact the credit and collections officer."),
                   vb::vbInformation, QStringLiteral("Message"));
        return;
    }
    // A failed save rolls back: the lines stay for another try.
    if (SaveRequest(request, QStringLiteral("Error While Saving Request  "))) accept();
}

// Runs the window modally and returns once it closes.
void RunRequestLab(QWidget* parent) {
    frmRequestLab w(parent);
    vb::showModal(&w);
}

}  // namespace assessment
