// What a save takes over is taken once, and a cancellation gives it back once: a paid (O.R.)
// line, a walk-in's and an in-patient's assessment not paid yet (each entry filled by the cash
// patient selection's own road, from its own list of the number's lines), a ward request and a
// repeat scan's two ward requests. For
// each, two entries hold the same thing (on one workstation, or the first saved at another): the
// first save takes it, the second is refused with the reason and writes nothing; the slip that
// took it is cancelled at two workstations at once (the second is told nothing was left and
// reverses nothing), it is pending again, and a new save takes it once more, once.
#include "assessment/frmCSEntry.h"
#include "assessment/frmLabRequest_.h"
#include "assessment/frmRequestLab.h"
#include "cash/CashRequests.h"
#include "cash/ChargeSlipRecords.h"
#include "cash/frmCancelChargeSlip.h"
#include "cash/frmCancellation.h"
#include "cash/frmCashPatient.h"
#include "cash/frmCashTrans.h"
#include "charges/CashHandOver.h"
#include "charges/ChargeLists.h"
#include "common/Globals.h"
#include "common/References.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "requests/EntryDriving.h"
#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "support/DemoPatients.h"
#include "support/LeftOut.h"
#include "support/OtherWorkstation.h"
#include "support/ScriptedDialogs.h"
#include "support/ReplacedProcedure.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace charges;

namespace {

using support::OtherWorkstation;

// One road that takes something over: an entry window holding it, the slip it was saved under
// (read after a save), and what still waits to be taken.
struct Road {
    const char* name;
    // A new entry window holding the thing, shown.
    std::function<std::unique_ptr<ChargeEntryWindow>(support::Session&, support::ScriptedDialogs&)> open;
    // What the second save is told.
    std::function<QString()> refusal;
    // The admission or OPD number and hospital number the slips are charged to.
    const char* patientNumber;
    const char* hospitalNumber;
    // How many of it are pending (cash items or ward requests).
    std::function<int(support::Session&)> pending;
    // After a cancellation, what the next take-over is held under (the cashier may have recorded
    // the payment meanwhile); empty: the same as before.
    std::function<void(support::Session&)> afterCancel;
};

// The cash items pending under a number, as the cash list shows them (by their places).
int cashItemsUnder(support::Session& s, const QString& number) {
    int n = 0;
    for (db::Recordset rs = cash::CashRequests(s.conn()).Pending(); !rs.eof(); rs.moveNext())
        if (rs.text(0).trimmed() == number) ++n;
    return n;
}

// The ward requests of a patient pending in the section's list (the 2nd and 24th places).
int wardRequestsOf(support::Session& s, const QString& admission) {
    int n = 0;
    db::Recordset rs = s.conn().open(db::proc(QStringLiteral("RADIOLOGY..spOB_NurseRequest")));
    for (; !rs.eof(); rs.moveNext())
        if (rs.text(1).trimmed() == admission) ++n;
    return n;
}

// A cash request window holding what the cash patient selection hands over for an out-patient's
// number (the out-patient road's list of its lines).
std::unique_ptr<ChargeEntryWindow> cashWindow(support::Session& s, const PatientDetails& patient, const QString& number) {
    auto w = std::make_unique<frmCashTrans>();
    w->setPatient(patient);
    db::Recordset rows = cash::CashRequests(s.conn()).OutPatientLines(number);
    w->setCashLines(number, cash::CashRequests(s.conn()).handOverLines(rows), cash::CashRequests::OutPatientLinesStatement(number));
    w->show();
    return w;
}

// The cash request window as the cash patient selection fills it for a walk-in found by her name
// in the walk-in list (the walk-in road's list of the number's lines).
std::unique_ptr<ChargeEntryWindow> walkInWindow(const QString& number, const QString& lastName) {
    frmCashPatient selection;
    selection.txtAssessNum->setText(number);
    selection.cboSearchBy->setEditText(QStringLiteral("Walk In"));
    selection.txtName->setText(lastName);
    selection.cmdSearch->click();
    auto w = std::make_unique<frmCashTrans>();
    EXPECT_TRUE(selection.FillWalkInCashTrans(*w));
    w->show();
    // A walk-in comes without a requesting doctor: the clerk gives the assessment's.
    EXPECT_TRUE(w->txtDoctorID->text().isEmpty());
    w->txtDoctorID->setText(QStringLiteral("D0214"));
    EXPECT_TRUE(w->txtDoctorID_Validate());
    return w;
}

// The entry an in-patient's cash request opens in, as the cash patient selection hands it over
// for the admission picked in the in-patient list (the in-patient road's list of the number's
// lines); shown as the road shows it, but not waited on.
std::unique_ptr<ChargeEntryWindow> inPatientWindow(support::ScriptedDialogs& dlg, const QString& number, const char* admission) {
    std::unique_ptr<frmOutPatient> w;
    charges::setInPatientCashEntry([&](QWidget*, const charges::CashHandOver& h) {
        w = std::make_unique<frmOutPatient>();
        w->lblRequestCaption->setText(h.caption);
        w->setPatient(h.patient);
        w->setCashLines(h.number, h.lines, h.linesRead);
        w->setNursingRequest(false);
    });
    frmCashPatient selection;
    selection.txtAssessNum->setText(number);
    selection.cboSearchBy->setEditText(QStringLiteral("In-Patient"));
    selection.txtName->setText(QStringLiteral("DIMACULANGAN"));
    dlg.onModal([admission](QWidget* inPatients) { requests_test::pickRow(inPatients, QString::fromLatin1(admission)); });
    selection.cmdSearch->click();
    charges::setInPatientCashEntry({});
    EXPECT_NE(w, nullptr);
    if (w) w->show();
    return w;
}

// The in-patient entry holding a patient's pending ward requests, as the pending list hands it over.
std::unique_ptr<ChargeEntryWindow> wardWindow(const PatientDetails& patient) {
    auto w = std::make_unique<frmInPatient>();
    w->setNursingRequest(true);
    w->setIDNum(patient.patientNumber);
    w->txtHospNo->setText(patient.hospitalNumber);
    w->txtAdmNo->setText(patient.patientNumber);
    w->txtRoomNo->setText(patient.room);
    w->show();
    return w;
}

QString heldNumber = QStringLiteral("OR0048245");  // the number the next cash window holds

const Road kRoads[] = {
    {"a paid O.R. line",
     [](support::Session& s, support::ScriptedDialogs&) { return cashWindow(s, support::demo::santos(), heldNumber); },
     [] { return QStringLiteral("was already saved under O.R. OR0048245"); }, "OPD2410-0453", "000104516",
     [](support::Session& s) { return cashItemsUnder(s, heldNumber); }, {}},
    {"a walk-in's assessment not paid yet",
     [](support::Session&, support::ScriptedDialogs&) { return walkInWindow(heldNumber, QStringLiteral("DELA PAZ")); },
     [] {
         return heldNumber.startsWith(QLatin1String("OR")) ? QStringLiteral("was already saved under O.R. ") + heldNumber
                                                           : QStringLiteral("of A24-00320 was already taken over into requests");
     },
     "CASH", "W000125",
     [](support::Session& s) { return cashItemsUnder(s, heldNumber); },
     // The cashier takes the payment after the slip was cancelled: the examination is pending
     // under its O.R. now.
     [](support::Session& s) {
         s.exec(QStringLiteral("update BILLING..tbCashAssessment set Ornumber = 'OR0049001', ORDate = '2024-10-16 10:00:00' "
                               "where AssessNum = 'A24-00320'"));
         heldNumber = QStringLiteral("OR0049001");
     }},
    {"an in-patient's assessment not paid yet",
     [](support::Session&, support::ScriptedDialogs& dlg) { return inPatientWindow(dlg, heldNumber, "2410115"); },
     [] { return QStringLiteral("(WC003) of WC1003 was already taken over into requests"); }, "2410115", "000104512",
     [](support::Session& s) { return cashItemsUnder(s, heldNumber); }, {}},
    {"a ward request",
     [](support::Session&, support::ScriptedDialogs&) { return wardWindow(support::demo::dimaculangan()); },
     [] {
         return QStringLiteral(
             "The ward request for PELVIC ULTRASOUND (OBSTETRIC) (WC001) was taken over or revoked at another workstation "
             "meanwhile");
     },
     "2410115", "000104512", [](support::Session& s) { return wardRequestsOf(s, QStringLiteral("2410115")); }, {}},
    {"a repeat scan's two ward requests",
     [](support::Session&, support::ScriptedDialogs&) { return wardWindow(support::demo::dimaculangan()); },
     [] { return QStringLiteral("was taken over or revoked at another workstation meanwhile"); }, "2410115", "000104512",
     [](support::Session& s) { return wardRequestsOf(s, QStringLiteral("2410115")); }, {}},
};

class TakeOnce : public ::testing::TestWithParam<std::tuple<int, bool>> {
protected:
    TakeOnce() {
        ::session().NursingRequestFlag = true;  // the pending list was opened
        heldNumber = road().name == std::string("a paid O.R. line")                        ? QStringLiteral("OR0048245")
                     : road().name == std::string("an in-patient's assessment not paid yet") ? QStringLiteral("WC1003")
                                                                                             : QStringLiteral("A24-00320");
        // A repeat scan: the ward asked for the same examination twice (filed by the nursing
        // station, outside the program).
        if (road().name == std::string("a repeat scan's two ward requests"))
            s.exec(QStringLiteral("insert into STATION..tbNurseRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum, ItemID, "
                                  "ItemDesc, Quantity, DoctorID, RequestDate, Status) values (5101, 'WC', 'I', '000104512', "
                                  "'2410115', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 'D0210', '2024-10-16 09:00:00', 'P')"));
    }

    const Road& road() const { return kRoads[std::get<0>(GetParam())]; }
    bool firstAtAnotherWorkstation() const { return std::get<1>(GetParam()); }

    // Saves a window; what the user was told last ("Saving completed..." from the in-patient
    // entry, read as the cash entry's "Requests have been saved.").
    QString save(ChargeEntryWindow& w) {
        dlg.answer(vb::vbOK);
        w.cmdSave->click();
        const QString told = dlg.lastMessage();
        return told == QLatin1String("Saving completed...") ? QStringLiteral("Requests have been saved.") : told;
    }
    QString standingLines() {
        return s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where IDNum = ? and Status <> 'C'"),
                        {QString::fromLatin1(road().patientNumber)});
    }
    QString counter() { return s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")); }

    // The slip the last save took things under: the patient's newest standing reference.
    QString lastSlip() {
        return s.scalar(QStringLiteral("select RefNum from RADIOLOGY..tbKRAVRequest where IDNum = ? and Status <> 'C' "
                                       "order by RequestNum desc limit 1"),
                        {QString::fromLatin1(road().patientNumber)});
    }

    // Reversing entries written for a slip.
    int reversals(const QString& slip) {
        return s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVCancellation where RefNum = ?"), {slip}).toInt();
    }

    // Cancels a slip by the window its reference takes, at two workstations, both windows opened
    // on it before either cancels: a paid one request by request (each request twice), any other
    // as a whole. The first cancellation gives back what the slip took; the second is told that
    // nothing was left and reverses nothing.
    void cancel(const QString& slip) {
        std::vector<QString> requests;
        for (db::Recordset rs = cash::ChargeSlipRecords(s.conn()).SlipLines(slip); !rs.eof(); rs.moveNext())
            requests.push_back(rs.text(0));
        ASSERT_FALSE(requests.empty());
        OtherWorkstation other(s);
        if (references::IsORNumber(slip)) {
            for (const QString& request : requests) {
                frmCancellation there, here;
                for (frmCancellation* w : {&there, &here}) {
                    w->setRequestNum(request);
                    w->show();
                    ASSERT_TRUE(w->isVisible());
                }
                other.run([&] {
                    dlg.answer(vb::vbYes, "Cancel request");
                    there.cmdSave->click();
                });
                EXPECT_FALSE(there.isVisible());
                const int reversed = reversals(slip);
                dlg.answer(vb::vbYes, "Cancel request").answer(vb::vbOK, "Nothing was cancelled");
                here.cmdSave->click();
                EXPECT_EQ(dlg.lastMessage(), QStringLiteral("Nothing was cancelled: request %1 is not open for cancellation.").arg(request));
                EXPECT_EQ(reversals(slip), reversed) << "nothing reversed twice";
            }
        } else {
            frmCancelChargeSlip there, here;
            for (frmCancelChargeSlip* w : {&there, &here}) {
                w->setHospNum(QString::fromLatin1(road().hospitalNumber));
                w->setIDNum(QString::fromLatin1(road().patientNumber));
                w->setRefNum(slip);
                w->setTransDate(QStringLiteral("10/16/2024"));
                w->show();
                ASSERT_EQ(w->grdExams->Rows(), int(requests.size()) + 1);
            }
            other.run([&] {
                dlg.answer(vb::vbYes, "Cancel every line").answer(vb::vbOK, "Charge slip cancellation completed.");
                there.cmdSave->click();
            });
            EXPECT_FALSE(there.isVisible());
            const int reversed = reversals(slip);
            EXPECT_GE(reversed, int(requests.size()));
            dlg.answer(vb::vbYes, "Cancel every line").answer(vb::vbOK, "were cancelled meanwhile");
            here.cmdSave->click();
            EXPECT_EQ(dlg.lastMessage(),
                      QStringLiteral("Nothing was cancelled: the lines of charge slip %1 were cancelled meanwhile.").arg(slip));
            EXPECT_TRUE(here.isVisible());
            EXPECT_EQ(here.grdExams->Rows(), 1) << "the window shows that nothing stands";
            EXPECT_EQ(reversals(slip), reversed) << "nothing reversed twice";
        }
        EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = ? and Status <> 'C'"), {slip}),
                  "0");
    }

    // Two entries hold it; the first save takes it (here or at another workstation), the second
    // is refused and writes nothing.
    void takeOnce() {
        const int pendingBefore = road().pending(s);
        ASSERT_GT(pendingBefore, 0);
        auto first = road().open(s, dlg);
        auto second = road().open(s, dlg);
        const QString standing = standingLines();
        if (firstAtAnotherWorkstation()) {
            OtherWorkstation other(s);
            other.run([&] { EXPECT_EQ(save(*first), "Requests have been saved.") << road().name; });
        } else {
            EXPECT_EQ(save(*first), "Requests have been saved.") << road().name;
        }
        EXPECT_FALSE(first->isVisible());
        EXPECT_EQ(road().pending(s), 0) << "everything the entry held was taken";
        EXPECT_EQ(standingLines().toInt(), standing.toInt() + pendingBefore);

        const QString slipCounter = counter(), afterFirst = standingLines();
        const QString told = save(*second);
        EXPECT_TRUE(told.contains(road().refusal())) << told.toStdString();
        EXPECT_TRUE(told.contains("Nothing was saved")) << told.toStdString();
        EXPECT_TRUE(second->isVisible());
        EXPECT_EQ(standingLines(), afterFirst);
        EXPECT_EQ(counter(), slipCounter);
    }

    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
};

}  // namespace

TEST_P(TakeOnce, IsTakenOnceAndGivenBackOnceByItsCancellation) {
    SCOPED_TRACE(road().name);
    const int pending = road().pending(s);
    takeOnce();
    if (HasFatalFailure()) return;

    const QString slip = lastSlip();
    cancel(slip);
    if (HasFatalFailure()) return;
    if (road().afterCancel) road().afterCancel(s);
    EXPECT_EQ(road().pending(s), pending) << "the cancelled slip gave back what it took";

    takeOnce();
}

// On a server whose procedures do no more than their documented answers (a line taken over, or a
// ward request served, still listed; the line taken chosen by patient and examination alone; a
// cancellation that gives nothing back), each road still completes as the clerk expects: the
// save is saved, its slip cancelled once at two workstations. What the stand-in's extras
// guarantee is what is lost there (the lists go on showing what was taken).
TEST_P(TakeOnce, CompletesOnAServerThatDoesNoMoreThanItsProcedures) {
    SCOPED_TRACE(road().name);
    const support::LeftOut less{hospital::Extra::TakenLineUnlisted, hospital::Extra::NumbersOwnLine,
                                hospital::Extra::CancellationGivesBack, hospital::Extra::ServedRequestUnlisted};
    const bool ward = std::string(road().name).find("ward request") != std::string::npos;
    // What the server lists of it: the number's cash items, or the patient's ward requests.
    const auto listed = [&] {
        if (!ward) return road().pending(s);
        return int(ChargeLists(s.conn()).nursingRequestLines(QString::fromLatin1(road().patientNumber)).recordCount());
    };
    const int listedBefore = listed();
    ASSERT_GT(listedBefore, 0);
    auto w = road().open(s, dlg);
    const QString standing = standingLines();
    if (firstAtAnotherWorkstation()) {
        OtherWorkstation other(s);
        other.run([&] { EXPECT_EQ(save(*w), "Requests have been saved."); });
    } else {
        EXPECT_EQ(save(*w), "Requests have been saved.");
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_GT(standingLines().toInt(), standing.toInt());
    EXPECT_EQ(listed(), listedBefore) << "the server's list still shows what was taken";

    cancel(lastSlip());
}

namespace {

using RoadCase = ::testing::TestParamInfo<std::tuple<int, bool>>;
std::string caseName(const RoadCase& c) {
    static const char* const kNames[] = {"PaidORLine", "WalkInsAssessment", "InPatientsAssessment", "WardRequest", "RepeatScan"};
    return std::string(kNames[std::get<0>(c.param)]) + (std::get<1>(c.param) ? "_FirstAtAnotherWorkstation" : "_TwoEntries");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Roads, TakeOnce, ::testing::Combine(::testing::Range(0, int(std::size(kRoads))), ::testing::Bool()),
                         caseName);

// ---- a ward request is claimed by what the nursing report serves: one of the patient's pending
// requests of the line's examination, whatever request value the line carries

namespace {

class WardClaim : public ::testing::Test {
protected:
    WardClaim() {
        ::session().NursingRequestFlag = true;
        s.exec(QStringLiteral("delete from STATION..tbNurseRequest where IdNum = '2410115'"));
        linesBefore = s.scalar(QStringLiteral("select max(RequestNum) from RADIOLOGY..tbKRAVRequest"));
    }
    // A request of the patient for the pelvic ultrasound, filed now and asked for at `asked`.
    void file(int number, const char* asked) {
        s.exec(QStringLiteral("insert into STATION..tbNurseRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum, ItemID, "
                              "ItemDesc, Quantity, DoctorID, RequestDate, Status) values (%1, 'WC', 'I', '000104512', '2410115', "
                              "'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 'D0210', '%2', 'P')")
                   .arg(number)
                   .arg(QString::fromLatin1(asked)));
    }
    QString statusOf(int request) {
        return s.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where RequestNum = ?"), {request});
    }
    QString save(ChargeEntryWindow& w) {
        dlg.answer(vb::vbOK, "Saving completed...");
        w.cmdSave->click();
        return dlg.lastMessage();
    }
    // The request values of the patient's pelvic ultrasound lines saved here and standing, in the
    // order saved.
    QStringList standingRequestValues() {
        QStringList out;
        db::Recordset rs = s.query(QStringLiteral("select RequestValue from RADIOLOGY..tbKRAVRequest where IDNum = '2410115' "
                                                  "and ExamID = 'WC001' and Status <> 'C' and RequestNum > ? order by RequestNum"),
                                   {linesBefore});
        for (; !rs.eof(); rs.moveNext()) out << rs.text(0);
        return out;
    }

    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
    QString linesBefore;
};

}  // namespace

// The request value is a further value of the line that the save hands on: a server that gives
// the line's own label there still has its request taken over and served.
TEST_F(WardClaim, ASaveSucceedsWhereTheRequestValueIsAnotherValueOfTheLine) {
    file(5101, "2024-10-16 09:00:00");
    const support::ReplacedProcedure lines(
        QStringLiteral("RADIOLOGY..spOB_NurseRequestByIdNum"), 1, 1, [](db::ProcCall& c) {
            return c.query(QStringLiteral("select RevenueID as Department, ItemID as Code, ItemDesc as Exam, Quantity, "
                                          "'1500.00' as Amount, 'L' || RequestNum || '-1' as RequestValue "
                                          "from STATION.tbNurseRequest where IdNum = ? and Status = 'P' order by RequestNum"),
                           {c.trimmed(0)});
        });
    auto w = wardWindow(support::demo::dimaculangan());
    ASSERT_EQ(w->grdTable->TextMatrix(1, kNursingRequestValueColumn), "L5101-1");
    EXPECT_EQ(save(*w), "Saving completed...");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(statusOf(5101), "S");
    const auto sent = s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveInCharge"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].contains("'L5101-1'")) << "handed on unchanged: " << sent[0].toStdString();

    // Nothing is left to take: a second entry of the same request is refused.
    file(5102, "2024-10-16 09:30:00");
    auto again = wardWindow(support::demo::dimaculangan());
    s.exec(QStringLiteral("update STATION..tbNurseRequest set Status = 'R' where RequestNum = 5102"));
    dlg.answer(vb::vbOK, "was taken over or revoked at another workstation meanwhile");
    again->cmdSave->click();
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(standingRequestValues().size(), 1);
}

// Requests asked for out of the order they were filed in: the report serves the oldest asked,
// not the one the line names. Two workstations, each holding the one request it saw, each serve
// one; no request is served twice or left standing without its line, and a cancellation gives
// back the request its line served.
TEST_F(WardClaim, RequestsFiledOutOfTimeOrderAreServedOneALine) {
    file(5101, "2024-10-16 09:00:00");
    auto here = wardWindow(support::demo::dimaculangan());
    ASSERT_EQ(here->grdTable->TextMatrix(1, colCode), "WC001");
    ASSERT_EQ(here->grdTable->TextMatrix(2, colCode), "") << "the one request filed yet";
    file(5102, "2024-10-16 08:00:00");  // asked earlier, filed later
    EXPECT_EQ(save(*here), "Saving completed...");
    EXPECT_EQ(statusOf(5102), "S") << "the oldest asked is served";
    EXPECT_EQ(statusOf(5101), "P");

    OtherWorkstation other(s);
    other.run([&] {
        auto there = wardWindow(support::demo::dimaculangan());
        ASSERT_EQ(there->grdTable->TextMatrix(1, colCode), "WC001");
        ASSERT_EQ(there->grdTable->TextMatrix(2, colCode), "") << "the one request still pending";
        EXPECT_EQ(save(*there), "Saving completed...");
    });
    EXPECT_EQ(statusOf(5101), "S");
    QStringList values = standingRequestValues();
    ASSERT_EQ(values.size(), 2) << "one line a request";
    values.sort();
    EXPECT_EQ(values, (QStringList{"5101", "5102"})) << "each line names the request it served";

    // Cancelling the first slip gives back the request its line served.
    const QString firstSlip = s.scalar(QStringLiteral("select RefNum from RADIOLOGY..tbKRAVRequest where IDNum = '2410115' "
                                                      "and ExamID = 'WC001' and RequestNum > ? order by RequestNum limit 1"),
                                       {linesBefore});
    frmCancelChargeSlip cancel;
    cancel.setHospNum(QStringLiteral("000104512"));
    cancel.setIDNum(QStringLiteral("2410115"));
    cancel.setRefNum(firstSlip);
    cancel.setTransDate(QStringLiteral("10/16/2024"));
    cancel.show();
    dlg.answer(vb::vbYes, "Cancel every line").answer(vb::vbOK, "Charge slip cancellation completed.");
    cancel.cmdSave->click();
    EXPECT_EQ(statusOf(5102), "P");
    EXPECT_EQ(statusOf(5101), "S");
}

// ---- the nursing log book: laboratory exams and central-supply items, each requested once unless
// the user, told of the other request, repeats it knowingly

namespace {

// One item requested for the admission 2410115 through a request window, and what the log book
// holds of it before: the entry's question and the user's answer, if any.
// The windows that send to the log book.
enum class LogBookWindow { CentralSupply, Laboratory, OlderLaboratory };

struct LogBookRoad {
    const char* name;
    LogBookWindow window;
    const char* code;
    const char* description;  // as the log book files it
    const char* entryQuestion;  // asked when the item is entered ("" none); the user goes on
    int entryAnswer;
};

const LogBookRoad kLogBookRoads[] = {
    {"SupplyNotRequestedBefore", LogBookWindow::CentralSupply, "30101", "ULTRASOUND TRANSMISSION GEL 250ML", "", 0},
    {"SupplyProcessedToday", LogBookWindow::CentralSupply, "30102", "PROBE COVER, LATEX-FREE", "PROCCESSED TODAY AT 10/16/2024 09:00:00", vb::vbYes},
    {"ExamNotRequestedBefore", LogBookWindow::Laboratory, "L102", "BLOOD TYPING WITH RH", "", 0},
    {"ExamAlreadyRequested", LogBookWindow::Laboratory, "L101", "COMPLETE BLOOD COUNT", "already requested at 10/16/2024 08:00:00",
     vb::vbOK},
    // The older laboratory window asks nothing when an exam is entered: a request standing then
    // is no one's taking meanwhile.
    {"ExamAlreadyRequestedInTheOlderWindow", LogBookWindow::OlderLaboratory, "L101", "COMPLETE BLOOD COUNT", "", 0},
};

// The road, whether the first save is made at another workstation, and whether the second user,
// told, sends the item anyway.
class LogBookTakeOnce : public ::testing::TestWithParam<std::tuple<int, bool, bool>> {
protected:
    const LogBookRoad& road() const { return kLogBookRoads[std::get<0>(GetParam())]; }
    bool firstAtAnotherWorkstation() const { return std::get<1>(GetParam()); }
    bool sendAnyway() const { return std::get<2>(GetParam()); }

    // A request window for the admission with the road's item entered, as the user types it.
    std::unique_ptr<vb::Form> open() {
        if (road().window == LogBookWindow::OlderLaboratory) {
            auto w = std::make_unique<assessment::frmLabRequest_>();
            w->show();
            findPatient(*w);
            // The code, its name as it stands, the quantity and the remarks.
            support::typeKeys(w.get(), QString::fromLatin1(road().code) + "\n\n1\n\n");
            EXPECT_EQ(support::find<vb::FlexGrid>(w.get(), "mshflexEntry")->TextMatrix(1, 1), road().code);
            EXPECT_FALSE(support::find<vb::FlexGrid>(w.get(), "mshflexEntry")->TextMatrix(1, 4).isEmpty()) << "priced";
            return w;
        }
        if (road().window == LogBookWindow::Laboratory) {
            auto w = std::make_unique<assessment::frmRequestLab>();
            w->show();
            dlg.onModal([this](QWidget* entry) {
                if (*road().entryQuestion) dlg.answer(road().entryAnswer, road().entryQuestion);
                dlg.onModal([](QWidget* remarks) { support::find<QPushButton>(remarks, "Command1")->click(); });
                support::typeKeys(entry, QString::fromLatin1(road().code) + "\n");
                auto* grid = support::find<vb::FlexGrid>(entry, "mshflexEntry");
                EXPECT_EQ(grid->TextMatrix(1, 1), road().code);
                support::typeKeys(entry, "\n\n");  // the stat flag and the remarks as they stand
                support::find<QPushButton>(entry, "cmdOption(0)")->click();
            });
            findPatient(*w);
            EXPECT_EQ(support::find<vb::FlexGrid>(w.get(), "mshflexOrders")->TextMatrix(1, 2), road().code);
            return w;
        }
        auto w = std::make_unique<assessment::frmCSEntry>();
        w->show();
        findPatient(*w);
        if (*road().entryQuestion) dlg.answer(road().entryAnswer, road().entryQuestion);
        support::typeKeys(w.get(), QString::fromLatin1(road().code) + "\n1\n\n");
        EXPECT_EQ(support::find<vb::FlexGrid>(w.get(), "mshflexEntry")->TextMatrix(1, 1), road().code);
        return w;
    }
    void findPatient(vb::Form& w) {
        support::find<QRadioButton>(&w, "optType(2)")->click();
        auto* name = support::find<QLineEdit>(&w, "txtPname");
        QTest::mouseClick(name, Qt::LeftButton);
        name->setFocus();
        support::typeKeys(&w, "2410115\n");
        EXPECT_EQ(support::find<QLineEdit>(&w, "txtIdNum")->text().trimmed(), "2410115");
    }
    QPushButton* saveButton(vb::Form& w) {
        return support::find<QPushButton>(&w, road().window == LogBookWindow::Laboratory ? "cmdSave" : "cmdMedOption(0)");
    }
    // The item's pending requests in the log book.
    int pending() {
        return s.scalar(QStringLiteral("select count(*) from STATION..tbNurseLogBook where IdNum = '2410115' and ItemID = ? "
                                       "and Status = 'P'"),
                        {QString::fromLatin1(road().code)})
            .toInt();
    }

    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
};

TEST_P(LogBookTakeOnce, TheSecondRequestOfTheSameItemIsToldAndSendsOnlyWhenTheUserKnowinglyRepeatsIt) {
    const int before = pending();
    auto first = open();
    auto second = open();

    auto saveFirst = [&] {
        dlg.answer(vb::vbOK, "1 item was sent to the nursing log book.");
        saveButton(*first)->click();
    };
    if (firstAtAnotherWorkstation()) OtherWorkstation(s).run(saveFirst);
    else saveFirst();
    EXPECT_FALSE(first->isVisible());
    ASSERT_EQ(pending(), before + 1);

    // The second save finds the item taken meanwhile: nothing is sent while the user is told.
    const QString told = QStringLiteral("%1 (%2) was requested meanwhile, at 10/16/2024 10:30:00.")
                             .arg(QString::fromLatin1(road().description), QString::fromLatin1(road().code));
    dlg.answer(sendAnyway() ? vb::vbYes : vb::vbNo, told);
    if (sendAnyway()) dlg.answer(vb::vbOK, "1 item was sent to the nursing log book.");
    saveButton(*second)->click();
    EXPECT_TRUE(dlg.messages().size() >= 1 && dlg.messages()[dlg.messages().size() - (sendAnyway() ? 2 : 1)].startsWith("Nothing was saved"))
        << dlg.lastMessage().toStdString();
    EXPECT_TRUE(dlg.allAnswersUsed());
    if (sendAnyway()) {
        EXPECT_EQ(pending(), before + 2) << "the user repeats the request knowingly";
        EXPECT_FALSE(second->isVisible());
        return;
    }
    EXPECT_EQ(pending(), before + 1);
    EXPECT_TRUE(second->isVisible());
    const bool orders = road().window == LogBookWindow::Laboratory;
    EXPECT_EQ(support::find<vb::FlexGrid>(second.get(), orders ? "mshflexOrders" : "mshflexEntry")->TextMatrix(1, orders ? 2 : 1),
              road().code)
        << "the item stays on the window";

    // Saved again, it is refused again: nothing the first save sent is sent twice.
    dlg.answer(vb::vbNo, told);
    saveButton(*second)->click();
    EXPECT_EQ(pending(), before + 1);
}

std::string logBookCaseName(const ::testing::TestParamInfo<std::tuple<int, bool, bool>>& c) {
    return std::string(kLogBookRoads[std::get<0>(c.param)].name) +
           (std::get<1>(c.param) ? "_FirstAtAnotherWorkstation" : "_TwoEntries") +
           (std::get<2>(c.param) ? "_SentAnyway" : "_NotSent");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Items, LogBookTakeOnce,
                         ::testing::Combine(::testing::Range(0, int(std::size(kLogBookRoads))), ::testing::Bool(),
                                            ::testing::Bool()),
                         logBookCaseName);
