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

    // A patient's file number under a revenue code.
    s.procedures.insert(QStringLiteral("Radiology..spOB_SearchFileNum"), QStringList{QStringLiteral("FileNum")});

    // ---- Tables and columns only the stand-in has ---------------------------------------------
    s.tables << QStringLiteral("PATIENT_DATA.tbMaster") << QStringLiteral("STATION.tbNurseRequest")
             << QStringLiteral("BUILD_FILE.tbCoEmployee") << QStringLiteral("BUILD_FILE.tbCoSection");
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
