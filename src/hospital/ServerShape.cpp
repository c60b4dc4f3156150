// What the hospital's own server gives the program, as far as the program may rely on it. The
// stand-in answers this way on a server-shaped connection (db::EmbeddedOptions::serverShaped), so
// the program's roads can be run as they meet the server: a procedure described here gives only
// these columns, and the tables and columns listed as the stand-in's own are unknown names there.
//
// Each procedure's list is what the program reads of it: by name, or "#Name" for a column read by
// its place (the server names it as it likes). The stand-in's procedures still do their own work
// inside (their tables are the stand-in's business); only what the program sees is shaped.
#include "Hospital.h"
#include "db/ServerShape.h"

namespace hospital {

namespace {

QStringList numbered(const QString& prefix, int from, int to, bool byPosition) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << (byPosition ? QStringLiteral("#") : QString()) + prefix + QString::number(i);
    return out;
}

db::ServerShape shape() {
    db::ServerShape s;

    // ---- Procedures --------------------------------------------------------------------------
    // The request row the result windows, the films-used window and the cancellation window read.
    s.procedures.insert(QStringLiteral("RADIOLOGY..spOB_LoadRequest"),
                        QStringList{QStringLiteral("Code"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
                                    QStringLiteral("MiddleName"), QStringLiteral("HospNum"), QStringLiteral("IDNum"),
                                    QStringLiteral("AdmDate"), QStringLiteral("RoomID"), QStringLiteral("RequestNum"),
                                    QStringLiteral("TransDate"), QStringLiteral("FileNum"), QStringLiteral("CivilStatus"),
                                    QStringLiteral("Sex"), QStringLiteral("BirthDate"), QStringLiteral("Age"),
                                    QStringLiteral("Description"), QStringLiteral("DoctorID"), QStringLiteral("DrFirstName"),
                                    QStringLiteral("DrMiddleName"), QStringLiteral("DrLastName"), QStringLiteral("DoctorName"),
                                    QStringLiteral("ControlNum"), QStringLiteral("HouseStreet"), QStringLiteral("Barangay"),
                                    QStringLiteral("Town"), QStringLiteral("Province"), QStringLiteral("TelNum"),
                                    QStringLiteral("SectionID")} +
                            numbered(QStringLiteral("Film"), 1, 7, false) +
                            QStringList{QStringLiteral("RefNum"), QStringLiteral("Amount"), QStringLiteral("BillingDate")});

    // A saved formatted result: the request and the boxes by their places, then four by name.
    const QStringList savedResult = QStringList{QStringLiteral("#RequestNum")} + numbered(QStringLiteral("Result"), 0, 47, true) +
                                    QStringList{QStringLiteral("Interpretation"), QStringLiteral("SONOLOGISTID"),
                                                QStringLiteral("SONOLOGIST"), QStringLiteral("Remarks")};
    s.procedures.insert(QStringLiteral("RADIOLOGY..spOB_GetResultWomen_OB"), savedResult);
    s.procedures.insert(QStringLiteral("RADIOLOGY..spOB_GetResultWomen"), savedResult);

    // Whether a request has a saved result in a store: rows only.
    s.procedures.insert(QStringLiteral("RADIOLOGY..spOB_CheckIfWithResult"), QStringList{QStringLiteral("#RequestNum")});
    s.procedures.insert(QStringLiteral("RADIOLOGY..spOBo_CheckIfWithResult"), QStringList{QStringLiteral("#RequestNum")});
    // A patient's results: the request number second, the format code fifth; the rest is shown as
    // it comes.
    s.procedures.insert(QStringLiteral("Radiology..spOB_GetPreviousResult"),
                        QStringList{QStringLiteral("#ResultDate"), QStringLiteral("#RequestNum"), QStringLiteral("#ExamCode"),
                                    QStringLiteral("#Examination"), QStringLiteral("#FormType")});

    // A free-typed result: its text, and the stored result with its numbers and who typed and
    // verified it.
    s.procedures.insert(QStringLiteral("RADIOLOGY..spKRAV_InquiryInterpret"),
                        QStringList{QStringLiteral("Interpretation"), QStringLiteral("Remarks")});
    s.procedures.insert(QStringLiteral("RADIOLOGY..spOB_InquiryResult"),
                        QStringList{QStringLiteral("ControlNum"), QStringLiteral("Examination"), QStringLiteral("ResultDate"),
                                    QStringLiteral("DoctorID"), QStringLiteral("Doctor"), QStringLiteral("RadiologistID"),
                                    QStringLiteral("Radiologist"), QStringLiteral("FileNum"), QStringLiteral("RoomID"),
                                    QStringLiteral("TransDate"), QStringLiteral("TranscribedByID"), QStringLiteral("VerifyByID"),
                                    QStringLiteral("Remarks"), QStringLiteral("CoRadiologistID")});

    // File numbers: a patient's file number under a revenue code, the mammogram number, the
    // section of an examination, whether a number exists (rows only), the last number given.
    s.procedures.insert(QStringLiteral("Radiology..spOB_SearchFileNum"), QStringList{QStringLiteral("FileNum")});
    s.procedures.insert(QStringLiteral("Radiology..spRadio_GetMammoGram"), QStringList{QStringLiteral("MammoNum")});
    s.procedures.insert(QStringLiteral("Radiology..spRadio_CheckSectionID"), QStringList{QStringLiteral("SectionID")});
    s.procedures.insert(QStringLiteral("RADIOLOGY..spRadio_CheckIfFileNum"), QStringList{QStringLiteral("#FileNum")});
    s.procedures.insert(QStringLiteral("RADIOLOGY..spRadio_LastFileNum"), QStringList{QStringLiteral("FileNum")});

    // The lines of a charge slip, by their places: request number, code, description, quantity,
    // amount, department, a supply's location, and one more the program passes over.
    s.procedures.insert(QStringLiteral("RADIOLOGY..spKRAV_LoadChargeSlip"),
                        QStringList{QStringLiteral("#RequestNum"), QStringLiteral("#Code"), QStringLiteral("#Description"),
                                    QStringLiteral("#Quantity"), QStringLiteral("#Amount"), QStringLiteral("#Department"),
                                    QStringLiteral("#Location"), QStringLiteral("#Kind")});
    // The pending cash items, by their places: O.R. or assessment number, patient, item code,
    // description, amount.
    s.procedures.insert(QStringLiteral("RADIOLOGY..spRadio_CashList"),
                        QStringList{QStringLiteral("#ORNumber"), QStringLiteral("#PatientName"), QStringLiteral("#ItemID"),
                                    QStringLiteral("#Description"), QStringLiteral("#Amount")});
    // The lines of an assessment or O.R. payment, by name.
    const QStringList assessmentLines{QStringLiteral("Code"),     QStringLiteral("Description"),  QStringLiteral("Price"),
                                      QStringLiteral("Quantity"), QStringLiteral("Amount"),       QStringLiteral("Requestdocid"),
                                      QStringLiteral("reqDoc")};
    s.procedures.insert(QStringLiteral("RADIOLOGY..spMRI_ListOutExams"), assessmentLines);
    s.procedures.insert(QStringLiteral("RADIOLOGY..spRadio_ListOutExams"), assessmentLines);
    // The pending ward requests, by their places (the list's columns 1 to 25; the request number
    // is the 24th).
    s.procedures.insert(QStringLiteral("RADIOLOGY..spOB_NurseRequest"),
                        QStringList{QStringLiteral("#HospNum"), QStringLiteral("#IDNum"), QStringLiteral("#LastName"),
                                    QStringLiteral("#FirstName"), QStringLiteral("#MiddleName"), QStringLiteral("#ItemID"),
                                    QStringLiteral("#ItemDesc"), QStringLiteral("#Quantity"), QStringLiteral("#RequestDate"),
                                    QStringLiteral("#HouseStreet"), QStringLiteral("#Barangay"), QStringLiteral("#Town"),
                                    QStringLiteral("#Sex"), QStringLiteral("#CivilStatus"), QStringLiteral("#BirthDate"),
                                    QStringLiteral("#Age"), QStringLiteral("#AdmDate"), QStringLiteral("#RoomID"),
                                    QStringLiteral("#DoctorID"), QStringLiteral("#DoctorName"), QStringLiteral("#RevenueID"),
                                    QStringLiteral("#Remarks"), QStringLiteral("#PatientType"), QStringLiteral("#RequestNum"),
                                    QStringLiteral("#NurseID")});
    // One patient's pending ward-request lines, by their places: department, code, description,
    // quantity, amount, the request value.
    s.procedures.insert(QStringLiteral("RADIOLOGY..spOB_NurseRequestByIdNum"),
                        QStringList{QStringLiteral("#Department"), QStringLiteral("#Code"), QStringLiteral("#Exam"),
                                    QStringLiteral("#Quantity"), QStringLiteral("#Amount"), QStringLiteral("#RequestValue")});

    // A day's schedules, every column read by its place (the time is the second).
    s.procedures.insert(QStringLiteral("RADIOLOGY..spMRI_GetSchedule"),
                        QStringList{QStringLiteral("#SchedDate"), QStringLiteral("#SchedTime"), QStringLiteral("#HospNum"),
                                    QStringLiteral("#IDNum"), QStringLiteral("#PatientName"), QStringLiteral("#ExamID"),
                                    QStringLiteral("#Exam"), QStringLiteral("#DoctorID"), QStringLiteral("#SequenceNum"),
                                    QStringLiteral("#Address"), QStringLiteral("#AgeGender"), QStringLiteral("#LastName"),
                                    QStringLiteral("#FirstName"), QStringLiteral("#MiddleName")});

    // A walk-in record as the master update reads it, by name.
    s.procedures.insert(QStringLiteral("PATIENT_DATA..spGlobal_LoadWalkIn"),
                        QStringList{QStringLiteral("HospNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
                                    QStringLiteral("MiddleName"), QStringLiteral("BirthDate"), QStringLiteral("Age"),
                                    QStringLiteral("Sex"), QStringLiteral("CivilStatusId"), QStringLiteral("Address1"),
                                    QStringLiteral("Address2"), QStringLiteral("Address3"), QStringLiteral("ZipCode")});

    // ---- Tables and columns only the stand-in has ---------------------------------------------
    s.tables << QStringLiteral("PATIENT_DATA.tbMaster") << QStringLiteral("STATION.tbNurseRequest")
             << QStringLiteral("BUILD_FILE.tbCoEmployee") << QStringLiteral("BUILD_FILE.tbCoSection")
             << QStringLiteral("RADIOLOGY.tbOBResultFiling") << QStringLiteral("RADIOLOGY.tbOBResultUnnumbered")
             << QStringLiteral("BILLING.tbCashTakeOver");
    s.columns.insert(QStringLiteral("BILLING.tbCashAssessment"),
                     {QStringLiteral("AssessNum"), QStringLiteral("ItemID"), QStringLiteral("RevenueID"), QStringLiteral("Status")});
    s.columns.insert(QStringLiteral("RADIOLOGY.tbKRAVRequest"),
                     {QStringLiteral("ExamID"), QStringLiteral("RevenueID"), QStringLiteral("Status"), QStringLiteral("CancelDate"),
                      QStringLiteral("CancelledBy")});
    s.columns.insert(QStringLiteral("RADIOLOGY.tbOBInterpretation"), {QStringLiteral("SectionID")});
    return s;
}

}  // namespace

void describeServer() { db::setServerShape(shape()); }

}  // namespace hospital
