-- The hospital record, the section's options, the default radiologist and the result formats.
-- Text columns compare without regard to case, as the hospital's server does.

create table if not exists PATIENT_DATA.tbHospitalInfo (
    Company    text collate nocase,
    Address1   text collate nocase,
    Address2   text collate nocase,
    Title      text collate nocase,
    ClientName text collate nocase
);

create table if not exists RADIOLOGY.tbRadioOptions (
    RevenueID        text collate nocase primary key,
    IncludeDoctorFee bit
);

create table if not exists RADIOLOGY.tbMRIDefaultRadiologist (
    Code       text collate nocase,
    LastName   text collate nocase,
    FirstName  text collate nocase,
    MiddleName text collate nocase
);

create table if not exists RADIOLOGY.tbRadioResultFormat (
    "Format"   text collate nocase primary key,
    FormatName text collate nocase
);

-- Doctors of the hospital (consultants, residents, sonologists, radiologists).
create table if not exists BUILD_FILE.tbCoDoctor (
    DoctorID     text collate nocase primary key,
    LastName     text collate nocase,
    FirstName    text collate nocase,
    MiddleName   text collate nocase,
    Title        text collate nocase,
    Specialty    text collate nocase,
    IsSonologist bit default 0,
    Status       text collate nocase default 'A'
);
create index if not exists BUILD_FILE.ixCoDoctorName on tbCoDoctor (LastName, FirstName);

-- Requests of the nursing stations for the section's examinations.
create table if not exists STATION.tbNurseRequest (
    RequestNum  integer primary key autoincrement,
    RevenueID   text collate nocase,
    PatientType text collate nocase,           -- I in-patient, O out-patient
    HospNum     text collate nocase,
    IdNum       text collate nocase,
    ItemID      text collate nocase,
    ItemDesc    text collate nocase,
    Quantity    real default 1,
    DoctorID    text collate nocase,
    Remarks     text collate nocase,
    NurseID     text collate nocase,
    StationID   text collate nocase,
    RequestDate datetime,
    Status      text collate nocase default 'P', -- P pending, S served, R revoked
    StatusBy    text collate nocase,
    StatusDate  datetime
);
create index if not exists STATION.ixNurseRequestPending on tbNurseRequest (RevenueID, Status);
create index if not exists STATION.ixNurseRequestIdNum on tbNurseRequest (IdNum, Status);
