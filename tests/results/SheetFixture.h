#pragma once
// A logged-in user of the section on a fresh embedded database holding one in-patient with a
// pending obstetric request, her file number, three sonologists and the default radiologist.
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "lookups/LookupFixture.h"
#include "lookups/frmSearch.h"
#include "report/Document.h"
#include "results/formatted/ResultStore.h"
#include "results/formatted/SheetFields.h"
#include "support/ReplacedProcedure.h"
#include "support/Session.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"
#include "vb/Runtime.h"

#include <QDateTime>
#include <functional>
#include <QLineEdit>

namespace results_test {

// The request the tests answer: patient MALONZO, ERLINDA CRUZ, admitted (numeric admission no.).
inline const QString kRequest = QStringLiteral("5001");
inline const QString kHospNum = QStringLiteral("000200111");
inline const QString kAdmission = QStringLiteral("2411002");

inline const char* const kArrangement = R"(
insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, Town, Province, TelNum) values
  ('000200111', 'MALONZO', 'ERLINDA', 'CRUZ', 'F', '1990-02-14 00:00:00', '2', '4 Camia St.', 'San Roque', 'MARISOL CITY', 'ISLA VERDE', '555-0199'),
  ('000200112', 'O''HARA', 'JUDITH', NULL, 'F', NULL, NULL, NULL, NULL, NULL, NULL, NULL);
insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, RoomID) values ('2411002', '000200111', '2024-11-02 07:30:00', '402-B');
insert into PATIENT_DATA.tbPatientHistory (IDNum, AdmDiagnosis) values ('2411002', 'G3P2 pregnancy uterine 30 weeks');
insert into BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, IsSonologist) values
  ('D0107', 'VALDERAMA', 'CORAZON', 'LIWAYWAY', 1),
  ('D0112', 'SANDOVAL', 'REGINA', 'AMPARO', 1),
  ('D0125', 'MACARAEG', 'LEONORA', NULL, 1),
  ('D0210', 'BUENCAMINO', 'RAFAEL', 'TOLENTINO', 0);
insert into BUILD_FILE.tbCoEmployee (EmployeeID, LastName, FirstName) values ('E1021', 'PADILLA', 'NORMA');
insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, SectionID) values
  ('WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'WC', 'OBU'), ('WC090', 'MAMMOGRAPHY', 'WC', 'H');
insert into RADIOLOGY.tbRadioFileNum (RevenueID, FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum, DateCreated) values
  ('WC', '10031', '000200111', 'MALONZO', 'ERLINDA', 'CRUZ', 41, '2023-01-05 09:00:00'),
  ('WC', '10077', '000200999', 'ZAMORA', 'LIZA', 'PEREZ', 7, '2023-02-05 09:00:00'),
  ('XM', '20444', '000200111', 'MALONZO', 'ERLINDA', 'CRUZ', 2, '2023-03-05 09:00:00');
insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, Department, SectionID, ItemType, ExamID, Description, DoctorID, DoctorName, RoomID, TransDate, Status) values
  (5001, 'C2001W', '000200111', '2411002', 'WC', 'WC', 'OBU', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'D0210', '', '402-B', '2024-11-03 09:15:00', 'W'),
  (5002, 'C2002W', '000200112', 'OPD2411-0007', 'WC', 'WC', 'OBU', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', '0', 'DR. OUTSIDE', 'OPD', NULL, 'W'),
  (5003, 'C2003W', '000200111', '2411002', 'WC', 'WC', 'H', 'E', 'WC090', 'MAMMOGRAPHY', '', '', '402-B', '2024-11-03 10:00:00', 'W');
insert into RADIOLOGY.tbMRIDefaultRadiologist (Code, LastName, FirstName, MiddleName) values ('D0107', 'VALDERAMA', 'CORAZON', 'LIWAYWAY')
)";

// The values of a rendered procedure call ('a','b',...), apostrophes undoubled.
inline QStringList callValues(const QString& rendered) {
    QStringList out;
    const qsizetype start = rendered.indexOf(QLatin1Char('\''));
    if (start < 0) return out;
    QString cur;
    bool in = false;
    for (qsizetype i = start; i < rendered.size(); ++i) {
        const QChar c = rendered[i];
        if (c == QLatin1Char('\'')) {
            if (in && i + 1 < rendered.size() && rendered[i + 1] == QLatin1Char('\'')) {
                cur += c;
                ++i;
            } else if (in) {
                out << cur;
                cur.clear();
                in = false;
            } else {
                in = true;
            }
        } else if (in) {
            cur += c;
        }
    }
    return out;
}

// What a sheet says it saved: with the file and control number where the database tells how the
// result is filed (the full stand-in), the request alone on a server that does not.
inline QString savedNote(const QString& request, const QString& file, const QString& control) {
    return support::serverShaped() ? QStringLiteral("Request No. %1 saved.").arg(request)
                                   : QStringLiteral("Request No. %1 saved: File No. %2, Control No. %3.").arg(request, file, control);
}

// Result box i of a sheet.
inline QLineEdit* resultBox(QWidget* sheet, int i) {
    return support::find<QLineEdit>(sheet, QStringLiteral("txtResult%1").arg(i));
}

// Result box i of a sheet whatever its kind, and its text (line breaks as CR LF).
inline QWidget* boxWidget(QWidget* sheet, int i) {
    return support::find<QWidget>(sheet, QStringLiteral("txtResult%1").arg(i));
}
inline QString boxText(QWidget* sheet, int i) { return results::boxText(boxWidget(sheet, i)); }

// Picks the sonologist of this code in the "Radiologists" list; `before` runs first.
inline void pickInList(support::ScriptedDialogs& dlg, const QString& code, std::function<void()> before = {}) {
    dlg.onModal([code, before](QWidget* w) {
        auto* list = qobject_cast<frmSearch*>(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), "Radiologists");
        if (before) before();
        for (int r = 1; r < list->grdDispWindow->Rows(); ++r)
            if (list->grdDispWindow->TextMatrix(r, 2) == code) list->grdDispWindow->setRow(r);
        list->cmdSelect->click();
    });
}

// The question a save of a reopened result asks when the database did not give its co-sonologist
// back and the sheet has none.
inline const QString kCoSonologistQuestion = QStringLiteral(
    "The database does not give back this value of the saved result:\n\nCo-Sonologist\n\nSaving now stores it empty "
    "in place of the saved one. Save with it empty?");

// The question a save asks where another workstation saved the result after the sheet opened it
// (`opened`: "opened" a request without a result, "showed" a saved one) and the database does not
// give back the values `lines` name ("Result Date: \"11/03/2024\"", this entry's values).
inline QString notGivenBackQuestion(const QString& request, const QStringList& lines, const QString& opened = QStringLiteral("opened")) {
    const bool one = lines.size() == 1;
    return QStringLiteral("The database does not give back %1 of the result of Request No. %2, which another workstation saved after "
                          "this window %3 it; %4 cannot be compared with this entry's:\n\n%5\n\nSave with this entry's %6? No "
                          "saves nothing; the entry stays as typed.")
        .arg(one ? QStringLiteral("this value") : QStringLiteral("these values"), request, opened,
             one ? QStringLiteral("it") : QStringLiteral("they"), lines.join(QLatin1Char('\n')),
             one ? QStringLiteral("value") : QStringLiteral("values"));
}
// Any such question, whatever it names.
inline const QString kNotGivenBackAsked = QStringLiteral("which another workstation saved after this window");

// A result reopened from a server that does not give its co-sonologist back (one giving only the
// documented columns): the user enters it again, where the sheet says it was not given back.
inline void enterCoSonologistNotGivenBack(QWidget* sheet, const QString& code, const QString& name) {
    auto* nameBox = support::find<QLineEdit>(sheet, QStringLiteral("txtRadio2"));
    if (!nameBox || nameBox->placeholderText().isEmpty() || !nameBox->text().isEmpty()) return;
    support::find<QLineEdit>(sheet, QStringLiteral("txtRadioID2"))->setText(code);
    nameBox->setText(name);
}

// The obstetric store's reload as a database gives it that leaves some of the stand-in's columns
// out (the last box columns, the co-sonologist, the dates): the columns after them stand that many
// places earlier. For the life of the guard. The gynaecologic store's reload
// ("RADIOLOGY..spOB_GetResultWomen") is cut the same way when it is named.
class ReloadWithout {
public:
    explicit ReloadWithout(const QStringList& columns, const QString& procedure = kProcedure)
        : replaced_(procedure, 1, 1, [columns, original = db::registeredProcedure(procedure)](db::ProcCall& c) {
              const db::Recordset rows = original->fn(c);
              std::vector<int> kept;
              QStringList names;
              for (int i = 0; i < rows.fieldCount(); ++i)
                  if (!columns.contains(rows.fieldName(i), Qt::CaseInsensitive)) {
                      kept.push_back(i);
                      names << rows.fieldName(i);
                  }
              return rows.columnsAt(kept, names);
          }) {}

private:
    static inline const QString kProcedure = QStringLiteral("RADIOLOGY..spOB_GetResultWomen_OB");
    support::ReplacedProcedure replaced_;
};

class SheetTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        exec(QString::fromLatin1(kArrangement));
        ::session().DepartmentName.clear();
        ::session().DepartmentNumber.clear();
        ::session().HospitalAddress = QStringLiteral("114 Kalinaw Avenue, Marisol City");
        ::session().DefaultRadiologistCode = QStringLiteral("D0107");
        ::session().DefaultRadiologistName = QStringLiteral("CORAZON LIWAYWAY VALDERAMA");
        ::session().PatientSearch = std::make_unique<Ferrago::clsFerrago>();
        ::session().PatientSearch->Initialize_Classes();
        ::session().PatientSearch->setInitConnection(conn);
        ::session().PatientSearch->setRevenueID(::session().DeptRevenueID);
        ::session().CodeSearch = std::make_unique<Morvane::clsCodeSearch>();
        ::session().CodeSearch->Initialize_Classes();
        ::session().CodeSearch->setConnection(conn);
        report::setLastDocument(nullptr);
        vb::setWorkstationClock([] { return support::Session::now(); });
        db.clearSent();
    }
    void TearDown() override {
        ::session().PatientSearch.reset();
        ::session().CodeSearch.reset();
        report::setLastDocument(nullptr);
        vb::setWorkstationClock({});
        LookupTest::TearDown();
    }

    // The workstation's date in every sheet test: the session's fixed clock.
    static QDate sessionToday() { return support::Session::now().date(); }

    static QString printedText() {
        return report::lastDocument() ? report::lastDocument()->pageTexts().join(QStringLiteral("\n\f\n")) : QString();
    }

    // The stored obstetric result of the request, every column but the save's own clock.
    QStringList storedRow(const QString& request = kRequest) {
        db::Recordset rs = arranger->open(db::sql("select * from RADIOLOGY..tbOBResult where RequestNum = ?", {request}));
        QStringList out;
        if (rs.eof()) return out;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString name = rs.fieldName(i);
            if (name != QLatin1String("DateUpdated") && name != QLatin1String("SavedAt")) out << name + '=' + rs.text(i);
        }
        return out;
    }
    // An obstetric result of the patient's request as another workstation enters it: filed under
    // 10031, examined and resulted at `at`, its boxes empty.
    static results::ResultEntry otherEntry(const QString& request, const QDateTime& at, int boxes = 27) {
        results::ResultEntry e;
        e.storeValue1 = "WC";
        e.hospNum = kHospNum;
        e.idNum = kAdmission;
        e.requestNum = request;
        e.examCode = "WC001";
        e.examDate = e.today = e.resultDate = at;
        e.employeeCode = "E1021";
        e.fileNum = "10031";
        e.lastName = "MALONZO";
        e.firstName = "ERLINDA";
        e.middleName = "CRUZ";
        e.formType = "2";
        for (int i = 0; i < boxes; ++i) e.boxes << QString();
        return e;
    }

    // A result saved without a co-sonologist, reopened and saved again on a server that does not
    // give the co-sonologist back: the save asks before it stores none, and the user says Yes.
    void keepNoCoSonologist() {
        if (support::serverShaped()) dlg.answer(vb::vbYes, kCoSonologistQuestion);
    }
    // Another workstation saved the result after the sheet opened it: on a server that does not
    // give back the co-sonologist and the dates, the save names this entry's and the user says Yes.
    void writeNotGivenBack() {
        if (support::serverShaped()) dlg.answer(vb::vbYes, kNotGivenBackAsked);
    }
    // The questions such saves ask: `saves` times the co-sonologist's on a server that does not
    // give it back, none where the database does.
    static std::vector<QString> coSonologistQuestions(int saves) {
        return support::serverShaped() ? std::vector<QString>(size_t(saves), kCoSonologistQuestion) : std::vector<QString>{};
    }

    support::ScriptedDialogs dlg;
};

}  // namespace results_test
