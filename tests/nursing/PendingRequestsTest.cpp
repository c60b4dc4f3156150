// The pending ward requests of the nursing stations: the list, the take-over into the entry
// windows, the revoke and the consultation form.
#include "NursingFixture.h"

#include "common/frmReport.h"
#include "charges/NursingRequests.h"
#include "requests/frmInPatient.h"
#include "requests/frmNursingRequest.h"
#include "requests/frmOutPatient.h"
#include "shell/frmMain.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace nursingtest;

namespace {

// Grid columns the tests read by position: 2 is the list's IDNum column, 23 the patient type and
// 24 the request number. Every lookup of a request goes through column 24.
constexpr int colIDNum = 2, colPatientType = 23, colRequestNum = 24;

// Runs on the demo data set, so the pending requests the tests pick (5001 to 5005), their patients
// and rooms already exist. The base fixture gives each test a fresh database.
class PendingRequests : public Fixture {
protected:
    // The base default loads only the schema; Demo adds the seeded rows these tests depend on.
    PendingRequests() : Fixture(hospital::Data::Demo) {}

    // Shows the list modally and runs `action` on it while it is up.
    void withList(support::ScriptedDialogs& dlg, const std::function<void(frmNursingRequest&)>& action) {
        // The window lives on this frame, so the handler can compare the shown pointer with &w.
        // The window is destroyed only after showModal has returned.
        frmNursingRequest w;
        // The handler is called while the list is up, after it has loaded. Inside `action` a test
        // may register further onModal handlers for the windows it opens from the list.
        dlg.onModal([&](QWidget* shown) {
            // A failed ASSERT only returns from this lambda, so `action` is skipped and the
            // failure is recorded for the test.
            ASSERT_EQ(shown, &w);
            action(w);
        });
        // Does not return until the window closes, so all of `action` runs inside the modal
        // window.
        vb::showModal(&w);
    }

    // Makes the row of this request the current one.
    static void choose(frmNursingRequest& w, const QString& requestNum) {
        // rowWith starts after the fixed rows and returns -1 on a miss, so row > 0 means the
        // request is listed.
        const int row = rowWith(w.grdRequest, colRequestNum, requestNum);
        ASSERT_GT(row, 0) << "request " << requestNum.toStdString() << " is not listed";
        // The current row is what the double-click, Return, revoke and print act on.
        w.grdRequest->setRow(row);
    }

    QString status(const QString& requestNum) {
        // Reads the status straight from the table, not through the program. The tests use 'P' for
        // pending, 'S' once a save served the request and 'R' once it was revoked.
        return db.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where RequestNum = ?"), {requestNum});
    }

    // A pending request of patient 000104514 (OPD2410-0452) with the given patient type.
    void addRequest(int requestNum, const QString& type, const QString& hospNum = QStringLiteral("000104514"),
                    const QString& idNum = QStringLiteral("OPD2410-0452")) {
        // Goes through the arranging connection, so the insert is not recorded with the program's
        // statements. Status 'P' and revenue 'WC' (the session's section) make the request count
        // as pending and be listed.
        db.arranging().execute(db::sql(QStringLiteral("insert into STATION..tbNurseRequest (RequestNum, RevenueID, PatientType, HospNum, "
                                                 "IdNum, ItemID, ItemDesc, Quantity, DoctorID, Remarks, NurseID, StationID, "
                                                 "RequestDate, Status) values (?, 'WC', ?, ?, ?, 'WC001', "
                                                 "'PELVIC ULTRASOUND (OBSTETRIC)', 1, 'D0210', 'added', 'N0207', 'NS2', "
                                                 "'2024-10-16 14:00:00', 'P')"),
                                  {requestNum, type, hospNum, idNum}));
    }
};

}  // namespace

TEST_F(PendingRequests, ListShowsEveryRequestTheAlarmCountsInTheColumnsTheWindowReadsByPosition) {
    // Neither a served request nor one for another section is listed or counted.
    db.exec(QStringLiteral("insert into STATION.tbNurseRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum, ItemID, Status) "
                           "values (6001, 'WC', 'I', '000104512', '2410115', 'WC002', 'S'), "
                           "(6002, 'XR', 'I', '000104512', '2410115', 'XR001', 'P')"));
    support::ScriptedDialogs dlg;
    // Constructed but not yet shown, so the grid still has the headings the window sets itself,
    // before any loading.
    frmNursingRequest w;
    // Before the first loading the list names its first seven columns itself.
    const QStringList ownHeadings = {"Hospnum", "IDNum", "LastName", "Firstname", "Middlename", "ItemID", "ItemDesc"};
    // List columns 1 to 7 are compared with ownHeadings[0] to ownHeadings[6]; column 0 is not
    // checked.
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(w.grdRequest->TextMatrix(0, c), ownHeadings[c - 1]);

    // Runs once the list has loaded and is showing.
    dlg.onModal([&](QWidget*) {
        const vb::FlexGrid* g = w.grdRequest;
        // Rows() includes the heading row, so the 5 pending demo requests give Rows() == 6.
        EXPECT_EQ(g->Rows() - 1, pendingCount());
        EXPECT_EQ(pendingCount(), 5);
        // 6001 has status 'S' and 6002 has revenue 'XR', so neither may appear even though both
        // were inserted.
        EXPECT_EQ(rowWith(g, colRequestNum, QStringLiteral("6001")), -1);
        EXPECT_EQ(rowWith(g, colRequestNum, QStringLiteral("6002")), -1);

        // Request 5001 is the row whose cell values are checked one by one below.
        const int r = rowWith(g, colRequestNum, QStringLiteral("5001"));
        ASSERT_GT(r, 0);
        // Expected text per column for request 5001. Columns 17 and 22 are compared only by their
        // start, further down.
        const std::vector<std::pair<int, QString>> cells = {
            {1, "000104512"}, {2, "2410115"}, {3, "DIMACULANGAN"}, {4, "ROSALINDA"}, {5, "PANGANIBAN"}, {6, "WC001"},
            {7, "PELVIC ULTRASOUND (OBSTETRIC)"}, {10, "12 Sampaguita St."}, {11, "San Roque"}, {12, "MARISOL CITY"},
            {13, "F"}, {14, "2"}, {15, "03/14/1991"}, {16, "33"}, {18, "301-A"}, {19, "D0210"},
            {20, "BUENCAMINO, RAFAEL"}, {23, "I"}, {24, "5001"}, {25, "N0311"}};
        // The streamed column number tells which cell differed when a check fails.
        for (const auto& [col, text] : cells) EXPECT_EQ(g->TextMatrix(r, col), text) << "column " << col;
        // Only the date at the start of the cell is fixed, so the check is a prefix match.
        EXPECT_TRUE(g->TextMatrix(r, 17).startsWith("10/14/2024")) << g->TextMatrix(r, 17).toStdString();
        // Column 22 holds the remarks text, which is likewise checked only by its beginning.
        EXPECT_TRUE(g->TextMatrix(r, 22).startsWith("32 weeks AOG"));

        // isColumnHidden takes the 0-based grid index while the list numbers its columns from 1,
        // hence c - 1.
        for (int c : {1, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 23})
            EXPECT_TRUE(g->isColumnHidden(c - 1)) << "column " << c << " should be hidden";
        // These are the columns the user sees: the request number, ID number, names, examination
        // and remarks among them.
        for (int c : {2, 3, 4, 7, 9, 18, 22, 24, 25}) EXPECT_FALSE(g->isColumnHidden(c - 1)) << "column " << c;
        // Minimum widths, because a column may widen to fit its values.
        EXPECT_GE(g->ColWidth(9), 2100);
        EXPECT_GE(g->ColWidth(22), 5000);
        // After loading, the headings read the procedure's column names as words (the server
        // names its columns as it likes).
        if (!support::serverShaped()) {
            EXPECT_EQ(g->TextMatrix(0, 24), "Request No.");
            EXPECT_EQ(g->TextMatrix(0, 7), "Examination");
        }
    });
    vb::showModal(&w);
}

TEST_F(PendingRequests, OpeningTheListSetsTheFlagEvenWhenTheUserOnlyClosesIt) {
    support::ScriptedDialogs dlg;
    // The user only closes the list, without choosing or processing anything.
    withList(dlg, [](frmNursingRequest& w) { w.cmdClose->click(); });
    // SetUp cleared the flag, so true here proves that showing the list alone set it.
    EXPECT_TRUE(::session().NursingRequestFlag);
}

TEST_F(PendingRequests, InPatientRequestIsTakenOverSavedAndGoneFromTheListAndTheCount) {
    // The save of 5001 must lower this count by exactly one.
    const int before = pendingCount();
    support::ScriptedDialogs dlg;
    bool entryShown = false;
    withList(dlg, [&](frmNursingRequest& w) {
        // 5001 has patient type 'I' in the demo data, so the in-patient entry window must open.
        choose(w, "5001");
        // Registered from inside the list's handler, so it handles the next modal window: the
        // entry window opened by the Return key below.
        dlg.onModal([&](QWidget* shown) {
            entryShown = true;
            auto* in = qobject_cast<frmInPatient*>(shown);
            ASSERT_NE(in, nullptr) << "an in-patient request opens the in-patient entry";
            // The list must already be hidden when the entry window appears.
            EXPECT_FALSE(w.isVisible()) << "the list closes before the entry window shows";
            EXPECT_TRUE(in->NursingRequest());
            EXPECT_EQ(in->CurrentInPatientID(), "2410115");
            EXPECT_EQ(in->RoomClassID(), "A");
            EXPECT_EQ(in->RequestingNurse(), "N0311");
            EXPECT_TRUE(in->NursingRemarks().startsWith("32 weeks AOG"));
            // Each box must hold the request's patient data and be disabled, so a taken-over
            // patient cannot be edited.
            const std::vector<std::pair<QLineEdit*, QString>> boxes = {
                {in->txtHospNo, "000104512"}, {in->txtAdmNo, "2410115"}, {in->txtSname, "DIMACULANGAN"},
                {in->txtFname, "ROSALINDA"}, {in->txtMname, "PANGANIBAN"}, {in->txtRoomNo, "301-A"},
                {in->txtAdmDate, "10/14/2024"}, {in->txtBirth, "03/14/1991"}, {in->txtAge, "33"},
                {in->txtHouse, "12 Sampaguita St."}, {in->txtBarangay, "San Roque"}, {in->txtTown, "MARISOL CITY"}};
            for (const auto& [box, text] : boxes) {
                EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
                EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
            }
            // The demo row has "2" in column 14 and "F" in column 13, which select optCivil[2] and
            // optSex[1].
            EXPECT_TRUE(in->optCivil[2]->isChecked());
            EXPECT_TRUE(in->optSex[1]->isChecked());
            EXPECT_EQ(in->txtDoctorID->text(), "D0210");
            EXPECT_EQ(in->txtDoctor->text(), "BUENCAMINO, RAFAEL");
            // The request's line is in the grid, priced by the room's class.
            EXPECT_GT(rowWith(in->grdTable, 2, "WC001"), 0);

            // Queued before the save because cmdSave_Click shows its message box within the call.
            dlg.answer(vb::vbOK);  // "Saving completed..."
            // The save marks the request served and writes the charge, which the checks after the
            // list closes read.
            in->cmdSave_Click();
            EXPECT_FALSE(in->isVisible()) << "the entry window closes after its save";
        });
        // Return on the grid takes over the current request, just as a double-click does.
        support::pressKey(w.grdRequest, Qt::Key_Return);
    });
    // ASSERT, so the checks below cannot pass when the entry window never opened.
    ASSERT_TRUE(entryShown);
    EXPECT_EQ(dlg.lastMessage(), "Saving completed...");

    EXPECT_EQ(status("5001"), "S");
    // Exactly one charge line for this admission and exam must carry reference C1221W.
    EXPECT_EQ(db.scalar("select count(*) from RADIOLOGY..tbKRAVRequest where IDNum = '2410115' and ExamID = 'WC001' "
                        "and RefNum = 'C1221W'"),
              "1");
    EXPECT_EQ(pendingCount(), before - 1);
    // The list is opened again and reloaded: 5001 must be gone while 5002 is still listed, so the
    // removal is specific to the saved request.
    withList(dlg, [](frmNursingRequest& w) {
        EXPECT_EQ(rowWith(w.grdRequest, colRequestNum, "5001"), -1);
        EXPECT_GT(rowWith(w.grdRequest, colRequestNum, "5002"), 0);
    });
}

TEST_F(PendingRequests, OutPatientRequestIsTakenOverIntoTheOutPatientEntryAndServedByItsSave) {
    const int before = pendingCount();
    support::ScriptedDialogs dlg;
    bool entryShown = false;
    withList(dlg, [&](frmNursingRequest& w) {
        // 5005 is an out-patient request in the demo data.
        choose(w, "5005");
        dlg.onModal([&](QWidget* shown) {
            entryShown = true;
            auto* out = qobject_cast<frmOutPatient*>(shown);
            ASSERT_NE(out, nullptr);
            EXPECT_TRUE(out->NursingRequest());
            EXPECT_FALSE(out->CashRequest());
            // The entry is not a cash request and has an empty account.
            EXPECT_EQ(out->Account(), "");
            EXPECT_EQ(out->IDNum(), "OPD2410-0452");
            EXPECT_EQ(out->RequestingNurse(), "N0207");
            EXPECT_EQ(out->NursingRemarks(), "Under observation at NS2, decreased fetal movement.");
            const std::vector<std::pair<QLineEdit*, QString>> boxes = {
                {out->txtHospNo, "000104514"}, {out->txtOPDNo, "OPD2410-0452"}, {out->txtSname, "SANTILLAN"},
                {out->txtFname, "MARICEL"}, {out->txtMname, "DE GUZMAN"}, {out->txtRoomNo, "OPD"},
                {out->txtBirth, "07/21/1995"}, {out->txtAge, "29"}, {out->txtHouse, "7 Narra Lane"},
                {out->txtBarangay, "Bagong Silang"}, {out->txtTown, "DAMPALIT"}};
            for (const auto& [box, text] : boxes) {
                EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
                EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
            }
            // The patient's civil status selects optCivil[1].
            EXPECT_TRUE(out->optCivil[1]->isChecked());
            EXPECT_EQ(out->txtDoctorID->text(), "D0214");
            EXPECT_GT(rowWith(out->grdTable, 2, "WC003"), 0);
            // Taking a request over alone changes nothing in the database; only the save below
            // serves it.
            EXPECT_EQ(status("5005"), "P") << "a take-over alone changes nothing";

            dlg.answer(vb::vbOK);  // "Requests have been saved."
            out->cmdSave_Click();
            EXPECT_FALSE(out->isVisible());
        });
        // The double-click handler is called directly instead of pressing Return.
        w.grdRequest_DblClick();
    });
    EXPECT_TRUE(entryShown);
    EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
    EXPECT_EQ(status("5005"), "S");
    // The out-patient charge is stored with room "OPD", the value shown in txtRoomNo.
    EXPECT_EQ(db.scalar("select RoomID from RADIOLOGY..tbKRAVRequest where IDNum = 'OPD2410-0452' and RefNum = 'C1221W'"), "OPD");
    EXPECT_EQ(pendingCount(), before - 1);
}

// Only an exact upper-case "I" opens the in-patient window. "O", an empty type, "X" and a
// lower-case "i" all open the out-patient window.
TEST_F(PendingRequests, PatientTypeChoosesTheEntryWindow) {
    const std::vector<std::pair<QString, bool>> cases = {
        {"I", true}, {"O", false}, {"", false}, {"X", false}, {"i", false}};
    // Numbers start above 7000, clear of the demo's 5001 to 5005, and each case adds its own
    // request: the first gets 7001.
    int requestNum = 7000;
    for (const auto& [type, inPatient] : cases) {
        addRequest(++requestNum, type);
        support::ScriptedDialogs dlg;
        QString opened;
        withList(dlg, [&](frmNursingRequest& w) {
            choose(w, QString::number(requestNum));
            // Only the class name of the opened window is recorded; no case saves.
            dlg.onModal([&](QWidget* shown) { opened = shown->metaObject()->className(); });
            w.grdRequest_DblClick();
        });
        // The patient type is streamed so a failure names the case.
        EXPECT_EQ(opened, inPatient ? "frmInPatient" : "frmOutPatient") << "patient type \"" << type.toStdString() << "\"";
    }
}

TEST_F(PendingRequests, SexAndCivilStatusReachTheOptionButtons) {
    // Option indexes into optSex and optCivil. A civilOption of -1 means the buttons must look as
    // they do in a freshly built window.
    struct Case { QString sex, civil; int sexOption; int civilOption; };  // -1: as a fresh window has it
    const std::vector<Case> cases = {
        {"M", "0", 0, 0}, {"F", "5", 1, 5}, {"m", "3", 1, 3}, {"", "9", 1, -1}, {"M", "", 0, -1}, {"F", "x", 1, -1}};
    // A fresh window's default checks are recorded once and used for the -1 cases.
    frmOutPatient fresh;
    std::vector<bool> freshCivil;
    // freshCivil[i] is the default state of optCivil[i].
    for (QRadioButton* b : fresh.optCivil) freshCivil.push_back(b->isChecked());

    int requestNum = 7100;
    for (const Case& c : cases) {
        // Empty strings are stored as NULL through QVariant(), so the empty cases test NULL
        // columns.
        db.arranging().execute(db::sql("update PATIENT_DATA..tbMaster set Sex = ?, CivilStatus = ? where HospNum = '000104514'",
                                  {c.sex.isEmpty() ? QVariant() : c.sex, c.civil.isEmpty() ? QVariant() : c.civil}));
        // Every earlier pending request is set to 'R', so the new one is the only one listed. That
        // is why no choose call is needed before the double-click.
        db.arranging().execute(db::sql("update STATION..tbNurseRequest set Status = 'R' where Status = 'P'"));
        addRequest(++requestNum, "O");
        support::ScriptedDialogs dlg;
        withList(dlg, [&](frmNursingRequest& w) {
            dlg.onModal([&](QWidget* shown) {
                auto* out = qobject_cast<frmOutPatient*>(shown);
                ASSERT_NE(out, nullptr);
                EXPECT_TRUE(out->optSex[c.sexOption]->isChecked()) << "sex \"" << c.sex.toStdString() << "\"";
                // All six civil-status buttons are checked, so a wrong extra check also fails.
                for (int i = 0; i < 6; ++i) {
                    const bool want = c.civilOption < 0 ? bool(freshCivil[size_t(i)]) : i == c.civilOption;
                    EXPECT_EQ(out->optCivil[i]->isChecked(), want) << "civil \"" << c.civil.toStdString() << "\", option " << i;
                }
            });
            w.grdRequest_DblClick();
        });
    }
}

TEST_F(PendingRequests, InPatientWhoseRoomIsNotOnFileIsHandedOverWithoutRoomClass) {
    // 'ANNEX-9' is not in the room table, so the room-class lookup finds no row.
    db.exec(QStringLiteral("update PATIENT_DATA.tbPatient2 set RoomID = 'ANNEX-9' where IdNum = '2410121'"));
    support::ScriptedDialogs dlg;
    // The initial "unset" tells a handler that never ran apart from one that read an empty class.
    QString roomClass = "unset";
    withList(dlg, [&](frmNursingRequest& w) {
        choose(w, "5002");
        dlg.onModal([&](QWidget* shown) {
            auto* in = qobject_cast<frmInPatient*>(shown);
            ASSERT_NE(in, nullptr);
            roomClass = in->RoomClassID();
            EXPECT_EQ(in->txtRoomNo->text(), "ANNEX-9");
        });
        w.grdRequest_DblClick();
    });
    // With no room row found, an empty class is handed to the entry window.
    EXPECT_EQ(roomClass, "");
    // back() is the last lookup sent. It shows the room quoted as given, with a trailing space
    // after the statement.
    EXPECT_EQ(sentStarting("Select RoomClassID from build_file..tbCoRoom").back(),
              "Select RoomClassID from build_file..tbCoRoom Where RoomID = 'ANNEX-9' ");
}

TEST_F(PendingRequests, AnsweringNoToTheRevokeSendsNothingAndKeepsTheList) {
    support::ScriptedDialogs dlg;
    withList(dlg, [&](frmNursingRequest& w) {
        choose(w, "5003");
        // Cleared after choosing, so only statements caused by the revoke click are counted.
        clearSent();
        // The No answer is given together with the prompt the revoke is expected to show.
        dlg.answer(vb::vbNo, "Are you sure to revoke the request?");
        w.cmdCancel->click();
        // Answering No sends no statement at all.
        EXPECT_TRUE(sent().empty());
        EXPECT_GT(rowWith(w.grdRequest, colRequestNum, "5003"), 0);
    });
    // The list window is the first entry shown, the revoke question the second.
    ASSERT_EQ(dlg.shown().size(), 2u);  // the list, then the question
    EXPECT_EQ(dlg.shown()[1].prompt, "Are you sure to revoke the request?");
    EXPECT_EQ(dlg.shown()[1].title, "Notification");
    // Yes/No with the second button as default, so the default answer is No.
    EXPECT_EQ(dlg.shown()[1].style, vb::vbYesNo | vb::vbDefaultButton2);
    EXPECT_EQ(status("5003"), "P");
}

TEST_F(PendingRequests, RevokedRequestRecordsTheUserAndLeavesTheListAndTheCount) {
    const int before = pendingCount();
    support::ScriptedDialogs dlg;
    withList(dlg, [&](frmNursingRequest& w) {
        choose(w, "5003");
        // The row count before revoking; after the reload there must be one row fewer.
        const int rowsBefore = w.grdRequest->Rows();
        clearSent();
        // Yes answers the question, then OK answers the confirmation that follows it.
        dlg.answer(vb::vbYes, "Are you sure to revoke the request?").answer(vb::vbOK);
        w.cmdCancel->click();
        EXPECT_EQ(dlg.lastMessage(), "Request has been revoked.");
        EXPECT_EQ(dlg.shown().back().style, vb::vbInformation);
        // The list is read again from the database.
        EXPECT_EQ(sentStarting("RADIOLOGY..spRadio_RevokeNurseRequest"),
                  std::vector<QString>{"RADIOLOGY..spRadio_RevokeNurseRequest '5003','E1021'"});
        // The list procedure is the last statement sent: the grid was reloaded after the revoke.
        EXPECT_EQ(sent().back(), "RADIOLOGY..spOB_NurseRequest");
        EXPECT_EQ(w.grdRequest->Rows(), rowsBefore - 1);
        EXPECT_EQ(rowWith(w.grdRequest, colRequestNum, "5003"), -1);
        // Unlike a take-over, a revoke leaves the list open.
        EXPECT_TRUE(w.isVisible());
    });
    db::Recordset rs = db.query("select Status, StatusBy, StatusDate from STATION..tbNurseRequest where RequestNum = 5003");
    EXPECT_EQ(rs.text("Status"), "R");
    EXPECT_EQ(rs.text("StatusBy"), "E1021");
    // StatusDate equals the fixed server clock, so the time recorded is the server's.
    EXPECT_EQ(rs.dateTime("StatusDate"), serverToday());
    EXPECT_EQ(pendingCount(), before - 1);
    // The flag is set after this test's list was shown and processed.
    EXPECT_TRUE(::session().NursingRequestFlag);
}

TEST_F(PendingRequests, RevokingARequestServedMeanwhileSaysSoAndShowsTheListAsItIsNow) {
    support::ScriptedDialogs dlg;
    withList(dlg, [&](frmNursingRequest& w) {
        // Chosen before the change below, so the window still lists 5004 as pending.
        choose(w, "5004");
        // Another workstation saves the request's charge.
        db.exec("update STATION.tbNurseRequest set Status = 'S' where RequestNum = 5004");
        dlg.answer(vb::vbYes, "Are you sure to revoke the request?").answer(vb::vbOK);
        w.cmdCancel->click();
        // The message only has to contain this text.
        EXPECT_TRUE(dlg.lastMessage().contains("The request 5004 is no longer pending")) << dlg.lastMessage().toStdString();
        // The list shown afterwards is reloaded and no longer lists 5004.
        EXPECT_EQ(rowWith(w.grdRequest, colRequestNum, "5004"), -1);
    });
    // The success message must never appear.
    for (const QString& m : dlg.messages()) EXPECT_NE(m, "Request has been revoked.");
    // The status set by the other save stays 'S'; the revoke did not overwrite it.
    EXPECT_EQ(status("5004"), "S");
}

TEST_F(PendingRequests, ConsultationFormOfTheCurrentRequestIsPrintedAndTheRequestStaysListed) {
    support::ScriptedDialogs dlg;
    withList(dlg, [&](frmNursingRequest& w) {
        choose(w, "5002");
        dlg.onModal([&](QWidget* viewer) {
            // The consultation form opens in the report viewer with its own title.
            EXPECT_NE(qobject_cast<frmReport*>(viewer), nullptr);
            EXPECT_EQ(viewer->windowTitle(), "Consultation Form");
        });
        w.Command1->click();
        // Printing does not remove the request from the list.
        EXPECT_GT(rowWith(w.grdRequest, colRequestNum, "5002"), 0);
    });
    const QString text = printedText();
    // The text must hold the request's number, patient, examination, remarks and station, and the
    // hospital name from the session set in SetUp.
    for (const char* expected : {"CONSULTATION FORM", "5002", "OCAMPO, TERESA LIM", "PELVIC ULTRASOUND (GYNECOLOGIC)",
                                 "Abnormal uterine bleeding", "MARIBEL CATACUTAN", "NS3", "305", "SAINT BRENDALE MEDICAL CENTER"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // Printing leaves the request pending.
    EXPECT_EQ(status("5002"), "P");
}

TEST_F(PendingRequests, AnEmptyListOffersNothingToProcess) {
    // Every request is revoked, so the list loads empty.
    db.exec("update STATION.tbNurseRequest set Status = 'R'");
    support::ScriptedDialogs dlg;
    withList(dlg, [&](frmNursingRequest& w) {
        clearSent();
        // Print and revoke each show the same message; an OK is queued before each click.
        for (QPushButton* b : {w.Command1, w.cmdCancel}) {
            dlg.answer(vb::vbOK);
            b->click();
        }
        dlg.answer(vb::vbOK);
        // The double-click is refused the same way.
        w.grdRequest_DblClick();
        // None of the three actions sent a statement.
        EXPECT_TRUE(sent().empty());
        EXPECT_TRUE(w.isVisible());
    });
    // One identical message for each of the three actions.
    EXPECT_EQ(dlg.messages(), (std::vector<QString>(3, "There is no pending request in the list.")));
}

TEST_F(PendingRequests, DoubleClickOnThePendingPanelsPictureOpensTheList) {
    frmMain main;
    support::ScriptedDialogs dlg;
    bool listed = false;
    dlg.onModal([&](QWidget* shown) {
        auto* w = qobject_cast<frmNursingRequest*>(shown);
        ASSERT_NE(w, nullptr);
        // The list must show one data row per request the alarm's check counts.
        listed = w->grdRequest->Rows() - 1 == pendingCount();
    });
    // A double-click on the picture control named "Image6" opens the list.
    QTest::mouseDClick(support::find<QWidget>(&main, "Image6"), Qt::LeftButton);
    EXPECT_TRUE(listed);
}

TEST_F(PendingRequests, TheAlarmFallsSilentOnceEveryRequestHasBeenDealtWith) {
    std::vector<QString> sound;  // outlives the window, whose closing stops the sound
    frmMain main;
    // Each sound command is recorded instead of played; 0 is returned for every command.
    main.setSoundCommand([&](const QString& c) {
        sound.push_back(c);
        return 0;
    });
    QWidget* panel = support::find<QWidget>(&main, "pctPending");
    // One timer tick with requests still pending shows the panel.
    main.tmrTimer_Timer();
    EXPECT_FALSE(panel->isHidden());

    support::ScriptedDialogs dlg;
    withList(dlg, [&](frmNursingRequest& w) {
        // Always revokes row 1 because the list reloads after each revoke. The guard stops the
        // loop after 20 attempts even if a row would not go away.
        for (int guard = 0; guard < 20 && w.grdRequest->Rows() > 1; ++guard) {
            w.grdRequest->setRow(1);
            dlg.answer(vb::vbYes, "Are you sure to revoke the request?").answer(vb::vbOK);
            w.cmdCancel->click();
        }
    });
    EXPECT_EQ(pendingCount(), 0);
    // Cleared so only the commands of the next tick are compared.
    sound.clear();
    main.tmrTimer_Timer();
    EXPECT_TRUE(panel->isHidden());
    // The tick with nothing pending hides the panel and sends stop, then close, to the player.
    EXPECT_EQ(sound, (std::vector<QString>{"stop MP3Play", "close MP3Play"}));
}

// The domain class alone, without the window.
TEST_F(PendingRequests, TheRequestsAreListedRevokedAndPricedWithoutTheWindow) {
    // Built on the test's connection, with no window involved.
    const NursingRequests requests(db.conn());
    EXPECT_EQ(NursingRequests::ListStatement().render(), "RADIOLOGY..spOB_NurseRequest");
    // The room is trimmed: "  301-A " becomes '301-A'. The revoke statement below keeps "5003 "
    // exactly as given.
    EXPECT_EQ(NursingRequests::RoomClassStatement("  301-A ").render(), "Select RoomClassID from build_file..tbCoRoom Where RoomID = '301-A' ");
    EXPECT_EQ(NursingRequests::RevokeStatement("5003 ", "E1021").render(), "RADIOLOGY..spRadio_RevokeNurseRequest '5003 ','E1021'");

    EXPECT_EQ(requests.Pending().recordCount(), pendingCount());
    // The lookup trims the room the same way, so " 301-A " still finds class "A".
    EXPECT_EQ(requests.RoomClassOf(" 301-A "), "A");
    // A room that is not on file gives an empty class.
    EXPECT_EQ(requests.RoomClassOf("ANNEX-9"), "");

    requests.Revoke("5003", "E1021");
    EXPECT_EQ(status("5003"), "R");
    // A request served or revoked meanwhile is refused for good (never tried again).
    try {
        // A second revoke of the same request must throw db::Error of kind Refused; reaching the
        // next line is itself a failure.
        requests.Revoke("5003", "E1021");
        ADD_FAILURE() << "revoked twice";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Refused) << e.message().toStdString();
    }
}
