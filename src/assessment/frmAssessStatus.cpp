/*
 * Lists the section's assessments in a grid, read afresh from the assessments on load, on every
 * edit of the last-name box or press of its button, and after a revoke. Each move of the current
 * row turns Reprint and Revoke on only when that row's date cell reads as a date, and a
 * double-click revokes through the same test. Revoke checks whether the assessment is paid or on
 * file before it asks for confirmation. Reprint keeps the row's patient name, fills the reprint
 * work for the number, then shows the slip stamped with the server's time to the minute.
 */
#include "assessment/frmAssessStatus.h"

#include "assessment/Assessments.h"
#include "assessment/NursingLogBook.h"
#include "common/Globals.h"
#include "vb/Dialogs.h"
#include "vb/ShowFocus.h"
#include "vb/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using assessment::Assessments;
using assessment::RevokeCheck;

// List columns by position (the status procedures' rows): 1 hospital number (sent to the
// revoke), 2 patient name, 3 admission number, 4 examinations, 5 assessment number, 6 OR number,
// 7 date (Reprint and Revoke need one), 8 section (sent to the revoke).
std::vector<ListColumn> statusColumns() {
    return {{QString(), QString(), 250},
            {QStringLiteral("HospNum"), QString(), 0},
            {QStringLiteral("PatientName"), QString(), 4000},
            {QStringLiteral("IDNum"), QString(), 0},
            {QStringLiteral("Examinations"), QString(), 3250},
            {QStringLiteral("RefNum"), QString(), 1250},
            {QStringLiteral("ORNumber"), QString(), 1000},
            {QStringLiteral("AssessDate"), QString(), 1250},
            {QStringLiteral("RevenueID"), QString(), -1}};
}

// True when the text up to its first space parses in any of the three formats, so a date-time cell
// passes on its date part alone; a blank cell or a word fails all three.
bool readsAsDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* f : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"})
        if (QDate::fromString(t.left(t.indexOf(QLatin1Char(' ')) < 0 ? t.size() : t.indexOf(QLatin1Char(' '))), QString::fromLatin1(f))
                .isValid())
            return true;
    return false;
}

// LoadServerDate refreshes the global ServerDate, so it has to run before ServerDate is read; the
// value returned keeps the hour and minute and drops the seconds and milliseconds.
QDateTime serverMinute() {
    assessment::NursingLogBook(SQLConnection()).LoadServerDate();
    return QDateTime(ServerDate.date(), QTime(ServerDate.time().hour(), ServerDate.time().minute()));
}

}  // namespace

frmAssessStatus::frmAssessStatus(QWidget* parent)
    : ListForm(QStringLiteral("frmAssessStatus"), QStringLiteral("Assessment Status"), QStringLiteral("grdTable"), statusColumns(),
               parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QLabel* title = setTitleBand({QStringLiteral("Assessment Status     "), 0x808080});
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* strip = new QWidget(grid()->parentWidget());
    txtSearch = new QLineEdit(strip);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("..."), strip);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    auto* s = new QHBoxLayout(strip);
    s->setContentsMargins(0, 0, 0, 0);
    s->addWidget(new QLabel(QStringLiteral("SEARCH BY LASTNAME"), strip));
    s->addWidget(txtSearch, 1);
    s->addWidget(cmdSearch);
    addAboveList(strip);

    setHint(QStringLiteral("lblHint"), QStringLiteral("Double-click on the entry you want to be revoked."));
    // Reprint keeps Alt+R; the rarer Revoke answers Alt+V.
    cmdReprint = addButton(QStringLiteral("cmdReprint"), QStringLiteral("&Reprint"), &frmAssessStatus::cmdReprint_Click);
    cmdRevoke = addButton(QStringLiteral("cmdRevoke"), QStringLiteral("Re&voke"), &frmAssessStatus::cmdRevoke_Click);
    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &frmAssessStatus::reject);
    onChoose(&frmAssessStatus::grdTable_Choose);
    // Every edit of the box queries again by last name, so the list follows the typing without a
    // press of the button; the button runs the same query on the box's current text.
    connectGuarded(txtSearch, &QLineEdit::textChanged, &frmAssessStatus::search);
    connectGuarded(cmdSearch, &QPushButton::clicked, &frmAssessStatus::search);
    // The search comes first, then the list, then the buttons; typing starts in the search box.
    vb::chainTabStops({cmdSearch, grid(), cmdReprint});
    txtSearch->setFocus();
    connect(grid(), &vb::FlexGrid::RowColChange, this, &frmAssessStatus::currentRowChanged);
    resize(760, 460);
}

void frmAssessStatus::Form_Load() {
    // The full list is loaded first, and the buttons are then set for whatever row is current
    // after the fill.
    showRows(Assessments(SQLConnection()).statusList());
    currentRowChanged();
}

void frmAssessStatus::search() {
    showRows(Assessments(SQLConnection()).searchByLastName(txtSearch->text()));
    currentRowChanged();
}

void frmAssessStatus::currentRowChanged() {
    // A current row whose date cell is blank or unreadable leaves both buttons off, so that row
    // can be neither reprinted nor revoked.
    const bool dated = hasCurrentRow() && readsAsDate(cell(grid()->Row(), QStringLiteral("AssessDate")));
    cmdReprint->setEnabled(dated);
    cmdRevoke->setEnabled(dated);
}

void frmAssessStatus::grdTable_Choose() {
    // A double-click revokes only when the current row allows it, which is the same test that sets
    // the button's state.
    if (cmdRevoke->isEnabled()) cmdRevoke_Click();
}

void frmAssessStatus::cmdRevoke_Click() {
    if (!hasCurrentRow()) return;
    const int row = grid()->Row();
    const QString shown = cell(row, QStringLiteral("RefNum"));
    // The trimmed number is the one checked and named in the messages; the revoke itself gets the
    // cell as shown, together with the hospital number and revenue ID of the same row.
    const QString number = shown.trimmed();
    Assessments assessments(SQLConnection());
    const RevokeCheck check = assessments.canRevoke(number);
    // A paid assessment and one not on file each stop here with a message before any confirmation
    // is asked, so neither reaches the revoke.
    if (check.answer == RevokeCheck::Answer::Paid) {
        vb::MsgBox(QStringLiteral("Assessment %1 is already paid (OR %2): it cannot be revoked.").arg(number, check.orNumber),
                   vb::vbOKOnly | vb::vbInformation);
        return;
    }
    if (check.answer == RevokeCheck::Answer::Unknown) {
        vb::MsgBox(QStringLiteral("Assessment %1 is not on file: nothing was revoked.").arg(number), vb::vbOKOnly | vb::vbInformation);
        return;
    }
    if (vb::MsgBox(QStringLiteral("Are you sure to revoke the assessment entry?"), vb::vbQuestion | vb::vbYesNo) == vb::vbNo) return;
    assessments.revoke(cell(row, QStringLiteral("HospNum")), shown, cell(row, QStringLiteral("RevenueID")));
    vb::MsgBox(QStringLiteral("Assessment has been revoked."), vb::vbInformation | vb::vbOKOnly);
    // statusListAfterRevoke takes no search text, so a last-name filter typed before the revoke is
    // no longer applied to the list shown afterwards.
    showRows(assessments.statusListAfterRevoke());
    currentRowChanged();
}

void frmAssessStatus::cmdReprint_Click() {
    if (!hasCurrentRow()) return;
    const int row = grid()->Row();
    const QString number = cell(row, QStringLiteral("RefNum"));
    // The name goes into the member because ReprintAssessmentSlip reads it from there; the number
    // is passed as the cell shows it, untrimmed.
    reprintPatient_ = cell(row, QStringLiteral("PatientName"));
    {
        // The wait cursor lives only for the inner block, so it is gone before the slip is shown.
        vb::WaitCursor wait;
        Assessments(SQLConnection()).fillReprintWork(number);
    }
    ReprintAssessmentSlip(number);
}

void frmAssessStatus::ReprintAssessmentSlip(const QString& number) {
    // A call made without Reprint first uses whatever name the last Reprint stored, which is empty
    // before any Reprint.
    Assessments(SQLConnection()).reprintSlip(number, reprintPatient_, serverMinute());
}
