// Every window that loads a stored record and writes it back, against a second workstation that
// changes the record between the load and the save: nothing is silently replaced; told what
// changed, by the captions the window shows, the user keeps the other workstation's record (No,
// the default), which the window then shows, or replaces it with the entry (Yes). Where the
// window merges (the formatted sheets, the free-typed entry and retrieval, the walk-in update, the
// examination and interpretation masters, scheduling in the columns it reads (a change in any
// other column of its list's row is the whole schedule's question), the film counts, the
// laboratory remarks' patient status), changes to
// different values both stand unasked, and only
// a value both changed is asked about: No keeps the other's value there and saves the rest of the
// entry.
// Where nothing may be replaced (replaceable=false) the user is told, nothing is saved, the window
// shows the record as it stands, and a second try acts on that.
//
// The windows in the table:
// - frmObstetrics (and the other formatted result sheets), frmEntry, frmRetrieve (save, and
//   verify-and-print), frmVerification (not replaceable: only the text shown is verified);
// - frmScheduling, frmWalkInUpdate;
// - the masters: frmExamBuild, frmInterpretBuild, frmDefaultRadio, frmChargeslipsetting;
// - the films used and wasted (frmFilmsUsedEntry, frmFilmsWasteEntry): an edit merges with the
//   sizes another workstation saved; only a size changed on both sides is asked;
// - frmBorrow, lending and taking back (not replaceable: a loan stands as it was made);
// - frmBuildFilms, which only adds: a code added meanwhile is refused ("Code already exist.");
// - frmClearPatient (not replaceable: a patient is cleared once);
// - frmRemarks, the laboratory remarks: the patient's transplant and dialysis status.
//
// Left out on purpose:
// - frmFilmType (the film picker), frmFileNumbers, frmDischargeNotice, frmReprint, frmVerifySlip,
//   frmCashList, frmLedger: they read and write nothing back.
// - BuildForm: the frame of frmExamBuild and frmInterpretBuild, which are in the table.
// - The login's first user (TALVOR_UserStore): no window edits a stored user; the first user is
//   only added, and refused when one exists by then (tests/safety/LoginTest.cpp).
// - frmAssess, frmCashPatient, frmInPatient, frmOutPatient, frmCashTrans: they add new records
//   under numbers drawn inside the save (db::retrySave), which no other workstation can hold.
// - frmAssessStatus (revoke), frmNursingRequest (revoke), frmTransaction (marks a form printed),
//   the daily reports: one event on a record, read and checked when it is sent; nothing shown
//   is written back.
// - The laboratory and central-supply order entry and the charge-slip cancellation take or
//   give back once: their table is tests/cash/TakeOnceTest.cpp.
#include "assessment/LabExams.h"
#include "assessment/ScheduleBook.h"
#include "assessment/frmRemarks.h"
#include "assessment/frmScheduling.h"
#include "cash/DischargeClearance.h"
#include "cash/WalkInPatients.h"
#include "cash/frmClearPatient.h"
#include "cash/frmWalkInUpdate.h"
#include "charges/ChargeSlipCounter.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "films/FilmLoans.h"
#include "films/FilmRecords.h"
#include "films/FilmRoads.h"
#include "films/frmBorrow.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "lookups/clsLoadExam.h"
#include "masters/DefaultRadiologist.h"
#include "masters/ExamMaster.h"
#include "masters/FilmsMaster.h"
#include "masters/InterpretationMaster.h"
#include "masters/frmDefaultRadio.h"
#include "masters/frmBuildFilms.h"
#include "masters/frmExamBuild.h"
#include "masters/frmInterpretBuild.h"
#include "report/Document.h"
#include "requests/frmChargeslipsetting.h"
#include "results/formatted/ResultStore.h"
#include "results/formatted/frmGynecologic.h"
#include "results/formatted/frmObstetrics.h"
#include "results/free/FreeResultStore.h"
#include "results/free/frmEntry.h"
#include "results/free/frmRetrieve.h"
#include "results/free/frmVerification.h"
#include "support/Autopilot.h"
#include "support/RenamedInterpretationColumns.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include "vb/DateBox.h"
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using support::find;

// What a case works with: the session, the other workstation (a connection of its own, meeting
// the database as the program does) and the window under test.
struct Desk {
    support::Session& session;
    support::ScriptedDialogs& dialogs;
    std::unique_ptr<QWidget> window;
    // What the window showed, where a case's expectations follow it ("%shown%", "%rate%").
    QString code, shown, rate;
    // The next charge-slip number the main window shows, as it is told it.
    QString nextCounter;
    std::unique_ptr<db::Connection> second;
    db::Connection& other() {
        if (!second) second = session.db.openAnother();
        return *second;
    }
    template <class T = QWidget>
    T* get(const char* name) { return find<T>(window.get(), QString::fromLatin1(name)); }
};

struct Case {
    const char* name;
    // Shows the window and loads the record as the user does.
    std::function<void(Desk&)> open;
    // The other workstation changes the record, through the program's own road.
    std::function<void(Desk&)> elsewhere;
    // The user's own change, typed; then the save as the user starts it.
    std::function<void(Desk&)> edit;
    std::function<void(Desk&)> save;
    // The stored values the test follows.
    std::function<QString(Desk&)> stored;
    QString afterNo;   // the other workstation's record stands, the entry is not saved
    QString afterYes;  // the entry replaced it
    // Messages answered OK after a save that went through.
    int savedMessages = 0;
    // False where nothing may be replaced (a verification): the user is told, the window shows
    // the record as it stands, and a second try acts on that.
    bool replaceable = true;
    // Windows shown after a save that went through (the report viewer of a print).
    int savedModals = 0;
    // Where nothing may be replaced: what the first message says, and the user's second try on
    // the record as the window now shows it (none: the save again).
    QString told = QStringLiteral("at another workstation");
    std::function<void(Desk&)> retry = {};
    int retryMessages = 1;  // the second try's note
    // The window merges its entry with the other workstation's changes: only a value both
    // changed is asked about, and No still saves the rest of the entry (`savesOnNo`).
    bool merges = false;
    // The two changed different values: nothing is asked, both stand (afterNo is afterYes).
    bool unasked = false;
    bool savesOnNo = false;
    // A result sheet that took the other workstation's value in beside its entry (unasked, or
    // kept on No) shows it and says so before anything prints: a line of that message.
    QString takenIn = {};
    // A result sheet: on a server that does not give back a result's co-sonologist and dates, a
    // save after the other workstation's names this entry's before it writes them (Yes here).
    bool namesNotGivenBack = false;
};

// That question, whatever it names.
const QString kNotGivenBackAsked = QStringLiteral("which another workstation saved after this window");

// Types at the end of a box, as the user does after clicking behind its text.
void typeAtEnd(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// Replaces the text of a line box as the user does: select all by the keys, then type.
void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

template <class W>
W* show(Desk& d, W* w) {
    d.window.reset(w);
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    return w;
}

const QString kTheirs = QStringLiteral("SUSPICIOUS MASS, BIOPSY ADVISED.");
const QString kDemoText = QStringLiteral(
    "The uterus is anteverted and normal in size. Both ovaries are unremarkable. No adnexal mass. No free fluid.");

// The stored row a case follows: its columns' texts joined by '|' ("" when there is no row).
QString storedRow(Desk& d, const QString& select, const QVariantList& values = {}) {
    const db::Recordset rs = d.session.query(select, values);
    if (rs.eof()) return {};
    QStringList texts;
    for (int i = 0; i < rs.fieldCount(); ++i) texts << rs.text(i);
    return texts.join(QLatin1Char('|'));
}

QString freeResult(Desk& d, const QString& request) {
    return storedRow(d, QStringLiteral("select Interpretation, Remarks from RADIOLOGY..tbKRAVResult where RequestNum = ?"), {request});
}

// The obstetric result of request 1001 as a workstation's sheet saves it: box i holds boxes[i].
results::ResultEntry obstetricEntry(const QStringList& boxes) {
    results::ResultEntry e;
    e.storeValue1 = QStringLiteral("WC");
    e.hospNum = QStringLiteral("000104512");
    e.idNum = QStringLiteral("2410115");
    e.requestNum = QStringLiteral("1001");
    e.examCode = QStringLiteral("WC001");
    e.sonologistId = QStringLiteral("D0107");
    e.examDate = e.today = e.resultDate = support::Session::now();
    e.employeeCode = QStringLiteral("E1021");
    e.formType = QStringLiteral("2");
    for (int i = 0; i < 27; ++i) e.boxes << boxes.value(i);
    return e;
}

// Saves the obstetric result of request 1001 on `conn`, over the one stored there now.
void saveObstetric(db::Connection& conn, const QStringList& boxes) {
    results::ResultStore store(conn);
    results::ResultEntry e = obstetricEntry(boxes);
    e.loaded = results::ResultStore::shown(store.reload(results::obstetricStore(), e.requestNum, 27));
    ASSERT_EQ(store.save(results::obstetricStore(), e).kind, results::SaveOutcome::Saved);
}

// Saves the gynaecologic result of request 1001 on `conn` (its eight boxes), over the one stored
// there now.
void saveGynecologic(db::Connection& conn, const QStringList& boxes) {
    results::ResultStore store(conn);
    results::ResultEntry e = obstetricEntry(boxes);
    e.boxes = e.boxes.mid(0, 8);
    e.formType = QStringLiteral("6");
    e.loaded = results::ResultStore::shown(store.reload(results::gynecologicStore(), e.requestNum, 8));
    ASSERT_EQ(store.save(results::gynecologicStore(), e).kind, results::SaveOutcome::Saved);
}

const QStringList kGynecologic{QString(), QStringLiteral("G1P0"), QStringLiteral("14"), QStringLiteral("THE CERVIX IS NORMAL."),
                               QStringLiteral("ANTEVERTED."), QStringLiteral("THIN.")};

// The remarks of box 2 as stored before both opened the result, and the sentence the other
// workstation adds to it.
const QString kLongTail = QStringLiteral(", WITH NORMAL VARIABILITY AND NO DECELERATIONS SEEN ON THE TRACING.");
const QString kTheirSentence = QStringLiteral(" NABOTHIAN CYST NOTED.");

// Request 1001's obstetric result, stored before the sheet opens it (FHB "140 BPM" and a long
// remark), shown in the sheet.
void openStoredObstetric(Desk& d) {
    saveObstetric(*d.session.arranging, {QStringLiteral("CEPHALIC"), QStringLiteral("1"), QStringLiteral("140 BPM") + kLongTail});
    auto* w = new frmObstetrics;
    w->setResultRequestNum(QStringLiteral("1001"));
    show(d, w);
    ASSERT_EQ(d.get<QLineEdit>("txtResult2")->text(), QStringLiteral("140 BPM") + kLongTail);
}

// The other workstation adds its sentence to FHB.
void addTheirSentence(Desk& d) {
    saveObstetric(d.other(), {QStringLiteral("CEPHALIC"), QStringLiteral("1"), QStringLiteral("140 BPM") + kLongTail + kTheirSentence});
}

// A date box the sheet left empty (a reopened result whose dates the database does not give
// back) is typed, as the sheet asks.
void typeMissingDate(Desk& d, const char* name) {
    auto* box = d.get<QLineEdit>(name);
    if (!box->text().isEmpty()) return;
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("10/16/2024"));
}

// A co-sonologist the sheet was not given back (a reopened result on a server that does not give
// it) and that stays empty: the save asks before it stores none, and the user says Yes (the result
// had none).
void keepMissingCoSonologistEmpty(Desk& d) {
    auto* name = d.get<QLineEdit>("txtRadio2");
    if (name->placeholderText().isEmpty() || !name->text().isEmpty()) return;
    d.dialogs.answer(vb::vbYes, QStringLiteral("Co-Sonologist\n\nSaving now stores it empty"));
}

// The schedule of 10/18/2024 listed first, opened from the day's list as the user does.
void openListedSchedule(Desk& d) {
    auto* w = show(d, new assessment::frmScheduling);
    find<vb::DateBox>(w, QStringLiteral("dtDate"))->setDate(QDate(2024, 10, 18));
    find<QPushButton>(w, QStringLiteral("cmdGo"))->click();
    auto* grid = find<vb::FlexGrid>(w, QStringLiteral("grdSchedule"));
    grid->setRow(1);
    Q_EMIT grid->DblClick();
    ASSERT_EQ(find<QLineEdit>(w, QStringLiteral("txtExamID"))->text(), "MS102");
}

// The walk-in BAUTISTA (W1001) found and opened in the update window, as the user does.
void openBautista(Desk& d) {
    auto* w = show(d, new frmWalkInUpdate);
    support::typeInto(w->txtSearch, QStringLiteral("BAUTISTA"));
    support::pressKey(w->txtSearch, Qt::Key_Return);
    w->cmdEdit->click();
    ASSERT_EQ(w->txtHospNum->text(), "W1001");
}

// The other workstation corrects BAUTISTA's first name and puts in her barangay, through its
// own update.
void correctBautistaElsewhere(Desk& d) {
    cash::WalkInPatients other(d.other());
    const std::optional<cash::WalkInRecord> loaded = other.Load(QStringLiteral("W1001"));
    ASSERT_TRUE(loaded);
    cash::WalkInRecord corrected = *loaded;
    corrected.FirstName = QStringLiteral("MA. CORAZON");
    corrected.Address2 = QStringLiteral("POBLACION");
    ASSERT_TRUE(other.Update(corrected, support::Session::now().date(), cash::WalkInPatients::Shown(loaded)).written());
}

// BAUTISTA's stored first name, barangay and house number.
QString bautistaStored(Desk& d) {
    return storedRow(d, QStringLiteral("select FirstName, Address2, Address1 from PATIENT_DATA..tbCashPatient where HospNum = 'W1001'"));
}

// The other workstation corrects the stored free-typed result of request 1002.
void correctElsewhere(Desk& d) {
    const results::FreeResultStore other(d.other());
    const std::optional<results::FreeResultCorrection> loaded = other.ReadCorrection(QStringLiteral("1002"));
    ASSERT_TRUE(loaded);
    results::FreeResultCorrection c = *loaded;
    c.RadCode = QStringLiteral("D0107");
    c.DoctorID = QStringLiteral("D0210");
    c.Interpretation = kTheirs;
    c.Remarks = QStringLiteral("Clinical correlation advised.");
    c.CoRadCode.clear();
    c.ResultDate = QStringLiteral("10/16/2024");
    ASSERT_TRUE(other.SaveCorrection(c, results::FreeResultStore::Shown(*loaded)).saved());
}

// The stored free-typed result of request 1002 opened in the retrieval window.
void openRetrieval1002(Desk& d) {
    auto* w = new frmRetrieve;
    w->setRequestNum(QStringLiteral("1002"));
    show(d, w);
}

// The counts of 10x12 and 17x24 of request 1001, used or wasted.
QString filmCounts(Desk& d, films::FilmRecord kind) {
    const QString column = kind == films::FilmRecord::Used ? QStringLiteral("r.Film%1") : QStringLiteral("w.FilmWaste%1");
    auto count = [&](int size) {
        return d.session.scalar(QStringLiteral("select ifnull(%1, 0) from RADIOLOGY..tbKRAVRequest r left join RADIOLOGY..tbKRAVFilmWaste w "
                                               "on w.RequestNum = r.RequestNum where r.RequestNum = 1001")
                                    .arg(column.arg(size)));
    };
    return count(2) + QLatin1Char('|') + count(7);
}

// The films used or wasted of request 1001: the other workstation saves 10x12 and 17x24 through
// its own dialog's road, the user changed 10x12. Her entry's 10x12 replaces theirs or not; their
// 17x24 stands either way.
Case filmCountCase(const char* name, films::FilmRecord kind) {
    Case c{
        name,
        [kind](Desk& d) {
            films::FilmCountDialog* w = nullptr;
            if (kind == films::FilmRecord::Used) w = new frmFilmsUsedEntry(d.session.conn());
            else w = new frmFilmsWasteEntry(d.session.conn());
            w->setRequestNum(QStringLiteral("1001"));
            show(d, w);
            ASSERT_EQ(w->grdTable->TextMatrix(2, 2), "0");
        },
        [kind](Desk& d) {
            films::FilmRecords other(d.other());
            const films::LoadedCounts loaded = films::ReadFilmCounts(other.load(kind, QStringLiteral("1001")).Counts);
            const films::FilmCounts theirs{0, 3, 0, 0, 0, 0, 6};
            ASSERT_TRUE(other.post(kind, QStringLiteral("1001"), loaded, theirs, films::FilmRecords::Shown(loaded, theirs)).written());
        },
        [](Desk& d) {
            auto* w = static_cast<films::FilmCountDialog*>(d.window.get());
            w->grdTable->setRow(2);
            Q_EMIT w->grdTable->Click();
            QTest::keyClicks(w->txtEntry, QStringLiteral("5"));
            QTest::keyClick(w->txtEntry, Qt::Key_Return);
        },
        [kind](Desk& d) {
            auto* w = static_cast<films::FilmCountDialog*>(d.window.get());
            w->cmdSave->click();
            ASSERT_TRUE(w->Valid());
            films::FilmRoads(d.session.conn()).PostCounts(kind, *w);
        },
        [kind](Desk& d) { return filmCounts(d, kind); },
        QStringLiteral("3|6"),
        QStringLiteral("5|6"),
    };
    c.merges = true;  // only the size both changed is asked
    return c;
}

// The loans of request 1001's films, "borrower:returned by" in the order lent, and the borrower
// the window shows.
QString loansOf1001(Desk& d) {
    QStringList loans;
    for (db::Recordset rs = d.session.query(QStringLiteral("select BorrowedBy, ifnull(ReturnedBy, '') as ReturnedBy "
                                                           "from RADIOLOGY..tbRadioBorrowedFilm where RequestNum = '1001' order by LoanID"));
         !rs.eof(); rs.moveNext())
        loans << rs.text("BorrowedBy") + QLatin1Char(':') + rs.text("ReturnedBy");
    return loans.join(QLatin1Char(';')) + QLatin1Char('|') + d.get<QLineEdit>("txtBorrowedBy")->text();
}

// The second try at the loan window: it shows the films lent, and they are taken back.
std::function<void(Desk&)> returnAs(const QString& name) {
    return [name](Desk& d) {
        auto* w = static_cast<frmBorrow*>(d.window.get());
        ASSERT_TRUE(w->ReturnMode());
        typeAtEnd(w->txtReturnedBy, name);
        w->cmdSave->click();
    };
}

// The texts of the window's boxes of these names, joined by '|'.
QString boxTexts(Desk& d, std::initializer_list<const char*> names);

// Interpretation 0002 in the master: its row chosen in the list, and opened when `edit`.
void openInterpretation0002(Desk& d, bool edit) {
    auto* w = show(d, new frmInterpretBuild);
    auto* grid = find<vb::FlexGrid>(w, QStringLiteral("grdTable"));
    int row = 1;
    while (row < grid->Rows() && grid->TextMatrix(row, 1) != QLatin1String("0002")) ++row;
    ASSERT_LT(row, grid->Rows());
    ASSERT_EQ(grid->TextMatrix(row, 2), "NORMAL PELVIC ULTRASOUND");
    grid->setRow(row);
    if (!edit) return;
    find<QPushButton>(w, QStringLiteral("cmdEdit"))->click();
    ASSERT_EQ(find<QLineEdit>(w, QStringLiteral("txtCode"))->text(), "0002");
    ASSERT_EQ(find<QLineEdit>(w, QStringLiteral("txtDescription"))->text(), "NORMAL PELVIC ULTRASOUND");
}

// The other workstation gives interpretation 0002 another description through the master's save.
void describeInterpretation0002Elsewhere(Desk& d, const QString& description) {
    masters::InterpretationMaster other(d.other());
    const masters::StoredInterpretation stored = other.read(QStringLiteral("0002"));
    ASSERT_TRUE(other.save({QStringLiteral("0002"), description, stored.SectionID, stored.Interpretation},
                           masters::InterpretationMaster::Shown(stored))
                    .written());
}

// Interpretation 0002's stored description, under the name its record gives the column (the
// stand-in's, or support::RenamedInterpretationColumns').
QString storedDescription0002(Desk& d) {
    const db::Recordset rs = d.session.query(QStringLiteral("select * from RADIOLOGY..tbOBInterpretation where Code = '0002'"));
    return rs.eof() ? QStringLiteral("(no interpretation 0002)")
                    : rs.text(rs.hasField(QStringLiteral("Description")) ? QStringLiteral("Description") : QStringLiteral("ShortName"));
}

// Interpretation 0002's stored description, and whether its text is the demo's or ends in " (TVS)".
QString interpretation0002(Desk& d) {
    const QString text = d.session.scalar(QStringLiteral("select Interpretation from RADIOLOGY..tbOBInterpretation where Code = '0002'"));
    return storedDescription0002(d) + (text.endsWith(QStringLiteral(" (TVS)")) ? QStringLiteral("|text ends (TVS)") : QStringLiteral("|text as it was"));
}

// The examination master's cases: the edit opens the first listed examination; the other
// workstation sets its rate A to 4321 through the master's own save; the case follows rate A and
// the name. Changed by this edit too, rate A is asked about (No keeps 4321); the rest stands.
Case examinationMasterCase(const char* name, std::function<void(Desk&)> edit, const QString& afterYes) {
    const auto stored = [](Desk& d) {
        const std::optional<masters::ExamEntry> exam = masters::ExamMaster(d.other()).load(d.code);
        return exam ? exam->Rates[0] + QLatin1Char('|') + exam->Name : QStringLiteral("(no examination)");
    };
    Case c{
        name,
        [](Desk& d) {
            auto* w = show(d, new frmExamBuild);
            auto* grid = find<vb::FlexGrid>(w, QStringLiteral("grdTable"));
            ASSERT_GT(grid->Rows(), 1);
            grid->setRow(1);
            find<QPushButton>(w, QStringLiteral("cmdEdit"))->click();
            d.code = find<QLineEdit>(w, QStringLiteral("txtExamID"))->text();
            d.shown = find<QLineEdit>(w, QStringLiteral("txtExam"))->text();
            ASSERT_FALSE(d.code.isEmpty());
            d.rate = find<QLineEdit>(w, QStringLiteral("txtRateA"))->text();
        },
        [](Desk& d) {
            masters::ExamMaster other(d.other());
            const std::optional<masters::ExamEntry> theirs = other.load(d.code);
            ASSERT_TRUE(theirs);
            masters::ExamEntry e = *theirs;
            e.Rates[0] = QStringLiteral("4321");
            ASSERT_TRUE(other.save(e, masters::ExamMaster::Shown(*theirs)).written());
        },
        std::move(edit),
        [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
        stored,
        QStringLiteral("4321|%shown% (REPEAT)"),
        afterYes,
    };
    c.savedMessages = 1;
    c.merges = true;
    c.unasked = c.afterNo == afterYes;
    c.savesOnNo = !c.unasked;
    return c;
}

// The other workstation saves a free-typed result of request 1001, which had none: its
// interpretation and radiologist.
void saveTheirFreeResult(Desk& d) {
    results::FreeResult r;
    r.HospNum = QStringLiteral("000104512");
    r.IDNum = QStringLiteral("2410115");
    r.RequestNum = QStringLiteral("1001");
    r.ExamCode = QStringLiteral("WC001");
    r.ResultDate = QStringLiteral("10/16/2024");
    r.RadCode = QStringLiteral("D0107");
    r.Interpretation = kTheirs;
    ASSERT_TRUE(results::FreeResultStore(d.other()).Save(r, {}).saved());
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {
            // Both opened the request before it had a result and typed its presentation; this
            // sheet typed the sex of the fetus too, which stands either way.
            .name = "FormattedSheet",
            .open = [](Desk& d) {
                auto* w = new frmObstetrics;
                w->setResultRequestNum(QStringLiteral("1001"));
                show(d, w);
                ASSERT_EQ(d.get<QLineEdit>("txtTransNo")->text(), "1001");
            },
            .elsewhere = [](Desk& d) { saveObstetric(d.other(), {QStringLiteral("CEPHALIC")}); },
            .edit = [](Desk& d) {
                typeAtEnd(d.get("txtResult0"), QStringLiteral("BREECH"));
                typeAtEnd(d.get("txtResult4"), QStringLiteral("FEMALE"));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) {
                return storedRow(d, QStringLiteral("select Result0, Result4 from RADIOLOGY..tbOBResult where RequestNum = '1001'"));
            },
            .afterNo = QStringLiteral("CEPHALIC|FEMALE"),
            .afterYes = QStringLiteral("BREECH|FEMALE"),
            .merges = true,
            .savesOnNo = true,
            .takenIn = QStringLiteral("Presentation: \"CEPHALIC\""),
            .namesNotGivenBack = true,
        },
        {
            // A result stored before both opened it: FHB changed at the other workstation, the
            // sex of the fetus here. Both stand, unasked.
            .name = "FormattedSheetChanged",
            .open = openStoredObstetric,
            .elsewhere = [](Desk& d) { saveObstetric(d.other(), {QStringLiteral("CEPHALIC"), QStringLiteral("1"), QStringLiteral("150 BPM")}); },
            .edit = [](Desk& d) {
                typeMissingDate(d, "dtpResultDate");
                typeMissingDate(d, "dtpExamDate");
                keepMissingCoSonologistEmpty(d);
                typeAtEnd(d.get("txtResult4"), QStringLiteral("FEMALE"));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) {
                return storedRow(d, QStringLiteral("select Result2, Result4 from RADIOLOGY..tbOBResult where RequestNum = '1001'"));
            },
            .afterNo = QStringLiteral("150 BPM|FEMALE"),
            .afterYes = QStringLiteral("150 BPM|FEMALE"),
            .merges = true,
            .unasked = true,
            .takenIn = QStringLiteral("FHB: \"150 BPM\""),
            .namesNotGivenBack = true,
        },
        {
            // A gynaecologic result: the other workstation added a finding to the cervix, this
            // sheet typed in the endometrium only. Both stand, unasked.
            .name = "GynaecologicSheetChanged",
            .open = [](Desk& d) {
                saveGynecologic(*d.session.arranging, kGynecologic);
                auto* w = new frmGynecologic;
                w->setResultRequestNum(QStringLiteral("1001"));
                show(d, w);
                ASSERT_EQ(boxTexts(d, {"txtResult3"}), "THE CERVIX IS NORMAL.");
            },
            .elsewhere = [](Desk& d) {
                QStringList theirs = kGynecologic;
                theirs[3] += QStringLiteral(" NABOTHIAN CYST NOTED.");
                saveGynecologic(d.other(), theirs);
            },
            .edit = [](Desk& d) {
                typeMissingDate(d, "dtpResultDate");
                typeMissingDate(d, "dtpExamDate");
                keepMissingCoSonologistEmpty(d);
                typeAtEnd(d.get("txtResult5"), QStringLiteral(" 4 MM."));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) {
                return storedRow(d, QStringLiteral("select Result3, Result5 from RADIOLOGY..tbOBResult where RequestNum = '1001' and StoreKind = 'T'"));
            },
            .afterNo = QStringLiteral("THE CERVIX IS NORMAL. NABOTHIAN CYST NOTED.|THIN. 4 MM."),
            .afterYes = QStringLiteral("THE CERVIX IS NORMAL. NABOTHIAN CYST NOTED.|THIN. 4 MM."),
            .merges = true,
            .unasked = true,
            .takenIn = QStringLiteral("I. CERVIX: \"THE CERVIX IS NORMAL. NABOTHIAN CYST NOTED.\""),
            .namesNotGivenBack = true,
        },
        {
            // Both changed FHB, and this sheet nothing else: No saves nothing, and the sheet shows
            // the other's result, keeping the dates typed here that the database does not give
            // back.
            .name = "FormattedSheetBothChangedOnly",
            .open = openStoredObstetric,
            .elsewhere = addTheirSentence,
            .edit = [](Desk& d) {
                typeMissingDate(d, "dtpResultDate");
                typeMissingDate(d, "dtpExamDate");
                keepMissingCoSonologistEmpty(d);
                typeAtEnd(d.get("txtResult2"), QStringLiteral(" REGULAR RHYTHM."));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) { return d.session.scalar(QStringLiteral("select Result2 from RADIOLOGY..tbOBResult where RequestNum = '1001'")); },
            .afterNo = QStringLiteral("140 BPM") + kLongTail + kTheirSentence,
            .afterYes = QStringLiteral("140 BPM") + kLongTail + QStringLiteral(" REGULAR RHYTHM."),
            .merges = true,
            .namesNotGivenBack = true,
        },
        {
            // Both changed the remarks of box 2 (a sentence added to a long text); this sheet
            // typed the sex of the fetus too, which stands either way.
            .name = "FormattedSheetBothChanged",
            .open = openStoredObstetric,
            .elsewhere = addTheirSentence,
            .edit = [](Desk& d) {
                typeMissingDate(d, "dtpResultDate");
                typeMissingDate(d, "dtpExamDate");
                keepMissingCoSonologistEmpty(d);
                typeAtEnd(d.get("txtResult2"), QStringLiteral(" REGULAR RHYTHM."));
                typeAtEnd(d.get("txtResult4"), QStringLiteral("FEMALE"));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) {
                return storedRow(d, QStringLiteral("select Result2, Result4 from RADIOLOGY..tbOBResult where RequestNum = '1001'"));
            },
            .afterNo = QStringLiteral("140 BPM") + kLongTail + kTheirSentence + QStringLiteral("|FEMALE"),
            .afterYes = QStringLiteral("140 BPM") + kLongTail + QStringLiteral(" REGULAR RHYTHM.|FEMALE"),
            .merges = true,
            .savesOnNo = true,
            .takenIn = QStringLiteral("FHB: \"140 BPM") + kLongTail + kTheirSentence + QLatin1Char('"'),
            .namesNotGivenBack = true,
        },
        {
            // Both opened the request before it had a result; the other saved first. The
            // interpretation both typed is asked about; what this window typed alone stands.
            .name = "FreeTypedEntry",
            .open = [](Desk& d) { show(d, new frmEntry)->LoadRequest(QStringLiteral("1001")); },
            .elsewhere = saveTheirFreeResult,
            .edit = [](Desk& d) {
                typeAtEnd(d.get("txtInterpret"), QStringLiteral(" NOTED."));
                typeAtEnd(d.get("rtfRemarks"), QStringLiteral("SEE PREVIOUS."));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) { return freeResult(d, QStringLiteral("1001")); },
            .afterNo = kTheirs + QStringLiteral("|SEE PREVIOUS."),
            .afterYes = QStringLiteral("PELVIC ULTRASOUND (OBSTETRIC) NOTED.|SEE PREVIOUS."),
            .merges = true,
            .savesOnNo = true,
            .takenIn = QStringLiteral("Interpretation: \"") + kTheirs + QLatin1Char('"'),
        },
        {
            // The other workstation corrected the interpretation; this window added to the
            // remarks: both stand, unasked.
            .name = "FreeTypedRetrieval",
            .open = openRetrieval1002,
            .elsewhere = correctElsewhere,
            .edit = [](Desk& d) { typeAtEnd(d.get("rtfRemarks"), QStringLiteral(" SEE PREVIOUS.")); },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) { return freeResult(d, QStringLiteral("1002")); },
            .afterNo = kTheirs + QStringLiteral("|Clinical correlation advised. SEE PREVIOUS."),
            .afterYes = kTheirs + QStringLiteral("|Clinical correlation advised. SEE PREVIOUS."),
            .merges = true,
            .unasked = true,
        },
        {
            .name = "FreeTypedRetrievalVerifyPrint",
            .open = openRetrieval1002,
            .elsewhere = correctElsewhere,
            .edit = [](Desk& d) { typeAtEnd(d.get("rtfRemarks"), QStringLiteral(" SEE PREVIOUS.")); },
            .save = [](Desk& d) { d.get<QPushButton>("cmdVerifyPrint")->click(); },
            .stored = [](Desk& d) {
                return d.session.scalar(QStringLiteral("select VerifyByID from RADIOLOGY..tbKRAVResult where RequestNum = '1002'")) +
                       QLatin1Char('|') + freeResult(d, QStringLiteral("1002"));
            },
            // The result as merged is the one verified.
            .afterNo = QStringLiteral("E0001|") + kTheirs + QStringLiteral("|Clinical correlation advised. SEE PREVIOUS."),
            .afterYes = QStringLiteral("E0001|") + kTheirs + QStringLiteral("|Clinical correlation advised. SEE PREVIOUS."),
            .savedMessages = 1,  // what was verified
            .savedModals = 1,  // the printed result
            .merges = true,
            .unasked = true,
        },
        {
            // Both changed the interpretation; this window added to the remarks too, which
            // stands either way.
            .name = "FreeTypedRetrievalBothChanged",
            .open = openRetrieval1002,
            .elsewhere = correctElsewhere,
            .edit = [](Desk& d) {
                typeAtEnd(d.get("txtInterpret"), QStringLiteral(" NOTED."));
                typeAtEnd(d.get("rtfRemarks"), QStringLiteral(" SEE PREVIOUS."));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) { return freeResult(d, QStringLiteral("1002")); },
            .afterNo = kTheirs + QStringLiteral("|Clinical correlation advised. SEE PREVIOUS."),
            .afterYes = kDemoText + QStringLiteral(" NOTED.|Clinical correlation advised. SEE PREVIOUS."),
            .merges = true,
            .savesOnNo = true,
        },
        {
            // A stored result opened in the entry window: the other workstation changed the
            // referring physician, which this window shows as the request has it; this window
            // typed the interpretation. Both stand, unasked, and the window says what it took in.
            .name = "FreeTypedEntryOverAStoredResult",
            .open = [](Desk& d) {
                show(d, new frmEntry)->LoadRequest(QStringLiteral("1002"));
                ASSERT_EQ(d.get<QLineEdit>("txtDoctorID")->text(), "D0210");
                d.shown = d.get<QTextEdit>("txtInterpret")->toPlainText();
            },
            .elsewhere = [](Desk& d) {
                const results::FreeResultStore other(d.other());
                const std::optional<results::FreeResult> loaded = other.Read(QStringLiteral("1002"));
                ASSERT_TRUE(loaded);
                results::FreeResult r = *loaded;
                // The request's own particulars, as the other's entry window has them.
                r.HospNum = QStringLiteral("000104513");
                r.IDNum = QStringLiteral("OPD2410-0451");
                r.ExamCode = QStringLiteral("WC005");
                r.TransDate = QStringLiteral("10/16/2024");
                r.RoomID = QStringLiteral("OPD");
                r.DoctorID = QStringLiteral("D0112");
                ASSERT_TRUE(other.Save(r, results::FreeResultStore::Shown(*loaded)).saved());
            },
            .edit = [](Desk& d) { typeAtEnd(d.get("txtInterpret"), QStringLiteral(" NOTED.")); },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) {
                return storedRow(d, QStringLiteral("select DoctorID, Interpretation from RADIOLOGY..tbKRAVResult where RequestNum = '1002'"));
            },
            .afterNo = QStringLiteral("D0112|%shown% NOTED."),
            .afterYes = QStringLiteral("D0112|%shown% NOTED."),
            .merges = true,
            .unasked = true,
            .takenIn = QStringLiteral("Ref. Physician: \"D0112\""),
        },
        {
            .name = "VerificationView",
            .open = [](Desk& d) {
                auto* w = new frmVerification;
                db::Recordset rs = results::FreeResultStore(d.session.conn()).VerificationList(QStringLiteral("MALABANAN"));
                QStringList row;
                for (; !rs.eof(); rs.moveNext())
                    if (rs.text(1) == QLatin1String("1002"))
                        for (int i = 0; i < rs.fieldCount(); ++i) row << rs.text(i);
                ASSERT_FALSE(row.isEmpty());
                w->ShowRow(row, QStringLiteral("MALABANAN"));
                show(d, w);
                EXPECT_EQ(w->txtInterpret->toPlainText(), kDemoText);
            },
            .elsewhere = correctElsewhere,
            .edit = [](Desk&) {},
            .save = [](Desk& d) { d.get<QPushButton>("cmdVerify")->click(); },
            .stored = [](Desk& d) {
                return d.session.scalar(QStringLiteral("select VerifyByID from RADIOLOGY..tbKRAVResult where RequestNum = '1002'")) +
                       QLatin1Char('|') + freeResult(d, QStringLiteral("1002"));
            },
            .afterNo = QStringLiteral("|") + kTheirs + QStringLiteral("|Clinical correlation advised."),
            // Read as it now stands, and verified a second time: the verifier vouches for that text.
            .afterYes = QStringLiteral("E0001|") + kTheirs + QStringLiteral("|Clinical correlation advised."),
            .savedMessages = 1,
            .replaceable = false,
        },
        {
            // The other workstation moved the time and changed the examination, this one changed the
            // examination and set the time: the row changed in columns the window does not read
            // (the time may be there), so the whole schedule is asked about; No keeps all typed.
            .name = "Scheduling",
            .open = openListedSchedule,
            .elsewhere = [](Desk& d) {
                const assessment::ScheduleBook other(d.other());
                // Another exam, at the time that workstation's box holds.
                assessment::Schedule moved{QStringLiteral("1"), QDate(2024, 10, 18), QTime(14, 0), QStringLiteral("000104513"),
                                           QStringLiteral("OPD2410-0451"), QString(), QStringLiteral("MS101")};
                ASSERT_TRUE(other.Save(moved, other.Shown(QDate(2024, 10, 18), QStringLiteral("1"))).written());
            },
            .edit = [](Desk& d) {
                d.get<QPushButton>("cmdAdd")->click();  // the schedule's own boxes open for changes
                retype(d.get<QLineEdit>("txtExamID"), QStringLiteral("MS103"));
                QTest::keyClick(d.get("txtExamID"), Qt::Key_Return);
                ASSERT_EQ(d.get<QLineEdit>("txtExamID")->text(), "MS103");
                // An opened schedule's time box holds none: the clerk sets the time.
                retype(d.get<QLineEdit>("dtSchedTime"), QStringLiteral("10:00 AM"));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) {
                return storedRow(d, QStringLiteral("select SchedTime, ExamID from RADIOLOGY..tbRadioSchedule where SequenceNum = 1"));
            },
            .afterNo = QStringLiteral("2:00:00 PM|MS101"),
            // The time the clerk set.
            .afterYes = QStringLiteral("10:00:00 AM|MS103"),
            .savedMessages = 1,
        },
        {
            // The other workstation changed the examination and the time, this one the time only:
            // asked (the window does not read the list's time, but sees its row changed); Yes
            // saves this entry's time beside the other's examination.
            .name = "SchedulingTimeOnlyHere",
            .open = openListedSchedule,
            .elsewhere = [](Desk& d) {
                const assessment::ScheduleBook other(d.other());
                assessment::Schedule moved{QStringLiteral("1"), QDate(2024, 10, 18), QTime(14, 0), QStringLiteral("000104513"),
                                           QStringLiteral("OPD2410-0451"), QString(), QStringLiteral("MS101")};
                ASSERT_TRUE(other.Save(moved, other.Shown(QDate(2024, 10, 18), QStringLiteral("1"))).written());
            },
            .edit = [](Desk& d) {
                d.get<QPushButton>("cmdAdd")->click();  // the schedule's own boxes open for changes
                retype(d.get<QLineEdit>("dtSchedTime"), QStringLiteral("10:00 AM"));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) {
                return storedRow(d, QStringLiteral("select SchedTime, ExamID from RADIOLOGY..tbRadioSchedule where SequenceNum = 1"));
            },
            .afterNo = QStringLiteral("2:00:00 PM|MS101"),
            .afterYes = QStringLiteral("10:00:00 AM|MS101"),
            .savedMessages = 1,
        },
        {
            // The other workstation corrected the first name and put in the barangay, this one
            // the house number: all stand, unasked.
            .name = "WalkInUpdate",
            .open = openBautista,
            .elsewhere = correctBautistaElsewhere,
            .edit = [](Desk& d) { typeAtEnd(d.get("txtAddress1"), QStringLiteral(" EXT.")); },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = bautistaStored,
            .afterNo = QStringLiteral("MA. CORAZON|POBLACION|12 MABINI ST. EXT."),
            .afterYes = QStringLiteral("MA. CORAZON|POBLACION|12 MABINI ST. EXT."),
            .savedMessages = 1,
            .merges = true,
            .unasked = true,
        },
        {
            // The other workstation corrected the first name and put in the barangay; this one
            // retyped the first name and added to the house number. Only the first name is asked.
            .name = "WalkInUpdateBothChanged",
            .open = openBautista,
            .elsewhere = correctBautistaElsewhere,
            .edit = [](Desk& d) {
                retype(d.get<QLineEdit>("txtFirstName"), QStringLiteral("CORA"));
                typeAtEnd(d.get("txtAddress1"), QStringLiteral(" EXT."));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = bautistaStored,
            .afterNo = QStringLiteral("MA. CORAZON|POBLACION|12 MABINI ST. EXT."),
            .afterYes = QStringLiteral("CORA|POBLACION|12 MABINI ST. EXT."),
            .savedMessages = 1,
            .merges = true,
            .savesOnNo = true,
        },
        // The other workstation changed rate A, this one the name: both stand, unasked.
        examinationMasterCase("ExaminationMaster", [](Desk& d) { typeAtEnd(d.get("txtExam"), QStringLiteral(" (REPEAT)")); },
                              QStringLiteral("4321|%shown% (REPEAT)")),
        // Both changed rate A; this edit the name too, which stands either way.
        examinationMasterCase(
            "ExaminationMasterBothChanged",
            [](Desk& d) {
                retype(d.get<QLineEdit>("txtRateA"), QStringLiteral("5000"));
                typeAtEnd(d.get("txtExam"), QStringLiteral(" (REPEAT)"));
            },
            QStringLiteral("5000|%shown% (REPEAT)")),
        {
            // The other workstation changed the text, this one the description: both stand.
            .name = "InterpretationMaster",
            .open = [](Desk& d) {
                auto* w = show(d, new frmInterpretBuild);
                auto* grid = find<vb::FlexGrid>(w, QStringLiteral("grdTable"));
                int row = 1;
                while (row < grid->Rows() && grid->TextMatrix(row, 1) != QLatin1String("0002")) ++row;
                ASSERT_LT(row, grid->Rows());
                grid->setRow(row);
                find<QPushButton>(w, QStringLiteral("cmdEdit"))->click();
                ASSERT_EQ(find<QLineEdit>(w, QStringLiteral("txtCode"))->text(), "0002");
            },
            .elsewhere = [](Desk& d) {
                masters::InterpretationMaster other(d.other());
                const masters::StoredInterpretation stored = other.read(QStringLiteral("0002"));
                ASSERT_TRUE(other.save({QStringLiteral("0002"), QStringLiteral("NORMAL PELVIC ULTRASOUND"), stored.SectionID, kTheirs},
                                       masters::InterpretationMaster::Shown(stored))
                                .written());
            },
            .edit = [](Desk& d) { typeAtEnd(d.get("txtDescription"), QStringLiteral(" (TVS)")); },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) {
                return d.session.scalar(QStringLiteral("select Interpretation from RADIOLOGY..tbOBInterpretation where Code = '0002'")).left(32) +
                       QLatin1Char('|') + storedDescription0002(d);
            },
            .afterNo = kTheirs + QStringLiteral("|NORMAL PELVIC ULTRASOUND (TVS)"),
            .afterYes = kTheirs + QStringLiteral("|NORMAL PELVIC ULTRASOUND (TVS)"),
            .savedMessages = 1,
            .merges = true,
            .unasked = true,
        },
        {
            // Both changed the description: asked, naming it; No keeps the other's.
            .name = "InterpretationMasterDescriptionBothChanged",
            .open = [](Desk& d) { openInterpretation0002(d, true); },
            .elsewhere = [](Desk& d) { describeInterpretation0002Elsewhere(d, QStringLiteral("NORMAL PELVIC US")); },
            .edit = [](Desk& d) { retype(d.get<QLineEdit>("txtDescription"), QStringLiteral("NORMAL PELVIS")); },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = interpretation0002,
            .afterNo = QStringLiteral("NORMAL PELVIC US|text as it was"),
            .afterYes = QStringLiteral("NORMAL PELVIS|text as it was"),
            .savedMessages = 1,
            .merges = true,
        },
        {
            // The list was read before the other workstation changed the description; this one
            // then opens the row and changes only the text: the other's description stands.
            .name = "InterpretationMasterListReadBefore",
            .open = [](Desk& d) { openInterpretation0002(d, false); },
            .elsewhere = [](Desk& d) { describeInterpretation0002Elsewhere(d, QStringLiteral("NORMAL PELVIC US")); },
            .edit = [](Desk& d) {
                d.get<QPushButton>("cmdEdit")->click();
                typeAtEnd(d.get("txtInterpretation"), QStringLiteral(" (TVS)"));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = interpretation0002,
            .afterNo = QStringLiteral("NORMAL PELVIC US|text ends (TVS)"),
            .afterYes = QStringLiteral("NORMAL PELVIC US|text ends (TVS)"),
            .savedMessages = 1,
            .merges = true,
            .unasked = true,
        },
        {
            .name = "DefaultRadiologist",
            .open = [](Desk& d) {
                auto* w = show(d, new frmDefaultRadio);
                ASSERT_EQ(find<QLineEdit>(w, QStringLiteral("txtCode"))->text(), "D0107");
            },
            .elsewhere = [](Desk& d) {
                masters::DefaultRadiologist other(d.other());
                ASSERT_TRUE(other.save({QStringLiteral("D0112"), QStringLiteral("SANDOVAL"), QStringLiteral("REGINA"), QStringLiteral("AMPARO")},
                                       QString(), other.Shown())
                                .written());
            },
            .edit = [](Desk&) {},  // the doctor shown is the one the user wants
            .save = [](Desk& d) { d.get<QPushButton>("cmdOk")->click(); },
            .stored = [](Desk& d) { return d.session.scalar(QStringLiteral("select Code from RADIOLOGY..tbMRIDefaultRadiologist")); },
            .afterNo = QStringLiteral("D0112"),
            .afterYes = QStringLiteral("D0107"),
            .savedMessages = 1,
        },
        {
            "ChargeSlipSettings",
            [](Desk& d) {
                auto* w = show(d, new frmChargeslipsetting);
                ASSERT_EQ(find<QLineEdit>(w, QStringLiteral("txtChargeslip"))->text(), "1500");
            },
            [](Desk& d) {
                charges::ChargeSlipCounter other(d.other());
                ASSERT_TRUE(other.set(5000, charges::ChargeSlipCounter::Shown(other.settings())).written());
            },
            [](Desk&) {},  // Proceed with the number untouched: the way to leave it unchanged
            [](Desk& d) { QTest::keyClick(d.get("txtChargeslip"), Qt::Key_Return); },
            [](Desk& d) { return d.session.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")); },
            QStringLiteral("5000"),
            QStringLiteral("1500"),
        },

        // ---- The film records, the films master and the discharge clearance ----
        filmCountCase("FilmsUsed", films::FilmRecord::Used),
        filmCountCase("FilmsWasted", films::FilmRecord::Wasted),
        {
            // Lending films that another workstation lent meanwhile: told, nothing saved; the
            // window shows their loan, and the second try takes those films back.
            .name = "FilmLoanLent",
            .open = [](Desk& d) {
                auto* w = new frmBorrow;
                w->setRequestNum(QStringLiteral("1001"));
                show(d, w);
                ASSERT_FALSE(w->ReturnMode());
            },
            .elsewhere = [](Desk& d) {
                ASSERT_EQ(films::FilmLoans(d.other()).lend(QStringLiteral("1001"), QStringLiteral("DR. REYES"), QStringLiteral("WARD 3")),
                          films::LoanOutcome::Saved);
            },
            .edit = [](Desk& d) {
                typeAtEnd(d.get("txtBorrowedBy"), QStringLiteral("DR. O'HARA"));
                typeAtEnd(d.get("txtLocation"), QStringLiteral("OB CLINIC"));
            },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = loansOf1001,
            .afterNo = QStringLiteral("DR. REYES:|DR. REYES"),
            .afterYes = QStringLiteral("DR. REYES:PADILLA, NORMA|DR. REYES"),
            .savedMessages = 1,  // the return saved
            .replaceable = false,
            .savedModals = 0,
            .told = QStringLiteral("were lent to DR. REYES at another workstation meanwhile. Nothing was saved."),
            .retry = returnAs(QStringLiteral("PADILLA, NORMA")),
        },
        {
            // Taking back films whose loan another workstation closed (and lent them again).
            .name = "FilmLoanReturned",
            .open = [](Desk& d) {
                ASSERT_EQ(films::FilmLoans(d.session.conn()).lend(QStringLiteral("1001"), QStringLiteral("DR. O'HARA"), QStringLiteral("OB CLINIC")),
                          films::LoanOutcome::Saved);
                auto* w = new frmBorrow;
                w->setRequestNum(QStringLiteral("1001"));
                show(d, w);
                ASSERT_TRUE(w->ReturnMode());
                ASSERT_EQ(w->txtBorrowedBy->text(), "DR. O`HARA");
            },
            .elsewhere = [](Desk& d) {
                films::FilmLoans other(d.other());
                ASSERT_EQ(other.takeBack(QStringLiteral("1001"), other.openLoan(QStringLiteral("1001")), QStringLiteral("SANTOS, LIZA")),
                          films::LoanOutcome::Saved);
                ASSERT_EQ(other.lend(QStringLiteral("1001"), QStringLiteral("DR. REYES"), QStringLiteral("WARD 3")), films::LoanOutcome::Saved);
            },
            .edit = [](Desk& d) { typeAtEnd(d.get("txtReturnedBy"), QStringLiteral("PADILLA, NORMA")); },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = loansOf1001,
            .afterNo = QStringLiteral("DR. O`HARA:SANTOS, LIZA;DR. REYES:|DR. REYES"),
            .afterYes = QStringLiteral("DR. O`HARA:SANTOS, LIZA;DR. REYES:PADILLA, NORMA|DR. REYES"),
            .savedMessages = 1,
            .replaceable = false,
            .savedModals = 0,
            .told = QStringLiteral("was closed at another workstation meanwhile. The films are now lent to DR. REYES. Nothing was saved."),
            .retry = returnAs(QStringLiteral("PADILLA, NORMA")),
        },
        {
            // The films master only adds: a code another workstation added after the user typed
            // it is refused at the save, and the second try gives another code.
            .name = "FilmsMasterNewCode",
            .open = [](Desk& d) {
                auto* w = show(d, new frmBuildFilms);
                QTest::keyClicks(w->txtCode, QStringLiteral("UF99"));
                QTest::keyClick(w->txtCode, Qt::Key_Return);
                QTest::keyClicks(w->txtDescription, QStringLiteral("8X10 DRY FILM"));
                QTest::keyClick(w->txtDescription, Qt::Key_Return);
                QTest::keyClicks(w->txtAmount, QStringLiteral("95.50"));
                ASSERT_EQ(w->txtCode->text(), "UF99");
            },
            .elsewhere = [](Desk& d) {
                ASSERT_TRUE(masters::FilmsMaster(d.other(), QString())
                                .add({QStringLiteral("UF99"), QStringLiteral("THEIR FILM"), QStringLiteral("100")}));
            },
            .edit = [](Desk&) {},
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) {
                return d.session.scalar(QStringLiteral("select Description from RADIOLOGY..tbulfilm where Code = 'UF99'")) + QLatin1Char('|') +
                       d.session.scalar(QStringLiteral("select Description from RADIOLOGY..tbulfilm where Code = 'UF98'"));
            },
            .afterNo = QStringLiteral("THEIR FILM|"),
            .afterYes = QStringLiteral("THEIR FILM|8X10 DRY FILM"),
            .savedMessages = 1,  // "The entry has been saved."
            .replaceable = false,
            .savedModals = 0,
            .told = QStringLiteral("Code already exist."),
            .retry = [](Desk& d) {
                auto* code = d.get<QLineEdit>("txtCode");
                ASSERT_TRUE(code->hasFocus());
                ASSERT_EQ(code->text(), "");
                QTest::keyClicks(code, QStringLiteral("UF98"));
                d.get<QPushButton>("cmdSave")->click();
            },
        },
        {
            // A patient is cleared once: the clearance another workstation recorded meanwhile
            // stands and the window shows it; there is nothing to try again.
            .name = "DischargeClearance",
            .open = [](Desk& d) {
                // The ward's notice (the wards write it, not this program).
                d.session.exec(QStringLiteral("insert into RADIOLOGY..tbOBDischargeNotice (IDNum, RevenueID, NoticeDate, DischargeNurse) "
                                              "values ('2500001', 'WC', '2024-10-16 09:15:00', 'R. DIMAANO, RN')"));
                auto* w = new frmClearPatient;
                w->setIDNum(QStringLiteral("2500001"));
                show(d, w);
                ASSERT_EQ(w->txtClearDate->text(), "For clearing");
            },
            .elsewhere = [](Desk& d) {
                cash::DischargeClearance other(d.other());
                ASSERT_TRUE(other.Clear(QStringLiteral("2500001"), QStringLiteral("E1021"), QStringLiteral("CLEARED AT BILLING"),
                                        cash::DischargeClearance::Shown(other.NoticeOf(QStringLiteral("2500001"))))
                                .written());
            },
            .edit = [](Desk& d) { typeAtEnd(d.get("txtClearRemarks"), QStringLiteral("FILMS RELEASED")); },
            .save = [](Desk& d) { d.get<QPushButton>("cmdSave")->click(); },
            .stored = [](Desk& d) {
                return d.session.scalar(QStringLiteral(
                           "select ClearedBy || ':' || ClearRemarks from RADIOLOGY..tbOBDischargeNotice where IDNum = '2500001'")) +
                       QLatin1Char('|') + d.get<QPlainTextEdit>("txtClearRemarks")->toPlainText();
            },
            .afterNo = QStringLiteral("E1021:CLEARED AT BILLING|CLEARED AT BILLING"),
            .afterYes = QStringLiteral("E1021:CLEARED AT BILLING|CLEARED AT BILLING"),
            .savedMessages = 0,
            .replaceable = false,
            .savedModals = 0,
            .told = QStringLiteral("The discharge notice of admission 2500001 was changed at another workstation"),
            .retry = [](Desk& d) {
                auto* w = static_cast<frmClearPatient*>(d.window.get());
                ASSERT_FALSE(w->cmdSave->isEnabled());
                ASSERT_EQ(w->cmdIgnore->text(), "&Close");
                QTest::keyClick(w, Qt::Key_Escape);
                EXPECT_FALSE(w->isVisible());
            },
            .retryMessages = 0,
        },
        // ---- end of the film records, the films master and the discharge clearance ----
        {
            .name = "LabRemarksPatientStatus",
            .open = [](Desk& d) {
                auto* w = new assessment::frmRemarks;
                w->setExamID(QStringLiteral("L203"));
                w->setDeptID(QStringLiteral("LB"));
                w->setAdmissionNumber(QStringLiteral("2410141"));
                show(d, w);
                ASSERT_EQ(w->result().transplantId + QLatin1Char('|') + w->result().dialysisId, "1|1");
            },
            .elsewhere = [](Desk& d) {
                const assessment::LabExams other(d.other());
                ASSERT_TRUE(other.SaveOtherInfo(QStringLiteral("2410141"), {QStringLiteral("0"), QStringLiteral("2")},
                                                other.ShownOtherInfo(QStringLiteral("2410141")))
                                .written());
            },
            .edit = [](Desk& d) { typeAtEnd(d.get("txtRemarks"), QStringLiteral("fasting")); },  // the status untouched
            .save = [](Desk& d) { QTest::keyClick(d.get("txtRemarks"), Qt::Key_Return); },
            .stored = [](Desk& d) {
                return storedRow(d, QStringLiteral("select TransplantID, DialysisID from PATIENT_DATA..tbPatient2 where IdNum = '2410141'"));
            },
            // Left as it was shown, the status is written as it stands: the other's stays, unasked.
            .afterNo = QStringLiteral("0|2"),
            .afterYes = QStringLiteral("0|2"),
            .merges = true,
            .unasked = true,
        },
    };
    return all;
}

// What a replaceable window asks and shows: the question names the changed value by the caption
// the window shows it under (`asked`, a line of it), and after No the window shows the record as
// it is stored now (`shows`, read from its boxes, is `showsAfterNo`).
struct Shows {
    QString asked;
    std::function<QString(Desk&)> shows;
    QString showsAfterNo;
};

QString boxTexts(Desk& d, std::initializer_list<const char*> names) {
    QStringList texts;
    for (const char* name : names) {
        QWidget* box = d.get(name);
        if (auto* line = qobject_cast<QLineEdit*>(box)) texts << line->text();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) texts << plain->toPlainText();
        else if (auto* rich = qobject_cast<QTextEdit*>(box)) texts << rich->toPlainText();
        else ADD_FAILURE() << name << " is no text box";
    }
    return texts.join(QLatin1Char('|'));
}

const QString kMergeQuestion = QStringLiteral(
    "Replace these with this entry? No keeps the other workstation's values there; every other change, here or there, is kept "
    "either way.");

const QString kTakenIn = QStringLiteral(" was saved with these values from another workstation, which this window now shows:");

QString changeLine(const QString& caption, const QString& was, const QString& now) {
    return caption + QStringLiteral(": \"") + was + QStringLiteral("\" is now \"") + now + QLatin1Char('"');
}

Shows filmCountShows() {
    return {changeLine(QStringLiteral("10x12"), QStringLiteral("0"), QStringLiteral("3")),
            [](Desk& d) {
                auto* w = static_cast<films::FilmCountDialog*>(d.window.get());
                return w->grdTable->TextMatrix(2, 2) + QLatin1Char('|') + w->grdTable->TextMatrix(7, 2);
            },
            QStringLiteral("3|6")};
}

const std::map<QString, Shows>& whatEachShows() {
    const QString demoShown = kDemoText.left(100) + QStringLiteral("...");
    static const std::map<QString, Shows> all = {
        {QStringLiteral("FormattedSheet"), {QStringLiteral("Presentation: (empty) is now \"CEPHALIC\"; this entry: \"BREECH\""), {}, {}}},
        {QStringLiteral("FormattedSheetBothChanged"),
         // Two long values that differ only at their end are quoted there, not cut alike.
         {QStringLiteral("FHB: \"...SEEN ON THE TRACING.\" is now \"...SEEN ON THE TRACING. NABOTHIAN CYST NOTED.\"; this entry: "
                         "\"...SEEN ON THE TRACING. REGULAR RHYTHM.\""),
          {}, {}}},
        {QStringLiteral("FreeTypedEntry"),
         {QStringLiteral("Interpretation: (empty) is now \"") + kTheirs + QStringLiteral("\"; this entry: \"PELVIC ULTRASOUND (OBSTETRIC) NOTED.\""),
          {}, {}}},
        {QStringLiteral("FreeTypedRetrievalBothChanged"),
         {changeLine(QStringLiteral("Interpretation"), demoShown, kTheirs) + QStringLiteral("; this entry: \"") + demoShown.chopped(3),
          {}, {}}},
        // After No nothing typed is discarded.
        {QStringLiteral("Scheduling"),
         {changeLine(QStringLiteral("Exam Code"), QStringLiteral("MS102"), QStringLiteral("MS101")) + QStringLiteral("; this entry: \"MS103\""),
          [](Desk& d) { return boxTexts(d, {"txtExamID", "dtSchedTime"}); }, QStringLiteral("MS103|10:00 AM")}},
        // The time the other set, as the list shows it (in a column of its own, or with the day).
        {QStringLiteral("SchedulingTimeOnlyHere"),
         {QStringLiteral("2:00:00 PM\""),
          [](Desk& d) { return boxTexts(d, {"txtExamID", "dtSchedTime"}); }, QStringLiteral("MS102|10:00 AM")}},
        {QStringLiteral("FormattedSheetBothChangedOnly"),
         {QStringLiteral("FHB: \"...SEEN ON THE TRACING.\" is now"),
          [](Desk& d) {
              const bool dates = !d.get<QLineEdit>("dtpResultDate")->text().isEmpty() && !d.get<QLineEdit>("dtpExamDate")->text().isEmpty();
              return boxTexts(d, {"txtResult2"}) + (dates ? QStringLiteral("|dates kept") : QStringLiteral("|dates emptied"));
          },
          QStringLiteral("140 BPM") + kLongTail + kTheirSentence + QStringLiteral("|dates kept")}},
        {QStringLiteral("WalkInUpdateBothChanged"),
         {changeLine(QStringLiteral("First Name"), QStringLiteral("CORAZON"), QStringLiteral("MA. CORAZON")) +
              QStringLiteral("; this entry: \"CORA\"\n\nReplace these"),
          {}, {}}},
        {QStringLiteral("ExaminationMasterBothChanged"),
         {changeLine(QStringLiteral("Rate A"), QStringLiteral("%rate%"), QStringLiteral("4321")) + QStringLiteral("; this entry: \"5000\""),
          {}, {}}},
        {QStringLiteral("InterpretationMasterDescriptionBothChanged"),
         {changeLine(QStringLiteral("Description"), QStringLiteral("NORMAL PELVIC ULTRASOUND"), QStringLiteral("NORMAL PELVIC US")) +
              QStringLiteral("; this entry: \"NORMAL PELVIS\""),
          [](Desk& d) { return boxTexts(d, {"txtDescription"}); }, QStringLiteral("NORMAL PELVIC US")}},
        {QStringLiteral("DefaultRadiologist"),
         {changeLine(QStringLiteral("Doctors Code"), QStringLiteral("D0107"), QStringLiteral("D0112")),
          [](Desk& d) { return boxTexts(d, {"txtCode", "txtSname"}); }, QStringLiteral("D0112|SANDOVAL")}},
        {QStringLiteral("ChargeSlipSettings"),
         {changeLine(QStringLiteral("Charge Slip"), QStringLiteral("1500"), QStringLiteral("5000")),
          // The settings' box and the main window's next number.
          [](Desk& d) { return boxTexts(d, {"txtChargeslip"}) + QLatin1Char('|') + d.nextCounter; }, QStringLiteral("5000|5000")}},
        {QStringLiteral("FilmsUsed"), filmCountShows()},
        {QStringLiteral("FilmsWasted"), filmCountShows()},
    };
    return all;
}

class SecondWorkstation : public ::testing::TestWithParam<std::tuple<size_t, bool>> {
protected:
    SecondWorkstation() : session({}, hospital::Data::Demo) {}
    // The case of the test's parameters, run: the other workstation changes the record between
    // this one's load and save; this one keeps the other's (No) or replaces it (Yes).
    void runCase();
    support::Session session;
    support::ScriptedDialogs dialogs;
};

TEST_P(SecondWorkstation, NothingIsSilentlyReplacedAndAReplacementSavesTheEntry) { runCase(); }

void SecondWorkstation::runCase() {
    const Case& c = cases()[std::get<0>(GetParam())];
    const bool replace = std::get<1>(GetParam());
    // The counter the settings window shows, set through its own road.
    charges::ChargeSlipCounter(*session.db.openAnother()).set(1500);
    Desk desk{session, dialogs, nullptr, {}, {}, {}, nullptr};
    c.open(desk);
    if (HasFatalFailure()) return;
    auto expected = [&](QString text) { return text.replace(QStringLiteral("%shown%"), desk.shown).replace(QStringLiteral("%rate%"), desk.rate); };
    const QString afterNo = expected(c.afterNo), afterYes = expected(c.afterYes);
    c.elsewhere(desk);
    if (HasFatalFailure()) return;
    c.edit(desk);
    if (HasFatalFailure()) return;
    QObject counterWatch;
    QObject::connect(&charges::ChargeSlipCounter::notifier(), &charges::ChargeSlipCounterNotifier::nextCounterChanged, &counterWatch,
                     [&desk](const QString& counter) { desk.nextCounter = counter; });

    const QString question = c.merges ? kMergeQuestion : QStringLiteral("Replace it with this entry?");
    const bool saves = replace || c.savesOnNo || c.unasked;
    const bool takesIn = !c.takenIn.isEmpty() && (c.unasked || !replace);
    if (c.replaceable) {
        if (!c.unasked) dialogs.answer(replace ? vb::vbYes : vb::vbNo, question);
        if (c.namesNotGivenBack && support::serverShaped() && saves) dialogs.answer(vb::vbYes, kNotGivenBackAsked);
        if (takesIn) dialogs.answer(vb::vbOK, kTakenIn);
        for (int i = 0; saves && i < c.savedMessages; ++i) dialogs.answer(vb::vbOK);
        for (int i = 0; saves && i < c.savedModals; ++i) dialogs.onModal([](QWidget*) {});
    } else {
        dialogs.answer(vb::vbOK);  // told what changed; nothing verified
        for (int i = 0; replace && i < c.retryMessages; ++i) dialogs.answer(vb::vbOK);
    }
    c.save(desk);
    if (!c.replaceable && replace && desk.window && desk.window->isVisible()) (c.retry ? c.retry : c.save)(desk);
    QApplication::processEvents();

    EXPECT_TRUE(dialogs.allAnswersUsed()) << c.name;

    // Replacing what the other workstation saved is never what Enter, Escape or the close box give.
    for (const support::ScriptedDialogs::Shown& box : dialogs.shown()) {
        if (box.kind == support::ScriptedDialogs::Shown::Message && (box.style & 0x7) == vb::vbYesNo) {
            EXPECT_EQ(box.style & 0x300, vb::vbDefaultButton2) << box.prompt.toStdString();
        }
    }
    // What was taken in from the other workstation is named by its box and value.
    std::vector<QString> told = dialogs.messages();
    const auto takenInMessage = std::find_if(told.begin(), told.end(), [](const QString& m) { return m.contains(kTakenIn); });
    ASSERT_EQ(takenInMessage != told.end(), takesIn) << c.name;
    if (takesIn) {
        EXPECT_TRUE(takenInMessage->contains(QStringLiteral("\n\n") + c.takenIn)) << takenInMessage->toStdString();
        told.erase(takenInMessage);
    }
    if (c.unasked) {
        // Each change stands beside the other's.
        for (const QString& m : told) {
            EXPECT_FALSE(m.contains(QStringLiteral("another workstation")) && !m.contains(kNotGivenBackAsked)) << m.toStdString();
        }
        EXPECT_EQ(c.stored(desk), afterYes) << c.name;
        return;
    }
    // What the database did not give back is asked about before the save; the case's own
    // messages follow.
    std::vector<QString> messages = dialogs.messages();
    std::erase_if(messages, [](const QString& m) { return m.startsWith(QStringLiteral("The database does not give back")); });
    ASSERT_FALSE(messages.empty()) << c.name;
    EXPECT_TRUE(messages.front().contains(c.told)) << messages.front().toStdString();
    if (c.replaceable) {
        EXPECT_TRUE(messages.front().endsWith(question)) << messages.front().toStdString();
    }
    EXPECT_EQ(c.stored(desk), replace ? afterYes : afterNo) << c.name;
    if (!c.replaceable) return;
    const auto asked = whatEachShows().find(QString::fromLatin1(c.name));
    ASSERT_NE(asked, whatEachShows().end()) << c.name << ": what it asks and shows is not in the table";
    EXPECT_TRUE(messages.front().contains(expected(asked->second.asked))) << messages.front().toStdString();
    if (!replace && asked->second.shows) {
        EXPECT_EQ(asked->second.shows(desk), expected(asked->second.showsAfterNo)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, SecondWorkstation,
                         ::testing::Combine(::testing::Range<size_t>(0, cases().size()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& param) {
                             return std::string(cases()[std::get<0>(param.param)].name) +
                                    (std::get<1>(param.param) ? "_Replaced" : "_Kept");
                         });

// The interpretation master's cases on a database whose record names the description and section
// columns otherwise: the description is the list's, compared and merged whatever the record
// calls its column.
class RenamedInterpretationColumns : public SecondWorkstation {
protected:
    support::RenamedInterpretationColumns renamed{session};
};

TEST_P(RenamedInterpretationColumns, NothingIsSilentlyReplacedAndAReplacementSavesTheEntry) {
    // The record as renamed: its description column is not the stand-in's name.
    ASSERT_EQ(renamed.description(QStringLiteral("0002")), "NORMAL PELVIC ULTRASOUND");
    runCase();
}

std::vector<size_t> interpretationMasterCases() {
    std::vector<size_t> found;
    for (size_t i = 0; i < cases().size(); ++i)
        if (QString::fromLatin1(cases()[i].name).startsWith(QLatin1String("InterpretationMaster"))) found.push_back(i);
    return found;
}

INSTANTIATE_TEST_SUITE_P(InterpretationMaster, RenamedInterpretationColumns,
                         ::testing::Combine(::testing::ValuesIn(interpretationMasterCases()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& param) {
                             return std::string(cases()[std::get<0>(param.param)].name) +
                                    (std::get<1>(param.param) ? "_Replaced" : "_Kept");
                         });

}  // namespace

namespace {

// A result sheet, with another workstation that saves while this sheet's question is open.
class SheetElsewhere : public ::testing::Test {
protected:
    SheetElsewhere() : session({}, hospital::Data::Demo) {}
    support::Session session;
    support::ScriptedDialogs dialogs;
    Desk desk{session, dialogs, nullptr, {}, {}, {}, nullptr};

    // The stored result (FHB "140 BPM" and a long remark) open in the sheet; the other
    // workstation adds its sentence to FHB; this sheet types its own to FHB, and the fetal sex.
    void openBothTypeFhb() {
        openStoredObstetric(desk);
        if (HasFatalFailure()) return;
        addTheirSentence(desk);
        typeMissingDate(desk, "dtpResultDate");
        typeMissingDate(desk, "dtpExamDate");
        keepMissingCoSonologistEmpty(desk);
        typeAtEnd(desk.get("txtResult2"), QStringLiteral(" REGULAR RHYTHM."));
        typeAtEnd(desk.get("txtResult4"), QStringLiteral("FEMALE"));
    }
    QString storedFhbAndSex() {
        return storedRow(desk, QStringLiteral("select Result2, Result4 from RADIOLOGY..tbOBResult where RequestNum = '1001'"));
    }
};

const QString kFhbMine = QStringLiteral("140 BPM") + kLongTail + QStringLiteral(" REGULAR RHYTHM.");

// Changed again while the question was open (the other workstation saved FHB "150 BPM"): the
// question is asked again on FHB as it now stands, and the fetal sex typed here is saved with
// either answer; nothing this sheet holds is dropped.
TEST_F(SheetElsewhere, ChangedAgainWhileAskedIsAskedAgainAndTheEntryIsSaved) {
    struct AnsweredAgain {
        const char* name;
        int again;       // the answer to the question asked again
        QString stored;  // FHB|fetal sex
    };
    const AnsweredAgain answers[] = {
        {"Yes", vb::vbYes, kFhbMine + QStringLiteral("|FEMALE")},
        {"No", vb::vbNo, QStringLiteral("150 BPM|FEMALE")},
    };
    for (const AnsweredAgain& c : answers) {
        SCOPED_TRACE(c.name);
        openBothTypeFhb();
        if (HasFatalFailure()) return;
        dialogs.answer(vb::vbYes, QStringLiteral("FHB: \"...SEEN ON THE TRACING.\" is now")).meanwhile([&] {
            saveObstetric(desk.other(), {QStringLiteral("CEPHALIC"), QStringLiteral("1"), QStringLiteral("150 BPM")});
        });
        dialogs.answer(c.again, QStringLiteral(
                                    "The result of Request No. 1001 was changed again at another workstation while the question was open:\n\n"
                                    "FHB: \"") + QStringLiteral("140 BPM") + kLongTail + kTheirSentence +
                                    QStringLiteral("\" is now \"150 BPM\"; this entry: \"") + kFhbMine + QLatin1Char('"'));
        // Kept, the other's FHB is named as taken in.
        if (support::serverShaped()) dialogs.answer(vb::vbYes, kNotGivenBackAsked);
        if (c.again == vb::vbNo) dialogs.answer(vb::vbOK, QStringLiteral("saved with these values from another workstation, which this window now "
                                                                          "shows:\n\nFHB: \"150 BPM\""));
        desk.get<QPushButton>("cmdSave")->click();
        QApplication::processEvents();
        EXPECT_EQ(storedFhbAndSex(), c.stored);
        for (const QString& m : dialogs.messages()) EXPECT_FALSE(m.contains(QStringLiteral("Nothing was saved"))) << m.toStdString();
        EXPECT_TRUE(dialogs.allAnswersUsed());
        dialogs.clear();
        desk.window.reset();
    }
}

// The question asked again, in a real message box: Enter, Escape and the close box keep the
// other workstation's FHB there, and the fetal sex typed here is saved beside it.
TEST_F(SheetElsewhere, EnterEscapeAndTheCloseBoxOnTheQuestionAskedAgainSaveTheRest) {
    for (const support::Dismiss how : {support::Dismiss::Enter, support::Dismiss::Escape, support::Dismiss::CloseBox}) {
        SCOPED_TRACE(int(how));
        openStoredObstetric(desk);
        if (HasFatalFailure()) return;
        addTheirSentence(desk);
        typeMissingDate(desk, "dtpResultDate");
        typeMissingDate(desk, "dtpExamDate");
        typeAtEnd(desk.get("txtResult2"), QStringLiteral(" REGULAR RHYTHM."));
        typeAtEnd(desk.get("txtResult4"), QStringLiteral("FEMALE"));
        // A co-sonologist the database did not give back is asked about first (kept empty).
        auto* coSonologist = desk.get<QLineEdit>("txtRadio2");
        const bool asksCoSonologist = !coSonologist->placeholderText().isEmpty() && coSonologist->text().isEmpty();
        vb::DialogHandler* scripted = vb::setDialogHandler(nullptr);
        QStringList asked;
        {
            support::Autopilot pilot;
            if (asksCoSonologist) pilot.then(QStringLiteral("QMessageBox"), [](QWidget* box) { support::clickButton(box, QStringLiteral("&Yes")); });
            // A server that does not give back the dates and the co-sonologist: the save names this
            // entry's before it writes them, and the user says Yes.
            QString notGivenBack;
            const auto namesNotGivenBack = [&notGivenBack](support::Autopilot& p) {
                if (!support::serverShaped()) return;
                p.then(QStringLiteral("QMessageBox"), [&notGivenBack](QWidget* box) {
                    notGivenBack = static_cast<QMessageBox*>(box)->text();
                    support::clickButton(box, QStringLiteral("&Yes"));
                });
            };
            support::askedAgainAndLeft(
                pilot, [&] { saveObstetric(desk.other(), {QStringLiteral("CEPHALIC"), QStringLiteral("1"), QStringLiteral("150 BPM")}); }, how,
                asked, namesNotGivenBack);
            desk.get<QPushButton>("cmdSave")->click();
            QApplication::processEvents();
            EXPECT_TRUE(pilot.done());
            if (support::serverShaped()) {
                EXPECT_TRUE(notGivenBack.contains(kNotGivenBackAsked)) << notGivenBack.toStdString();
            }
        }
        vb::setDialogHandler(scripted);
        ASSERT_EQ(asked.size(), 3);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("FHB: \"...SEEN ON THE TRACING.\" is now"))) << asked[0].toStdString();
        EXPECT_TRUE(asked[1].contains(QStringLiteral("was changed again at another workstation while the question was open"))) << asked[1].toStdString();
        EXPECT_TRUE(asked[2].contains(QStringLiteral("FHB: \"150 BPM\""))) << asked[2].toStdString();
        EXPECT_EQ(storedFhbAndSex(), "150 BPM|FEMALE");
        desk.window.reset();
    }
}

// Save/Print of a sheet whose FHB another workstation changed meanwhile (this sheet typed the
// fetal sex only): the merged FHB is in the sheet and named to the user before anything prints,
// and the print holds it.
// The free-typed entry, both workstations on request 1001 before it had a result: the other saved
// its interpretation and radiologist first. Kept on No, their interpretation is shown in this
// window when the user is told and printed, beside the remarks only this window typed.
TEST_F(SheetElsewhere, FreeEntryBothBeganAsNewSavePrintShowsWhatWasTakenInBeforePrinting) {
    show(desk, new frmEntry)->LoadRequest(QStringLiteral("1001"));
    saveTheirFreeResult(desk);
    if (HasFatalFailure()) return;
    typeAtEnd(desk.get("txtInterpret"), QStringLiteral(" NOTED."));
    typeAtEnd(desk.get("rtfRemarks"), QStringLiteral("SEE PREVIOUS."));
    dialogs.answer(vb::vbNo, kMergeQuestion);
    QString shownWhenTold;
    dialogs.answer(vb::vbOK, QStringLiteral("The result of Request No. 1001 was saved with these values from another workstation, which this "
                                            "window now shows:\n\nInterpretation: \"") + kTheirs + QLatin1Char('"'))
        .meanwhile([&] { shownWhenTold = desk.get<QTextEdit>("txtInterpret")->toPlainText(); });
    QString printed;
    dialogs.onModal([&](QWidget*) {
        printed = report::lastDocument() ? report::lastDocument()->pageTexts().join(QLatin1Char('\n')) : QString();
    });
    desk.get<QPushButton>("cmdPrint")->click();
    QApplication::processEvents();
    EXPECT_EQ(shownWhenTold, kTheirs);
    EXPECT_TRUE(printed.contains(kTheirs)) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("NOTED."))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("SEE PREVIOUS."))) << printed.toStdString();
    EXPECT_EQ(freeResult(desk, QStringLiteral("1001")), kTheirs + QStringLiteral("|SEE PREVIOUS."));
}

TEST_F(SheetElsewhere, SavePrintTellsAndShowsWhatWasTakenInBeforePrinting) {
    openStoredObstetric(desk);
    if (HasFatalFailure()) return;
    saveObstetric(desk.other(), {QStringLiteral("CEPHALIC"), QStringLiteral("1"), QStringLiteral("150 BPM")});
    typeMissingDate(desk, "dtpResultDate");
    typeMissingDate(desk, "dtpExamDate");
    keepMissingCoSonologistEmpty(desk);
    typeAtEnd(desk.get("txtResult4"), QStringLiteral("FEMALE"));
    if (support::serverShaped()) dialogs.answer(vb::vbYes, kNotGivenBackAsked);
    QString shownWhenTold;
    dialogs.answer(vb::vbOK, QStringLiteral("The result of Request No. 1001 was saved with these values from another workstation, which this "
                                            "window now shows:\n\nFHB: \"150 BPM\""))
        .meanwhile([&] { shownWhenTold = desk.get<QLineEdit>("txtResult2")->text(); });
    QString printed;
    dialogs.onModal([&](QWidget*) {
        printed = report::lastDocument() ? report::lastDocument()->pageTexts().join(QLatin1Char('\n')) : QString();
    });
    desk.get<QPushButton>("cmdPrint")->click();
    QApplication::processEvents();
    EXPECT_EQ(shownWhenTold, "150 BPM") << "the sheet shows the merged value when the user is told";
    const std::vector<support::ScriptedDialogs::Shown>& shown = dialogs.shown();
    const auto told = std::find_if(shown.begin(), shown.end(), [](const auto& s) { return s.prompt.contains(QStringLiteral("FHB: \"150 BPM\"")); });
    const auto print = std::find_if(shown.begin(), shown.end(), [](const auto& s) { return s.kind == support::ScriptedDialogs::Shown::Modal; });
    ASSERT_NE(told, shown.end());
    ASSERT_NE(print, shown.end());
    EXPECT_LT(told - shown.begin(), print - shown.begin()) << "told before the print";
    EXPECT_TRUE(printed.contains(QStringLiteral("150 BPM"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("FEMALE"))) << printed.toStdString();
    EXPECT_EQ(storedRow(desk, QStringLiteral("select Result2, Result4 from RADIOLOGY..tbOBResult where RequestNum = '1001'")), "150 BPM|FEMALE");
}

}  // namespace
