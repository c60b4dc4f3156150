-- The hospital's patient registers: the patient master, in-patient admissions, out-patient
-- registrations, the accounts they are charged to, rooms, admission histories and the file
-- numbers the sections keep for their patients.

create table if not exists PATIENT_DATA.tbMaster (
    HospNum     text collate nocase primary key,
    LastName    text collate nocase,
    FirstName   text collate nocase,
    MiddleName  text collate nocase,
    Sex         text collate nocase,            -- M male, F female
    BirthDate   datetime,
    CivilStatus text collate nocase,            -- 0 child, 1 single, 2 married, 3 widow/er, 4 separated, 5 divorced
    HouseStreet text collate nocase,
    Barangay    text collate nocase,
    ZipCode     text collate nocase,            -- address code of the town and province
    Town        text collate nocase,
    Province    text collate nocase,
    TelNum      text collate nocase,
    XRayNum     text collate nocase,
    UltraNum    text collate nocase,
    CTNum       text collate nocase
);
-- Name searches walk this index in name order; the hospital number in it spares a row read per
-- patient passed over.
drop index if exists PATIENT_DATA.ixMasterName;
create index if not exists PATIENT_DATA.ixMasterNames on tbMaster (LastName, FirstName, MiddleName, HospNum);
-- Lists that show many patients' names read them by hospital number from this index alone.
create index if not exists PATIENT_DATA.ixMasterHospNumNames on tbMaster (HospNum, LastName, FirstName, MiddleName);

-- Accounts a registration or admission is charged to. A personal account carries the patient's
-- own hospital number.
create table if not exists PATIENT_DATA.tbCompany (
    AccountNum     text collate nocase primary key,
    Company        text collate nocase,
    CompanyClassID text collate nocase
);

-- In-patient admissions. Admitted: no discharge date.
create table if not exists PATIENT_DATA.tbPatient2 (
    IdNum           text collate nocase primary key,
    HospNum         text collate nocase,
    AdmDate         datetime,
    DcrDate         datetime,
    BillingDate     datetime,
    RoomID          text collate nocase,
    AttendingDrID   text collate nocase,
    AccountNum      text collate nocase,
    AdmissionTypeID text collate nocase,
    OkeyOB          bit default 1,
    OkeyLab         bit default 0,
    OkeyPH          bit default 1,            -- 0 once the pharmacy has closed the account
    AskCashbasis    bit default 0,
    TransplantID    text collate nocase,
    DialysisID      text collate nocase
);
drop index if exists PATIENT_DATA.ixPatient2HospNum;
create index if not exists PATIENT_DATA.ixPatient2Patient on tbPatient2 (HospNum, DcrDate);
create index if not exists PATIENT_DATA.ixPatient2Current on tbPatient2 (DcrDate);

-- Out-patient registrations. Current: not discharged and not revoked (OPDStatus R).
create table if not exists PATIENT_DATA.tbOutPatient (
    IdNum       text collate nocase primary key,
    HospNum     text collate nocase,
    AdmDate     datetime,
    DcrDate     datetime,
    BillingDate datetime,
    AccountNum  text collate nocase,
    OPDStatus   text collate nocase,
    Pirenna     bit default 0,
    DoctorID1   text collate nocase
);
drop index if exists PATIENT_DATA.ixOutPatientHospNum;
create index if not exists PATIENT_DATA.ixOutPatientPatient on tbOutPatient (HospNum, DcrDate, OPDStatus);
create index if not exists PATIENT_DATA.ixOutPatientCurrent on tbOutPatient (DcrDate);
-- The current registrations in number order, with their patient: the pick list by number walks
-- it in order and stops when the list is full.
create index if not exists PATIENT_DATA.ixOutPatientCurrentNumber on tbOutPatient (IdNum, HospNum)
    where DcrDate is null and ifnull(trim(OPDStatus), '') <> 'R';

create table if not exists PATIENT_DATA.tbPatientHistory (
    IDNum        text collate nocase primary key,
    AdmDiagnosis text collate nocase
);

create table if not exists BUILD_FILE.tbCoRoom (
    RoomID      text collate nocase primary key,
    RoomClassID text collate nocase,
    StationID   text collate nocase
);

-- File numbers the sections give their patients, one series per revenue code.
create table if not exists RADIOLOGY.tbRadioFileNum (
    RevenueID   text collate nocase not null default '',
    FileNum     text collate nocase not null,
    HospNum     text collate nocase,
    LastName    text collate nocase,
    FirstName   text collate nocase,
    MiddleName  text collate nocase,
    ControlNum  integer default 0,
    DateCreated datetime,
    primary key (RevenueID, FileNum)
);
create index if not exists RADIOLOGY.ixRadioFileNumHospNum on tbRadioFileNum (HospNum);
create index if not exists RADIOLOGY.ixRadioFileNumName on tbRadioFileNum (RevenueID, LastName, FirstName);
