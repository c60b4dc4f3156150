/*
 * Shows one admission's discharge notice and records the section's clearance of it. Form_Load
 * reads the notice, keeps how its clearance looked in shown_, and locks the window once a clear
 * date exists. cmdSave_Click hands that snapshot to the clearance write, so a clearance made
 * elsewhere in between is not overwritten, and it reloads when the write is refused. Loading
 * pauses the main window's two timers, and done restarts them when the window closes.
 */
#include "cash/frmClearPatient.h"

#include "cash/DischargeClearance.h"
#include "cash/SlipWidgets.h"
#include "common/AsShown.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Adds a captioned multi-line remarks box at the given row. The caption is top-aligned in column
// 0, the box spans columns 1 to 3, and Tab moves focus instead of typing a tab.
QPlainTextEdit* remarksBox(QWidget* owner, QGridLayout* grid, int row, const char* name) {
    auto* box = new QPlainTextEdit(owner);
    box->setObjectName(QString::fromLatin1(name));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), owner), row, 0, Qt::AlignTop);
    grid->addWidget(box, row, 1, 1, 3);
    return box;
}

// A null date field gives an empty string, so an unset date leaves its box blank instead of
// showing a formatted null.
QString dateOf(const db::Recordset& rs, const QString& field) {
    return rs.isNull(field) ? QString() : cash::GeneralDate(rs.dateTime(field));
}

}  // namespace

frmClearPatient::frmClearPatient(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QWidget* band = cash::ClearanceBand(this, QStringLiteral("Clear Patient for Discharge"));

    QGridLayout* g = nullptr;
    // BoxFrame hands back each group's grid through g, so the captioned boxes after it land in
    // that group until the next BoxFrame call.
    QGroupBox* names = cash::BoxFrame(this, QStringLiteral("Patient's Name"), &g);
    txtSname = cash::CaptionedBox(this, g, 0, 0, "txtSname", QStringLiteral("Last Name "), true);
    txtFname = cash::CaptionedBox(this, g, 0, 2, "txtFname", QStringLiteral("First Name  "));
    txtMname = cash::CaptionedBox(this, g, 0, 4, "txtMname", QStringLiteral("Middle Name "));
    QGroupBox* hospital = cash::BoxFrame(this, QStringLiteral("Hospital Information"), &g);
    txtHospNo = cash::CaptionedBox(this, g, 0, 0, "txtHospNo", QStringLiteral("Hospital No."));
    txtRoomNo = cash::CaptionedBox(this, g, 0, 2, "txtRoomNo", QStringLiteral("Room No."));
    txtAdmNo = cash::CaptionedBox(this, g, 1, 0, "txtAdmNo", QStringLiteral("Admission No."));
    txtAdmDate = cash::CaptionedBox(this, g, 1, 2, "txtAdmDate", QStringLiteral("Admission Date"));
    txtDoctor = cash::CaptionedBox(this, g, 2, 0, "txtDoctor", QStringLiteral("Attending Doctor"));
    QGroupBox* notice = cash::BoxFrame(this, QStringLiteral("Notice Information"), &g);
    txtNoticeDate = cash::CaptionedBox(this, g, 0, 0, "txtNoticeDate", QStringLiteral("Notice Date/Time "));
    txtOrderDate = cash::CaptionedBox(this, g, 0, 2, "txtOrderDate", QStringLiteral("Order Date/Time "));
    txtDischargeNurse = cash::CaptionedBox(this, g, 1, 0, "txtDischargeNurse", QStringLiteral("Discharge Nurse"));
    txtRemarks = remarksBox(this, g, 2, "txtRemarks");
    txtRemarks->setReadOnly(true);
    QGroupBox* clearing = cash::BoxFrame(this, QStringLiteral("Clearing Information"), &g);
    txtClearedBy = cash::CaptionedBox(this, g, 0, 0, "txtClearedBy", QStringLiteral("Cleared by:"));
    txtClearDate = cash::CaptionedBox(this, g, 0, 2, "txtClearDate", QStringLiteral("Cleared Date:"));
    txtClearRemarks = remarksBox(this, g, 1, "txtClearRemarks");

    cmdSave = cash::NamedButton(this, "cmdSave", QStringLiteral("&Save"));
    cmdIgnore = cash::NamedButton(this, "cmdIgnore", QStringLiteral("&Ignore"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(names);
    layout->addWidget(hospital);
    layout->addWidget(notice);
    // Only the clearing group takes the stretch, so any extra height goes to the clearance
    // remarks.
    layout->addWidget(clearing, 1);
    layout->addLayout(buttons);
    resize(vb::twips(9000), vb::twips(8400));

    connectGuarded(cmdSave, &QPushButton::clicked, &frmClearPatient::cmdSave_Click);
    // Ignore closes without writing, and done still runs and restarts the timers.
    connect(cmdIgnore, &QPushButton::clicked, this, &frmClearPatient::reject);
}

void frmClearPatient::Form_Load() {
    // The notice is read by the admission number given through setIDNum. An empty result leaves
    // the boxes untouched and Save as it was.
    db::Recordset rs = cash::DischargeClearance(SQLConnection()).NoticeOf(idNum_);
    // shown_ is taken even when nothing was found, so a later save is compared against what this
    // load saw.
    shown_ = cash::DischargeClearance::Shown(rs);
    if (!rs.eof()) {
        const auto text = [&](const char* field) { return rs.text(QString::fromLatin1(field)); };
        txtSname->setText(text("LastName"));
        txtFname->setText(text("FirstName"));
        txtMname->setText(text("MiddleName"));
        txtHospNo->setText(text("HospNum"));
        txtAdmNo->setText(text("IDNum"));
        txtDoctor->setText(text("Doctor"));
        txtRoomNo->setText(text("RoomID"));
        txtDischargeNurse->setText(text("DischargeNurse"));
        txtRemarks->setPlainText(text("Remarks"));
        txtAdmDate->setText(dateOf(rs, QStringLiteral("AdmDate")));
        txtNoticeDate->setText(dateOf(rs, QStringLiteral("NoticeDate")));
        txtOrderDate->setText(dateOf(rs, QStringLiteral("OrderedDate")));
        const QString clearedBy = text("UserID");
        // A notice not yet cleared names the current user as clearer, as "(code) name", for
        // example "(E12) employee name". Once a user ID is stored, that ID is shown instead.
        txtClearedBy->setText(!clearedBy.isEmpty() ? clearedBy
                                                   : QStringLiteral("(") + session().CurrentUser->EmployeeCode() + QStringLiteral(") ") +
                                                         session().CurrentUser->employeename());
        // With no clear date the notice is still open, so Save stays usable and the remarks stay
        // editable. Otherwise the stored clearance is shown read-only, Save is disabled and Ignore
        // becomes Close.
        if (rs.isNull(QStringLiteral("ClearDate"))) {
            txtClearDate->setText(QStringLiteral("For clearing"));
        } else {
            txtClearDate->setText(dateOf(rs, QStringLiteral("ClearDate")));
            txtClearRemarks->setPlainText(text("ClearRemarks"));
            txtClearRemarks->setReadOnly(true);
            cmdSave->setEnabled(false);
            cmdIgnore->setText(QStringLiteral("&Close"));
        }
    }
    const cash::MainWindowAssistant& main = cash::mainWindowAssistant();
    // Each hook is called only when it is set. The assistant gets false here, while the notice
    // list passes true.
    if (main.hideCharacter) main.hideCharacter(false);
    if (main.enableTimer) {
        // Both timers stay stopped while the window is open, and done turns them back on.
        main.enableTimer(QStringLiteral("tmrMerlin"), false);
        main.enableTimer(QStringLiteral("tmrNotice"), false);
    }
}

void frmClearPatient::cmdSave_Click() {
    db::WriteBack done;
    {
        // The wait cursor ends with this block, before any message box appears.
        const vb::WaitCursor wait;
        // The clearer recorded is the current user's employee code, not the text shown in Cleared
        // by.
        done = cash::DischargeClearance(SQLConnection())
                   .Clear(txtAdmNo->text(), session().CurrentUser->EmployeeCode(), txtClearRemarks->toPlainText(), shown_);
    }
    // A patient is cleared once: a clearance another workstation recorded meanwhile stands, and the
    // window shows it.
    if (!done.written()) {
        vb::MsgBox(asShown::changedText(QStringLiteral("The discharge notice of admission %1").arg(txtAdmNo->text()), done) +
                       QStringLiteral("\n\nNothing was saved."),
                   vb::vbExclamation);
        // Reloading refreshes shown_ and the boxes, so the window then shows the clearance that
        // stands, read-only if it has a clear date.
        Form_Load();
        return;
    }
    vb::MsgBox(QStringLiteral("Patient has been cleared for discharge."), vb::vbOKOnly | vb::vbInformation,
               QStringLiteral("NESTOVIA"));
    accept();
}

void frmClearPatient::done(int result) {
    const cash::MainWindowAssistant& main = cash::mainWindowAssistant();
    // Both timers are restarted whatever the result, whether the window closes through Save,
    // Ignore, Close or the title bar.
    if (main.enableTimer) {
        main.enableTimer(QStringLiteral("tmrMerlin"), true);
        main.enableTimer(QStringLiteral("tmrNotice"), true);
    }
    vb::Form::done(result);
}
