-- The section's examination schedules, the nursing stations' log book that the departmental
-- requests (central supply, laboratory) are written to, the laboratory's specimens and the
-- departments that have cleared a patient's account.

create table if not exists RADIOLOGY.tbRadioSchedule (
    SequenceNum integer primary key autoincrement,
    RevenueID   text collate nocase,
    SchedDate   datetime,                       -- the day of the schedule (midnight)
    SchedTime   text collate nocase,            -- the time as the workstation wrote it
    HospNum     text collate nocase,
    IdNum       text collate nocase,
    RefNum      text collate nocase,
    ExamID      text collate nocase,
    DoctorID    text collate nocase,            -- requesting doctor
    UserID      text collate nocase,
    DateEntered datetime,
    Status      text collate nocase default 'A',  -- A active, R revoked
    RevokedDate datetime
);
create index if not exists RADIOLOGY.ixRadioScheduleDay on tbRadioSchedule (RevenueID, SchedDate, Status);

-- One row per item requested from another department; Status P pending, D processed.
create table if not exists STATION.tbNurseLogBook (
    LogID         integer primary key autoincrement,
    HospNum       text collate nocase,
    IdNum         text collate nocase,
    PatientType   text collate nocase,          -- I in-patient, O out-patient
    ItemID        text collate nocase,
    Amount        text collate nocase,
    Quantity      text collate nocase,
    Frequency     text collate nocase,
    SectionID     text collate nocase,          -- request kind (CS) or laboratory section
    RequestDate   datetime,
    RevenueID     text collate nocase,          -- the department asked (CS, LB)
    DoctorID      text collate nocase,
    Reserved12    text collate nocase,
    UserID        text collate nocase,
    Remarks       text collate nocase,
    Description   text collate nocase,
    RequestedBy   text collate nocase,          -- requesting section
    StatFlag      text collate nocase,
    ItemMark      text collate nocase,
    SpecimenID    text collate nocase,
    TransplantID  text collate nocase,
    DialysisID    text collate nocase,
    Reserved22    text collate nocase,
    DoctorName    text collate nocase,
    Reserved24    text collate nocase,
    Status        text collate nocase default 'P',
    ProcessDate   datetime
);
create index if not exists STATION.ixNurseLogBookItem on tbNurseLogBook (IdNum, ItemID, RevenueID, Status);

create table if not exists STATION.tbNurseClearedDepartment (
    IdNum     text collate nocase not null,
    RevenueID text collate nocase not null,
    ClearDate datetime,
    primary key (IdNum, RevenueID)
);

create table if not exists BUILD_FILE.tbCoLabSpecimen (
    SpecimenID  text collate nocase primary key,
    Description text collate nocase
);
create table if not exists BUILD_FILE.tbCoLabExamSpecimen (
    LabexamID  text collate nocase not null,
    SpecimenID text collate nocase not null,
    primary key (LabexamID, SpecimenID)
);

-- The out-patient selling price of a supply at a location (the in-patient price is in tbInvStock).
create table if not exists BUILD_FILE.tbInvStockPriceOut (
    LocationID      text collate nocase not null,
    ItemID          text collate nocase not null,
    SellingPriceOut real default 0,
    primary key (LocationID, ItemID)
);
