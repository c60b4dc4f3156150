/*
 * An Exam Maintenance window built on BuildForm, with a listing tab and an entry tab. The listing
 * tab has an Inactive Exams switch. The entry tab holds an exam's code, name, section, five rates,
 * status, classification and exam group. The listRows, clearEntry, editCurrentRow and saveEntry
 * members fill the listing, empty the entry, load the grid's current exam and write the entry. An
 * edit keeps the record as ExamMaster::Shown gave it in shown_, and the save compares with it
 * through asShown::save. The exam group is picked from a search list, either with its button or
 * with Enter in its number box.
 */
#include "masters/frmExamBuild.h"

#include "common/AsShown.h"
#include "common/Globals.h"
#include "lookups/clsLoadExam.h"
#include "lookups/frmSearch.h"
#include "masters/ExamMaster.h"
#include "masters/MasterWidgets.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/LeavingCheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Classification buttons 0 to 2 map to the letters at those places. The rate labels count up from
// the first letter: for i = 3, 'A' + 3 gives "Rate D:".
const char* const kClasses = "ABC";
}

frmExamBuild::frmExamBuild(QWidget* parent)
    : BuildForm(QStringLiteral("frmExamBuild"), QStringLiteral("Exam Maintenance"), QStringLiteral("Exam Maintenance"),
                QStringLiteral("Listings"), parent) {
    // The switch is read again at each listing, so a change takes effect on the next listing.
    chkInActive = new QCheckBox(QStringLiteral("Inactive Exams"), listTab());
    chkInActive->setObjectName(QStringLiteral("chkInActive"));
    listColumn()->addWidget(chkInActive);

    QWidget* tab = entryTab();
    txtExamID = makeCodeBox("txtExamID");
    auto box = [tab](const char* name, bool readOnly) { return masters::NamedBox(tab, name, readOnly); };
    txtExam = box("txtExam", false);
    txtReportGroupNum = box("txtReportGroupNum", false);
    txtReportGroup = box("txtReportGroup", true);
    cmdReportGroup = masters::NamedButton(tab, "cmdReportGroup", QStringLiteral("..."));
    connectGuarded(cmdReportGroup, &QPushButton::clicked, &frmExamBuild::cmdReportGroup_Click);
    // As the section's button: Enter in the box is the keyboard's road, Tab passes the button by.
    vb::makeListButton(cmdReportGroup);
    // The filter lets Enter in the group number box open the search list.
    txtReportGroupNum->installEventFilter(this);

    auto* rates = new QGroupBox(QStringLiteral("Rate"), tab);
    auto* r = new QGridLayout(rates);
    const char* const names[5] = {"txtRateA", "txtRateB", "txtRateC", "txtRateD", "txtRateE"};
    QLineEdit** boxes[5] = {&txtRateA, &txtRateB, &txtRateC, &txtRateD, &txtRateE};
    // The array holds the members' addresses, so the loop creates and stores all five rate boxes.
    for (int i = 0; i < 5; ++i) {
        *boxes[i] = box(names[i], false);
        r->addWidget(new QLabel(QStringLiteral("Rate %1:").arg(QLatin1Char(kClasses[0] + char(i))), rates), i, 0);
        r->addWidget(*boxes[i], i, 1);
    }
    chkActive = new QCheckBox(QStringLiteral("&Active"), tab);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    // Alt+E is the Edit button's; the Exam classification (chosen when the window opens) answers
    // Alt+X.
    const QString captions[3] = {QStringLiteral("E&xam"), QStringLiteral("&Prof. Fee"), QStringLiteral("&Other Charges")};
    auto* classes = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optClass[size_t(i)] = new QRadioButton(captions[i], tab);
        optClass[size_t(i)]->setObjectName(QStringLiteral("optClass%1").arg(i));
        classes->addWidget(optClass[size_t(i)]);
    }
    // A new entry starts as an Exam classification until an edit loads another.
    optClass[0]->setChecked(true);

    QGridLayout* g = entryGrid();
    g->addWidget(new QLabel(QStringLiteral("Exam Code:"), tab), 0, 0);
    g->addWidget(txtExamID, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Exam Name:"), tab), 1, 0);
    g->addWidget(txtExam, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Section:"), tab), 2, 0);
    g->addWidget(txtSectionID, 2, 1);
    g->addWidget(cmdSection, 2, 2);
    g->addWidget(txtSection, 2, 3);
    g->addWidget(rates, 3, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Exam Status:"), tab), 4, 0);
    g->addWidget(chkActive, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Classification:"), tab), 5, 0);
    g->addLayout(classes, 5, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Exam Group : "), tab), 6, 0);
    g->addWidget(txtReportGroupNum, 6, 1);
    g->addWidget(cmdReportGroup, 6, 2);
    g->addWidget(txtReportGroup, 6, 3);
    setFirstEntryBox(txtExam);
    setEntryOrder({txtExamID, txtExam, txtSectionID, txtSection, txtRateA, txtRateB, txtRateC, txtRateD, txtRateE,
                   chkActive, optClass[0], optClass[1], optClass[2], txtReportGroupNum, txtReportGroup});
}

db::Recordset frmExamBuild::listRows(const QString& text) {
    // Inactive exams are listed only while the switch is checked.
    return masters::ExamMaster(SQLConnection()).list(chkInActive->isChecked(), text);
}

void frmExamBuild::clearEntry() {
    for (QLineEdit* b : {txtExamID, txtExam, txtSectionID, txtSection, txtReportGroupNum, txtReportGroup}) b->clear();
    for (QLineEdit* b : rateBoxes()) b->clear();
    // A cleared entry is active by default, and shown_ is emptied, so the next save compares with
    // no shown record.
    chkActive->setChecked(true);
    shown_ = {};
}

bool frmExamBuild::editCurrentRow() {
    // The exam code is taken from column 1 of the grid's current row.
    const QString code = grdTable->TextMatrix(grdTable->Row(), 1);
    // The shown record is read before the exam is loaded, and it is kept in shown_ only when the
    // exam is found.
    const db::ShownRecord shown = masters::ExamMaster(SQLConnection()).Shown(code);
    clsLoadExam exam(SQLConnection());
    exam.setRevenueID(session().DeptRevenueID);
    exam.LoadExam(code);
    if (!exam.Found()) {
        vb::MsgBox(QStringLiteral("Sorry, the exam you entered cannot be found."), vb::vbExclamation);
        return false;
    }
    txtExamID->setText(exam.ExamID());
    txtExam->setText(exam.Exam());
    txtSectionID->setText(exam.SectionID());
    txtSection->setText(exam.Section());
    const double rates[5] = {exam.RateA(), exam.RateB(), exam.RateC(), exam.RateD(), exam.RateE()};
    for (int i = 0; i < 5; ++i) rateBoxes()[size_t(i)]->setText(db::Recordset::toText(rates[i]));
    // The box is checked only when the stored status matches "A" under masters::SameCode.
    chkActive->setChecked(masters::SameCode(exam.Status(), QStringLiteral("A")));
    txtReportGroupNum->setText(exam.ReportGroup());
    txtReportGroup->setText(exam.ReportGroupName());
    for (int i = 0; i < 3; ++i)
        if (masters::SameCode(exam.Classification(), QString(QLatin1Char(kClasses[i])))) optClass[size_t(i)]->setChecked(true);
    shown_ = shown;
    return true;
}

bool frmExamBuild::saveEntry() {
    masters::ExamEntry entry;
    entry.Code = txtExamID->text();
    entry.Name = txtExam->text();
    entry.SectionID = txtSectionID->text();
    for (int i = 0; i < 5; ++i) entry.Rates[size_t(i)] = rateBoxes()[size_t(i)]->text();
    entry.Active = chkActive->isChecked();
    for (int i = 0; i < 3; ++i)
        if (optClass[size_t(i)]->isChecked()) entry.Classification = QString(QLatin1Char(kClasses[i]));
    entry.ReportGroup = txtReportGroupNum->text();
    const QString problem = masters::ExamMaster::Problem(entry);
    if (!problem.isEmpty()) {
        // On a problem the entry keeps its values and false is returned.
        vb::MsgBox(problem, vb::vbInformation);
        return false;
    }
    // An examination changed at another workstation after the edit showed it merges with the
    // edit; a value both changed is asked about.
    return asShown::save(QStringLiteral("The examination %1").arg(entry.Code.trimmed()), shown_, masters::ExamMaster::Shown(entry),
                         [&](const db::ShownRecord& expected) { return masters::ExamMaster(SQLConnection()).save(entry, expected); },
                         [&](const db::ShownRecord&) { showStored(entry.Code); })
        .written();
}

void frmExamBuild::cmdReportGroup_Click() {
    frmSearch list(this);
    list.setSearchCaption(QStringLiteral("Report Groups"));
    // The search opens with the typed group number, trimmed, as its criteria.
    list.setCriteria(txtReportGroupNum->text().trimmed());
    list.setQuery(masters::ExamMaster::reportGroupQuery());
    vb::showModal(&list);
    if (!list.Valid()) return;
    // The number takes the picked code. The name box changes only when reportGroupName reports the
    // group found, otherwise it keeps its old name.
    txtReportGroupNum->setText(list.ResultCode());
    bool found = false;
    const QString name = masters::ExamMaster(SQLConnection()).reportGroupName(list.ResultCode(), &found);
    if (found) txtReportGroup->setText(name);
}

bool frmExamBuild::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtReportGroupNum) {
                // Enter in the group number box runs the search and is swallowed; every other key
                // and widget goes on to BuildForm.
                guarded([this] { cmdReportGroup_Click(); });
                return true;
            }
        }
    }
    return BuildForm::eventFilter(watched, event);
}
