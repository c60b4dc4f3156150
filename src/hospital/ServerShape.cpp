// What the hospital's own server gives the program, as far as the program may rely on it. The
// stand-in answers this way on a server-shaped connection (db::EmbeddedOptions::serverShaped), so
// the program's roads can be run as they meet the server: every procedure the program calls is
// described here with the columns the program may read of it, and every table a plain statement
// may name with the columns it may name. Anything else is unknown there, as on the server.
//
// A column read by name keeps its name; one read by its place is "#" (the stand-in's column at
// that place) or "#Name" (the stand-in's column of that name, put at that place), and the server
// names it as it likes. The stand-in's procedures still do their own work inside (their tables
// are the stand-in's business); only what the program sees is shaped.
#include "Hospital.h"
#include "db/ServerShape.h"

namespace hospital {

namespace {

using Answer = db::ServerShape::Answer;

QStringList columnList(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

QStringList numbered(const QString& prefix, int from, int to, bool byPosition) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << (byPosition ? QStringLiteral("#") : QString()) + prefix + QString::number(i);
    return out;
}

// The first `count` columns, read by their places.
QStringList placed(int count) { return QStringList(count, QStringLiteral("#")); }
// Rows only: the program asks whether there is one and reads nothing of it.
QStringList rowsOnly() { return placed(1); }
// Every column as the stand-in gives it: the program's own procedures (the outside components'
// and the report templates'), whose columns are the program's design.
QStringList asGiven() { return {QStringLiteral("*")}; }

struct Describe {
    db::ServerShape& s;
    // The same answer to every call.
    void operator()(const char* procedure, const QStringList& columns) const {
        s.procedures.insert(QString::fromLatin1(procedure), {Answer{-1, {}, columns, {}, {}}});
    }
    // An answer per mode: the value at `argument` chooses it.
    void modes(const char* procedure, int argument, const QList<QPair<QStringList, QStringList>>& byValue) const {
        QList<Answer> answers;
        for (const auto& [values, columns] : byValue) answers << Answer{argument, values, columns, {}, {}};
        s.procedures.insert(QString::fromLatin1(procedure), answers);
    }
    // The same answer to every call, of the stand-in's rows whose column `column` holds one of `kinds`.
    void rowsOf(const char* procedure, const char* column, const QStringList& kinds, const QStringList& columns) const {
        s.procedures.insert(QString::fromLatin1(procedure), {Answer{-1, {}, columns, QString::fromLatin1(column), kinds}});
    }
    // Run for what it does: the program reads nothing of it.
    void executed(std::initializer_list<const char*> procedures) const {
        for (const char* p : procedures) (*this)(p, {});
    }
    void own(std::initializer_list<const char*> procedures) const {
        for (const char* p : procedures) (*this)(p, asGiven());
    }
};

void describeProcedures(db::ServerShape& s) {
    const Describe d{s};

    // ---- Start-up, lookups and pick lists ------------------------------------------------------
    d("RADIOLOGY..spRadio_CheckPending", columnList({"TotalPending"}));
    for (const char* p : {"RADIOLOGY..spOB_SearchRequest", "RADIOLOGY..spOB_SearchRequestCancel"})
        d.modes(p, 0,
                {{columnList({"0"}), columnList({"RequestNum", "RefNum", "HospNum", "IDNum", "ExamID", "Exam", "DoctorID", "Status", "TransDate"})},
                 // The lists: request, slip, admission, last, first and middle name, examination
                 // code and description, date.
                 {columnList({"1", "2"}), placed(9)}});
    const QStringList revenueCode = columnList({"RevenueID", "Revenue", "WithItems", "AccountCode", "GroupCode", "SearchInventory",
                                           "LocationID", "CashCommunication"});
    d.modes("radiology..spRadio_SearchRevenueCodes", 1,
            {{columnList({"1"}), revenueCode + columnList({"InvCode"})}, {columnList({"2"}), columnList({"RecCount"})}, {columnList({"0"}), placed(2)}});
    d("radiology..spCash_SearchRevenueCodes", revenueCode);
    d.modes("radiology..spRadio_SearchSonologists", 0,
            {{columnList({"1"}), columnList({"DoctorID", "LastName", "FirstName", "MiddleName"})},
             {columnList({"2"}), columnList({"RecCount"})},
             {columnList({"0"}), placed(2)}});
    // The exact lookup reads the registration by name; the list, called the same way, reads its
    // first five columns by place (admission number, last, first, middle name, admission date).
    d("RADIOLOGY..spGlobal_RegisteredOPD",
      columnList({"IDNum", "LastName", "FirstName", "MiddleName", "AdmDate", "HospNum", "AccountNum", "Company", "DcrDate", "BillingDate",
             "Sex", "BirthDate", "Age", "HouseStreet", "Barangay", "Town", "Province", "CivilStatus"}));
    d("RADIOLOGY..spRadio_PatientInfo",
      columnList({"HospNum", "LastName", "FirstName", "MiddleName", "CivilStatus", "Sex", "BirthDate", "Age", "XRayNum", "UltraNum",
             "CTNum", "TelNum", "HouseStreet", "Barangay", "ZipCode", "Town", "Province"}));
    d("Radiology.dbo.spRadio_GetHospitalNumber", columnList({"HospNum"}));
    d("RADIOLOGY..spMRI_LoadExamEntry", columnList({"ExamID", "Exam", "RateA", "RateB", "RateC", "RateD", "RateE", "Status", "SectionID",
                                               "Section", "ReportGroup", "ReportGroupName", "Classification"}));
    // The pick list reads the group's name and code by place; the name lookup, called the same
    // way, reads the name by name.
    d("radiology..spRadio_SearchReportGroup", QStringList{QStringLiteral("ReportGroupName"), QStringLiteral("#")});
    d("RADIOLOGY..spRadio_ViewExams", placed(2));
    d("RADIOLOGY..spOB_ViewInterpretation", placed(2));
    d("PASSWORD..spPass_GetUserName", columnList({"LastName", "FirstName", "MiddleName", "Initial"}));

    // ---- Requests and charge slips ------------------------------------------------------------
    // The pending ward requests, by their places (the list's columns 1 to 25; the request number
    // is the 24th).
    d("RADIOLOGY..spOB_NurseRequest",
      columnList({"#HospNum", "#IDNum", "#LastName", "#FirstName", "#MiddleName", "#ItemID", "#ItemDesc", "#Quantity", "#RequestDate",
             "#HouseStreet", "#Barangay", "#Town", "#Sex", "#CivilStatus", "#BirthDate", "#Age", "#AdmDate", "#RoomID", "#DoctorID",
             "#DoctorName", "#RevenueID", "#Remarks", "#PatientType", "#RequestNum", "#NurseID"}));
    // One patient's pending ward-request lines, by their places: department, code, description,
    // quantity, amount, the request value.
    d("RADIOLOGY..spOB_NurseRequestByIdNum", columnList({"#Department", "#Code", "#Exam", "#Quantity", "#Amount", "#RequestValue"}));
    d("Reports..sp_Check_CurrentCharges", columnList({"Amount", "DateCharge"}));
    d("Radiology..spRadio_SearchAccount", columnList({"AccountNum", "Company"}));
    d("RADIOLOGY..Radiology_CheckIfHMO", rowsOnly());
    d("Laboratory..Verifiy_Chargeslip", rowsOnly());
    // The day's requests: the hospital number second, the reference ninth, the printed mark tenth.
    d("Radiology..spOB_RequestTransaction", placed(10));
    d("Clinical_Area..spOB_GetRoomClassID", columnList({"RoomClassID"}));
    d.executed({"RADIOLOGY..spOB_SaveInCharge", "RADIOLOGY..spOB_DoctorCharge", "RADIOLOGY..spOB_SaveRequestOnly",
                "RADIOLOGY..spRadio_InNurseUpdate", "RADIOLOGY..spOB_SaveOutCharge", "RADIOLOGY..spRadio_CashUpdate",
                "RADIOLOGY..spRadio_RevokeNurseRequest", "Radiology..spOB_ChargeslipProfile"});

    // ---- Formatted results --------------------------------------------------------------------
    d("RADIOLOGY..spOB_ResultMaster", placed(4));  // hospital number, last, first, middle name
    d("RADIOLOGY..spOB_ResultFile", placed(9));    // the request first, the format code ninth
    // The request row the result windows, the films-used window and the cancellation window read.
    d("RADIOLOGY..spOB_LoadRequest",
      columnList({"Code", "LastName", "FirstName", "MiddleName", "HospNum", "IDNum", "AdmDate", "RoomID", "RequestNum", "TransDate",
             "FileNum", "CivilStatus", "Sex", "BirthDate", "Age", "Description", "DoctorID", "DrFirstName", "DrMiddleName",
             "DrLastName", "DoctorName", "ControlNum", "HouseStreet", "Barangay", "Town", "Province", "TelNum", "SectionID"}) +
          numbered(QStringLiteral("Film"), 1, 7, false) + columnList({"RefNum", "Amount", "BillingDate"}));
    // Whether a request has a saved result in a store: rows only.
    d("RADIOLOGY..spOB_CheckIfWithResult", columnList({"#RequestNum"}));
    d("RADIOLOGY..spOBo_CheckIfWithResult", columnList({"#RequestNum"}));
    // A saved formatted result: the request and the boxes by their places, then four by name. The
    // obstetric store gives 46 boxes; whether it gives the 47th and 48th (the twin report's last
    // box, the fetal anomalies form's EFW and grams) is the database's: optional. The other store
    // gives 27.
    const auto savedResult = [](int boxes, int optionalBoxes) {
        QStringList columns = QStringList{QStringLiteral("#RequestNum")} + numbered(QStringLiteral("Result"), 0, boxes - 1, true);
        for (const QString& box : numbered(QStringLiteral("Result"), boxes, boxes + optionalBoxes - 1, true))
            columns << QLatin1Char('?') + box;
        return columns + columnList({"Interpretation", "SONOLOGISTID", "SONOLOGIST", "Remarks"});
    };
    d("RADIOLOGY..spOB_GetResultWomen_OB", savedResult(46, 2));
    d("RADIOLOGY..spOB_GetResultWomen", savedResult(27, 0));
    // A patient's results: the request number second, the format code fifth.
    d("Radiology..spOB_GetPreviousResult", columnList({"#ResultDate", "#RequestNum", "#ExamCode", "#Examination", "#FormType"}));
    // File numbers: a patient's file number under a revenue code, the mammogram number, the
    // section of an examination, whether a number exists (rows only), the last number given.
    d("Radiology..spOB_SearchFileNum", columnList({"FileNum"}));
    d("Radiology..spRadio_GetMammoGram", columnList({"MammoNum"}));
    d("Radiology..spRadio_CheckSectionID", columnList({"SectionID"}));
    d("RADIOLOGY..spRadio_CheckIfFileNum", columnList({"#FileNum"}));
    d("RADIOLOGY..spRadio_LastFileNum", columnList({"FileNum"}));
    d("RADIOLOGY..spRadio_ListFileNum", placed(3));
    d.executed({"RADIOLOGY..spOB_SaveResultWomens_OB", "RADIOLOGY..spOB_SaveResultWomens", "RADIOLOGY..spRadio_FileNumUpdate",
                "BUILD_FILE..spBuild_LogUserUpdate"});

    // ---- Free-typed results and their verification --------------------------------------------
    d("RADIOLOGY..spKRAV_InquiryInterpret", columnList({"Interpretation", "Remarks"}));
    d("RADIOLOGY..spOB_InquiryResult",
      columnList({"ControlNum", "Examination", "ResultDate", "DoctorID", "Doctor", "RadiologistID", "Radiologist", "FileNum", "RoomID",
             "TransDate", "TranscribedByID", "VerifyByID", "Remarks", "CoRadiologistID"}));
    // Hospital number, request number, names, examination, admission, dates, films, room, doctor,
    // sex, birth date, civil status, age, admission date, interpretation, result date, radiologist.
    d("RADIOLOGY..spMRI_VerificationList", placed(20));
    d.executed({"RADIOLOGY..spOB_SaveResult", "RADIOLOGY..spRadio_SaveComm_AutoPrint", "RADIOLOGY..spOB_ResultPrint",
                "RADIOLOGY..spMRI_ResultPrint", "RADIOLOGY..spMRI_VerifyResult", "RADIOLOGY..spOB_VerifyResult",
                "RADIOLOGY..spMRI_SaveRetrieve2", "Radiology..spRadio_UpdateFileNumber"});

    // ---- Cash, walk-ins, slips, cancellation, discharge ---------------------------------------
    // The pending cash items, by their places: O.R. or assessment number, patient, item code,
    // description, amount.
    d("RADIOLOGY..spRadio_CashList", columnList({"#ORNumber", "#PatientName", "#ItemID", "#Description", "#Amount"}));
    // Hospital and OPD number, last, first, middle name, house and street, barangay, town, birth
    // date, age, civil status, sex.
    d("RADIOLOGY..spRadio_CashPatient", placed(12));
    const QStringList paidLines = columnList({"Code", "Description", "Price", "Quantity", "Amount"});
    // Two procedures, each of its own road: the out-patient assessment lines (with the requesting
    // doctor), and the walk-in and in-patient assessment lines. The stand-in answers both from one
    // query; here each gives only its own patients' lines (a line of no known kind both).
    d.rowsOf("RADIOLOGY..spMRI_ListOutExams", "PatientKind", {"O", ""}, paidLines + columnList({"Requestdocid", "reqDoc"}));
    d.rowsOf("RADIOLOGY..spRadio_ListOutExams", "PatientKind", {"W", "I", ""}, paidLines);
    d("PATIENT_DATA..spGlobal_ListWalkIn", placed(4));  // hospital number, last, first, middle name
    d("PATIENT_DATA..spGlobal_LoadWalkIn", columnList({"HospNum", "LastName", "FirstName", "MiddleName", "BirthDate", "Age", "Sex",
                                                  "CivilStatusId", "Address1", "Address2", "Address3", "ZipCode"}));
    // The lines of a charge slip, by their places: request number, code, description, quantity,
    // amount, department, a supply's location, and one more the program passes over.
    d("RADIOLOGY..spKRAV_LoadChargeSlip", columnList({"#RequestNum", "#Code", "#Description", "#Quantity", "#Amount", "#Department",
                                                 "#Location", "#Kind"}));
    d("RADIOLOGY..spOB_ChargesbyPatient", columnList({"RefNum", "TransDate", "ItemID", "Description", "Quantity", "Amount", "UserID"}));
    // Shown as it comes: admission number, code, description, quantity, amount, encoder.
    d("RADIOLOGY..spKRAV_VerifySlip", placed(6));
    d("Radiology..spRadio_LoadDischargeNotice", columnList({"PatientName", "RoomID", "IDNum", "DischargeNurse", "NoticeDate", "ClearDate"}));
    d("Radiology..spOB_LoadDischargeNoticePatient",
      columnList({"LastName", "FirstName", "MiddleName", "HospNum", "IDNum", "Doctor", "RoomID", "DischargeNurse", "Remarks", "AdmDate",
             "NoticeDate", "OrderedDate", "UserID", "ClearDate", "ClearRemarks"}));
    d.executed({"RADIOLOGY..spMRI_SaveCashRequest", "RADIOLOGY..spRadio_AddCashPatient", "PATIENT_DATA..spGlobal_UpdateWalkIn",
                "RADIOLOGY..spOB_InCancellation2", "RADIOLOGY..spOB_OutCancellation2", "RADIOLOGY..spKRAV_DoctorChargeCancel",
                "RADIOLOGY..spRadio_CancelRequestOnly", "RADIOLOGY..spRadio_InCancellation", "RADIOLOGY..spRadio_CashCancellation",
                "Radiology..spOB_ClearPatientForDischarge"});

    // ---- Assessments, schedules, the log book -------------------------------------------------
    // Exact lookup (mode 2) by name; the list (mode 1) by place: admission number (or CASH),
    // hospital number, last, first, middle name, and two more the program does not read.
    d.modes("Radiology..spMRI_CashAssessmentInfo", 1,
            {{columnList({"2"}), columnList({"IDNum", "HospNum", "FirstName", "LastName", "MiddleName", "ZipCode"})}, {columnList({"1"}), placed(7)}});
    for (const char* p : {"RADIOLOGY..spOB_AssessmentStatus", "RADIOLOGY..spMRI_AssessmentStatus", "RADIOLOGY..spMRI_AssessmentStatus_Search"})
        d(p, placed(8));
    d("Radiology.dbo.spMRI_AssessmentReprint", columnList({"Code", "Description", "Quantity", "Amount"}));
    // A day's schedules, every column read by its place. The second, fifth and eighth are the
    // database's own, not read: here the second is a time other than the schedule's (when it was
    // entered), and the day comes with the schedule's time.
    d("RADIOLOGY..spMRI_GetSchedule",
      columnList({"#SchedDay", "#EnteredAt", "#HospNum", "#IDNum", "#PatientName", "#ExamID", "#Exam", "#DoctorID", "#SequenceNum",
             "#Address", "#AgeGender", "#LastName", "#FirstName", "#MiddleName"}));
    d("STATION..Nurse_CheckExamStatus", columnList({"RequestDate"}));
    d("STATION..Nurse_CheckExam_Posted", columnList({"processdate"}));
    d("STATION..sp_Nurse_Check_ClearedDepartment", columnList({"ClearDate"}));
    d("STATION..sp_Nurse_GetLabExam_Specimen", columnList({"Code", "Description"}));
    d.executed({"RADIOLOGY..spRadio_AssessmentEntry", "REPORTS..spGlobal_DumpChargeSlip", "RADIOLOGY..spAssess_Revoke",
                "RADIOLOGY..spMRI_SaveSchedule", "RADIOLOGY..spRadio_DeleteSchedule", "STATION..Nurse_AppendNurseLogBook",
                "STATION..sp_Nurse_Update_OtherInfo"});

    // ---- Films and master files ---------------------------------------------------------------
    d("RADIOLOGY..spRadio_LoadRequest_Waste", columnList({"HospNum", "RequestNum", "IDNum", "LastName", "FirstName", "MiddleName", "Code",
                                                     "Description"}) +
                                                  numbered(QStringLiteral("FilmWaste"), 1, 7, false));
    // Hospital number, last, first, middle name, and the request the patient list's choice takes.
    d("RADIOLOGY..spRadio_RequestMaster", placed(5));
    d("RADIOLOGY..spRadio_RequestFile", placed(4));    // the request first, three shown
    d("RADIOLOGY..spRadio_LoadBorrowedFilm", columnList({"BorrowedBy", "Location", "BorrowedDate"}));
    d.executed({"RADIOLOGY..spRadio_UpdateFilmsUsed", "RADIOLOGY..spRadio_UpdateFilmsUsed_Waste", "RADIOLOGY..spRadio_SaveBorrowedFilm",
                "RADIOLOGY..spRadio_InOutDailyRep", "RADIOLOGY..spRadio_InOutDailyRep_Waste", "RADIOLOGY..spMRI_DailyIn",
                "RADIOLOGY..spRadio_SaveExamBuild", "RADIOLOGY..spOB_InsertInterpret", "RADIOLOGY..spOB_UpdateInterpret"});

    // ---- The program's own: the outside components and the report templates -------------------
    d.own({"BUILD_FILE..spInv_ListItems", "BUILD_FILE..spInv_SearchDrug", "BUILD_FILE..spInv_AppendStockCard",
           "PATIENT_DATA..spSearch_Outpatients", "PATIENT_DATA..spSearch_Inpatients", "RADIOLOGY..spSearch_FileNums",
           "RADIOLOGY..spSearch_Interpretations", "BUILD_FILE..spSearch_Sections", "BUILD_FILE..spSearch_Employees",
           "BUILD_FILE..spSearch_Addresses", "BUILD_FILE..spSearch_Doctors", "BUILD_FILE..spSearch_Dosages",
           "BUILD_FILE..spSearch_LabExams", "BUILD_FILE..spSearch_OtherRevenue"});
    d.own({"RADIOLOGY..spOB_ChargeSlip", "RADIOLOGY..spOB_RequestForm", "RADIOLOGY..spOB_ConsultationForm",
           "RADIOLOGY..spOB_PatientLedger", "RADIOLOGY..spRadio_DailyCensus", "RADIOLOGY..spRadio_InpatientCensus",
           "RADIOLOGY..spRadio_HospitalHeading", "RADIOLOGY..spRadio_IncomeSummary", "CLINICAL_AREA..spRadio_IncomeSummary",
           "RADIOLOGY..spRadio_StatisticalReport", "RADIOLOGY..spRadio_StatByDoctor", "RADIOLOGY..spRadio_StatPirenna",
           "RADIOLOGY..spRadio_DoctorsContribution", "RADIOLOGY..spRadio_MonthlyTransactions", "RADIOLOGY..spRadio_Films24Hours",
           "RADIOLOGY..spRadio_FilmsMonthly", "RADIOLOGY..spRadio_BorrowedFilmsReport", "RADIOLOGY..spRadio_ReturnedFilmsReport",
           "RADIOLOGY..spRadio_AuditReport", "RADIOLOGY..spMRI_ScheduleReport"});
}

void describeTables(db::ServerShape& s) {
    const auto t = [&](const char* table, const QStringList& columns) { s.tables.insert(QString::fromLatin1(table), columns); };
    t("PATIENT_DATA.tbHospitalInfo", columnList({"Company", "Address1", "Title", "ClientName"}));
    t("RADIOLOGY.tbRadioOptions", columnList({"RevenueID", "IncludeDoctorFee"}));
    for (const char* table : {"RADIOLOGY.tbMRIDefaultRadiologist", "RADIOLOGY.tbCTDefaultRadiologist", "RADIOLOGY.tbXRDefaultRadiologist",
                              "RADIOLOGY.tbULDefaultRadiologist"})
        t(table, columnList({"Code", "LastName", "FirstName", "MiddleName"}));
    t("BUILD_FILE.tbCoDoctor", columnList({"DoctorID", "Title"}));
    t("BUILD_FILE.tbCoOtherRevenue", columnList({"FixRate", "OtherRevenueID"}));
    t("BUILD_FILE.tbCoRevenueCode", columnList({"RevenueID", "ItemName", "OBActive"}));
    // Read whole, by place: a hidden key, the percent, the name shown.
    t("BUILD_FILE.tbcoMarkup", columnList({"MarkupID", "Markup", "Description"}));
    t("RADIOLOGY.tbKRAVOPD", columnList({"CSlip", "Switch"}));
    t("RADIOLOGY.tbKRAVRequest", columnList({"RequestNum", "FormType", "HospNum", "RefNum", "Printed"}));
    t("BILLING.tbCashAssessment", columnList({"HospNum", "Ornumber", "Printed", "refnum"}));
    t("BILLING.tbAssessmentNum", columnList({"AssessmentNum"}));
    t("PATIENT_DATA.tbPatient2",
      columnList({"AdmissionTypeID", "IdNum", "OkeyOB", "AskCashbasis", "OkeyPH", "OkeyLab", "transplantID", "dialysisID"}));
    t("PATIENT_DATA.tbOutPatient", columnList({"OPDStatus", "IdNum", "Pirenna", "DoctorID1"}));
    t("PASSWORD.tbPasswordMain", columnList({"EmployeeID", "LastName", "FirstName", "MiddleName"}));
    t("BUILD_FILE.tbCoRoom", columnList({"RoomID", "RoomClassID"}));
    // Read whole, by place: the code, the name.
    t("RADIOLOGY.tbRadioResultFormat", columnList({"Format", "FormatName"}));
    t("PATIENT_DATA.tbPatientHistory", columnList({"IDNum", "AdmDiagnosis"}));
    t("RADIOLOGY.tbKRAVResult", columnList({"RadCode", "Requestnum", "VerifyByID"}));
    t("PATIENT_DATA.tbLastWalkInNum", columnList({"lastopd", "transnum"}));
    t("PATIENT_DATA.tbCashPatient", columnList({"Hospnum"}));
    t("BUILD_FILE.tbCoLabExam", columnList({"LabexamID", "MaxQty", "Isprocedure", "Openquantity", "Stat"}));
    // The description's and the section's column names are the database's: neither is relied on
    // (the description is the list's second column).
    t("RADIOLOGY.tbOBInterpretation", columnList({"Code", "Interpretation"}));
    for (const char* table : {"RADIOLOGY.tbctfilm", "RADIOLOGY.tbxrfilm", "RADIOLOGY.tbulfilm"})
        t(table, columnList({"Code", "Description", "Amount"}));
    // The program's own: the login's accounts, the supply list and stock, the report templates'
    // tables (every column).
    for (const char* table : {"PASSWORD.tbUserAccount", "BUILD_FILE.tbInvMaster", "BUILD_FILE.tbInvStock", "REPORTS.tbChargeSlip",
                              "RADIOLOGY.tbRadioDailyRep", "RADIOLOGY.tbKRAVResultPrint"})
        t(table, {});
}

db::ServerShape shape() {
    db::ServerShape s;
    describeProcedures(s);
    describeTables(s);
    return s;
}

}  // namespace

void describeServer() { db::setServerShape(shape()); }

}  // namespace hospital
