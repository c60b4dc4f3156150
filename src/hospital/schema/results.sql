-- Formatted results: the two result stores (obstetric, kind O; gynaecologic, kind T) in one table,
-- one row per store and request holding up to 48 result boxes by position; and the log of what
-- users did.
-- Dates arrive as month/day/year texts and are kept as datetime text.

create table if not exists RADIOLOGY.tbOBResult (
    StoreKind      text collate nocase not null default 'O',  -- O obstetric, T gynaecologic
    RequestNum     text collate nocase not null,
    DepartmentID   text collate nocase,       -- value 1 of the store call ('WC' or '')
    HospNum        text collate nocase,
    IDNum          text collate nocase,
    ExamCode       text collate nocase,
    DoctorID       text collate nocase,       -- requesting physician
    SonologistID   text collate nocase,
    CoSonologistID text collate nocase,
    Sonologist     text collate nocase,
    CoSonologist   text collate nocase,
    ExamDate       datetime,
    DateEntered    datetime,
    DateUpdated    datetime,
    ResultDate     datetime,
    Reserved1      text collate nocase,       -- value 15, sent empty
    UserID         text collate nocase,       -- the employee who saved (and verified) the result
    Reserved2      text collate nocase,       -- value 17, sent empty
    Remarks        text,                      -- rich text of the Others editor
    Interpretation text,                      -- rich text of the interpretation editor
    BoxCount       integer default 0,
    Result0 text,
    Result1 text,
    Result2 text,
    Result3 text,
    Result4 text,
    Result5 text,
    Result6 text,
    Result7 text,
    Result8 text,
    Result9 text,
    Result10 text,
    Result11 text,
    Result12 text,
    Result13 text,
    Result14 text,
    Result15 text,
    Result16 text,
    Result17 text,
    Result18 text,
    Result19 text,
    Result20 text,
    Result21 text,
    Result22 text,
    Result23 text,
    Result24 text,
    Result25 text,
    Result26 text,
    Result27 text,
    Result28 text,
    Result29 text,
    Result30 text,
    Result31 text,
    Result32 text,
    Result33 text,
    Result34 text,
    Result35 text,
    Result36 text,
    Result37 text,
    Result38 text,
    Result39 text,
    Result40 text,
    Result41 text,
    Result42 text,
    Result43 text,
    Result44 text,
    Result45 text,
    Result46 text,
    Result47 text,
    SavedAt        datetime,
    primary key (StoreKind, RequestNum)
);
-- A patient's previous results.
create index if not exists RADIOLOGY.ixOBResultPatient on tbOBResult (HospNum, ResultDate);

-- How each stored result is filed: the file number and the control number it took at its first
-- save under that number (later saves keep it), and how many saves the result has had, so that a
-- window that loaded one save knows when another workstation saved over it.
create table if not exists RADIOLOGY.tbOBResultFiling (
    StoreKind   text collate nocase not null,
    RequestNum  text collate nocase not null,
    FileRevenue text collate nocase,
    FileNum     text collate nocase,
    ControlNum  integer,
    Saves       integer not null default 0,
    primary key (StoreKind, RequestNum)
);

-- Results an earlier release saved without keeping the file and control number their print had,
-- where what it kept does not tell them: they show none rather than a guess, until a save files
-- them under a file number.
create table if not exists RADIOLOGY.tbOBResultUnnumbered (
    StoreKind   text collate nocase not null,
    RequestNum  text collate nocase not null,
    primary key (StoreKind, RequestNum)
);

-- What users did, as the result windows and others report it.
create table if not exists BUILD_FILE.tbLogUser (
    LogID      integer primary key autoincrement,
    EmployeeID text collate nocase,
    Department text collate nocase,
    Activity   text collate nocase,
    LogDate    datetime
);
create index if not exists BUILD_FILE.ixLogUserDate on tbLogUser (LogDate);

-- The file numbers of one patient.
create index if not exists RADIOLOGY.ixRadioFileNumPatient on tbRadioFileNum (HospNum, RevenueID);
