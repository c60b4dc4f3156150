#pragma once
// A logged-in run on a small register of requests and results, and a result sheet that stands in
// for the sheets of the formats: it records how it was opened and saves when the test says so.
#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "results/formatted/ResultSheet.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// The texts of one column of a list, below its heading row.
inline QStringList column(vb::FlexGrid* grid, int col) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, col);
    return out;
}


namespace roads_test {

// Free-typed results: 2003 not verified, 2008 verified by E2002.
// Patients: DELA CRUZ (results "2", "" and a pending request), BAUTISTA (no middle name; results
// "5" and one of the unknown code "Z"), LUNA (a pending request only), REYES (a cancelled result).
inline const char* const kRegister = R"(
insert into RADIOLOGY..tbRadioResultFormat ([Format], FormatName) values ('2', 'OBSTETRIC REPORT'), ('3', 'CONGENITAL ANOMALY SCAN'),
  ('4', 'BIOPHYSICAL PROFILE'), ('5', 'FIRST TRIMESTER REPORT'), ('6', 'GYNECOLOGIC REPORT'), ('7', 'GYNECOLOGIC REPORT (HSSG)'),
  ('8', 'TWIN REPORT'), ('9', 'TWIN FIRST TRIMESTER REPORT');
insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus, BirthDate, HouseStreet, Barangay,
  Town, Province, TelNum, UltraNum) values
  ('H001', 'DELA CRUZ', 'MARIA', 'SANTOS', 'F', '2', '1990-05-01', '12 ROSE ST.', NULL, 'MARISOL CITY', 'ISLA VERDE', '555-0199', 'U-7001'),
  ('H002', 'BAUTISTA', 'ELENA', NULL, 'F', '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('H003', 'LUNA', 'ROSA', 'PEREZ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('H004', 'REYES', 'CARMEN', 'DIAZ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
insert into BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Title) values
  ('R01', 'REYES', 'JOSE', 'MARIA', 'M.D., FPCR'), ('R02', 'LIM', 'ANNA', 'CRUZ', NULL), ('D01', 'SORIANO', 'PEDRO', 'LUIS', 'M.D.');
insert into BUILD_FILE..tbCoEmployee (EmployeeID, LastName, FirstName, MiddleName) values
  ('E1001', 'CRUZ', 'ANA', 'LOPEZ'), ('E2002', 'TAN', 'VERA', 'MAE');
insert into RADIOLOGY..tbRadioFileNum (RevenueID, FileNum, HospNum) values ('WC', '30001', 'H001'), ('XM', '90001', 'H002');
insert into RADIOLOGY..tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, ItemType, ExamID, Description, FormType, TransDate, Status) values
  (2001, 'C2001W', 'H001', '2501001', 'WC', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', NULL, '2025-01-10 09:00:00', 'W'),
  (2002, 'C2002W', 'H001', '2501001', 'WC', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', '2', '2025-01-08 09:00:00', 'R'),
  (2003, 'C2003W', 'H001', 'OPD2501-0003', 'WC', 'E', 'WC009', 'BREAST ULTRASOUND', '', '2025-01-05 09:00:00', 'R'),
  (2004, 'C2004W', 'H002', 'OPD2501-0004', 'WC', 'E', 'WC004', 'FIRST TRIMESTER ULTRASOUND', '5', '2025-01-09 09:00:00', 'W'),
  (2005, 'C2005W', 'H002', 'OPD2501-0004', 'WC', 'E', 'WC004', 'FIRST TRIMESTER ULTRASOUND', 'Z', '2025-01-07 09:00:00', 'R'),
  (2006, 'C2006W', 'H003', '2501006', 'WC', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', NULL, '2025-01-10 10:00:00', 'W'),
  (2007, 'C2007W', 'H004', '2501007', 'WC', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', '2', '2025-01-10 11:00:00', 'C'),
  (2008, 'C2008W', 'H002', 'OPD2501-0004', 'WC', 'E', 'WC009', 'BREAST ULTRASOUND', '', '2025-01-06 09:00:00', 'R');
insert into RADIOLOGY..tbKRAVResult (RequestNum, HospNum, IDNum, ExamCode, TransDate, ResultDate, DoctorID, RadCode, CoRadCode,
  Interpretation, Remarks, RoomID, FileNum, ControlNum, Examination, EncoderID, VerifyByID) values
  ('2003', 'H001', 'OPD2501-0003', 'WC009', '2025-01-05 09:00:00', '2025-01-06 00:00:00', 'D01', 'R01', 'R02',
   'NO MASS SEEN.', 'FOLLOW UP IN 6 MONTHS', 'OPD', '30001', '0000000004', 'BREAST ULTRASOUND', 'E1001', NULL),
  ('2008', 'H002', 'OPD2501-0004', 'WC009', '2025-01-06 09:00:00', '2025-01-07 00:00:00', 'D01', 'R01', NULL,
   'BENIGN CYST.', NULL, 'OPD', NULL, '0000000001', 'BREAST ULTRASOUND', 'E1001', 'E2002');
)";

// How a result sheet was opened: its window, the request number it shows and the format code of the
// sheet's own save.
struct SheetOpening {
    QString window, requestNum, resultFormType;
};

// The row of a list grid that holds `text` in column `col`, made current; -1 when none.
inline int goToRowOf(vb::FlexGrid* grid, int col, const QString& text) {
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == text) {
            grid->setRow(r);
            return r;
        }
    return -1;
}

// Scripts a list window: makes the row holding `text` in column `col` of grdTable current, then
// clicks Select.
inline std::function<void(QWidget*)> pickIn(const char* window, int col, const QString& text) {
    return [window, col, text](QWidget* list) {
        ASSERT_EQ(list->objectName(), QString::fromLatin1(window));
        ASSERT_GT(goToRowOf(support::find<vb::FlexGrid>(list, QStringLiteral("grdTable")), col, text), 0) << text.toStdString();
        support::find<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
    };
}

// Double-clicks a row of a list as the user does, on its first visible cell.
inline void doubleClickRow(vb::FlexGrid* grid, int row) {
    int col = grid->FixedCols();
    while (col < grid->Cols() && grid->isColumnHidden(col - grid->FixedCols())) ++col;
    const QModelIndex index = grid->model()->index(row - grid->FixedRows(), col - grid->FixedCols());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// In the request search's list, picks the request of that number.
inline std::function<void(QWidget*)> pickRequest(const QString& requestNum) { return pickIn("frmSearchRequest", 1, requestNum); }

// In the format chooser, double-clicks each format name in turn.
inline std::function<void(QWidget*)> chooseFormats(const QStringList& names) {
    return [names](QWidget* chooser) {
        ASSERT_EQ(chooser->objectName(), "frmResultFormat");
        auto* grid = support::find<vb::FlexGrid>(chooser, QStringLiteral("grdResultFormat"));
        for (const QString& name : names) {
            const int row = goToRowOf(grid, 2, name);
            ASSERT_GT(row, 0) << name.toStdString();
            doubleClickRow(grid, row);
        }
    };
}

class RoadsTest : public ::testing::Test {
protected:
    RoadsTest() : RoadsTest(hospital::Data::SchemaOnly) {}
    // On the demo data the program starts with (Demo), in place of the small register above.
    explicit RoadsTest(hospital::Data data) : db(data) {
        if (data != hospital::Data::Demo) db.exec(QString::fromUtf8(kRegister));
        db.clearSent();
        ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(db.takeConnection(), QStringLiteral("ANAC"), QStringLiteral("E1001"),
                                                            QStringLiteral("CRUZ, ANA"), QStringLiteral("AC"));
        checker = db.openArranging();
        ::session().CodeSearch = std::make_unique<Morvane::clsCodeSearch>();
        ::session().CodeSearch->Initialize_Classes();
        ::session().CodeSearch->setConnection(::session().CurrentUser->SQLConnection());
        ::session().PatientSearch = std::make_unique<Ferrago::clsFerrago>();
        ::session().PatientSearch->Initialize_Classes();
        ::session().PatientSearch->setInitConnection(::session().CurrentUser->SQLConnection());
        ::session().PatientSearch->setRevenueID(QStringLiteral("WC"));
        ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
        ::session().DeptRevenueID = QStringLiteral("WC");
        ::session().DefaultRadiologistCode = QStringLiteral("R01");
        ::session().DefaultRadiologistName = QStringLiteral("JOSE MARIA REYES");
    }
    ~RoadsTest() override {
        ::session().CodeSearch.reset();
        ::session().PatientSearch.reset();
        ::session().CurrentUser.reset();
    }

    QString formTypeOf(int requestNum) {
        db::Recordset rs = checker->open(db::sql(QStringLiteral("select FormType from RADIOLOGY..tbKRAVRequest where RequestNum = ?"),
                                                 {requestNum}));
        return rs.eof() ? QStringLiteral("<no row>") : rs.isNull(0) ? QStringLiteral("<null>") : rs.text(0);
    }

    // The statements the program sent that begin with `prefix`.
    std::vector<QString> sentStarting(const QString& prefix) const {
        std::vector<QString> out;
        for (const QString& s : db.sent())
            if (s.startsWith(prefix)) out.push_back(s);
        return out;
    }
    // The format code was written back to the request line through its updatable recordset.
    bool wroteFormType() const { return !sentStarting(QStringLiteral("update Radiology.tbKRAVRequest set \"FormType\"")).empty(); }

    QString scalar(const QString& sql, const QVariantList& values = {}) {
        db::Recordset rs = checker->open(db::sql(sql, values));
        return rs.eof() ? QStringLiteral("<no row>") : rs.text(0);
    }

    support::TestDatabase db;
    std::unique_ptr<db::Connection> checker;
    // Opened result sheets, as the scripts below record them.
    std::vector<SheetOpening> sheets;

    // Scripts the result sheet that opens next: records how it opened, then saves (the obstetric
    // sheet's "&Save") or closes without saving (answering "Abandon current entry?" with Yes).
    std::function<void(QWidget*)> sheetThat(bool saves, support::ScriptedDialogs& dlg) {
        return [this, saves, &dlg](QWidget* sheet) {
            auto* opened = qobject_cast<results::ResultSheet*>(sheet);
            sheets.push_back({sheet->objectName(), support::find<QLineEdit>(sheet, QStringLiteral("txtTransNo"))->text(),
                              opened ? opened->description().formType : QString()});
            if (saves) {
                support::find<QPushButton>(sheet, QStringLiteral("cmdSave"))->click();
                return;
            }
            // Something typed and not saved: closing asks, and Yes closes.
            QTest::keyClicks(support::find<QTextEdit>(sheet, QStringLiteral("rtfDiagnosis")), QStringLiteral("NOTED"));
            dlg.answer(vb::vbYes, "Abandon current entry?");
        };
    }
};

}  // namespace roads_test
