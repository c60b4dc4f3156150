-- Free-typed results: one interpretation text per request, with its result date, file and control
-- numbers, doctors, remarks, encoder and verification; and the print data of the free-typed
-- result print, one set per user, which the template OBResult.rpt reads.

create table if not exists RADIOLOGY.tbKRAVResult (
    RequestNum     text collate nocase primary key,
    HospNum        text collate nocase,
    IDNum          text collate nocase,
    ExamCode       text collate nocase,
    TransDate      datetime,
    ResultDate     datetime,
    DoctorID       text collate nocase,   -- referring physician
    RadCode        text collate nocase,   -- radiologist ("0000" an outside doctor)
    CoRadCode      text collate nocase,   -- co-radiologist
    Interpretation text,
    Remarks        text,
    RoomID         text collate nocase,
    FileNum        text collate nocase,
    ControlNum     text collate nocase,
    Examination    text collate nocase,   -- test taken
    EncoderID      text collate nocase,   -- who typed it
    EncodedDate    datetime,
    VerifyByID     text collate nocase,   -- who verified it; empty while it is not verified
    VerifyDate     datetime               -- when, by the server's clock
);
create index if not exists RADIOLOGY.ixKRAVResultHospNum on tbKRAVResult (HospNum);

create table if not exists RADIOLOGY.tbKRAVResultPrint (
    UserID         text collate nocase,
    RequestNum     text collate nocase,
    PatientName    text collate nocase,
    HospNum        text collate nocase,
    Doctor         text collate nocase,
    Examination    text collate nocase,
    CivilStatus    text collate nocase,
    Age            text collate nocase,
    Sex            text collate nocase,
    IDNum          text collate nocase,
    RoomID         text collate nocase,
    ResultDate     text collate nocase,
    Interpretation text,
    Radiologist    text collate nocase,
    Address        text collate nocase,
    TelNum         text collate nocase,
    FileNum        text collate nocase,
    ControlNum     text collate nocase,
    CoRadiologist  text collate nocase,
    Remarks        text,
    Verified       bit default 0
);
create index if not exists RADIOLOGY.ixKRAVResultPrintUser on tbKRAVResultPrint (UserID);
