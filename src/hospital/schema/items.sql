-- The hospital's code lists: departments (revenue codes), sections, examinations and other
-- revenue items with their rates, report groups, coded interpretations, employees, dosages,
-- laboratory examinations and addresses.

create table if not exists BUILD_FILE.tbCoRevenueCode (
    RevenueID         text collate nocase primary key,
    ItemName          text collate nocase,          -- the department's name
    WithItems         text collate nocase,
    AccountCode       text collate nocase,
    GroupCode         text collate nocase,
    SearchInventory   bit default 0,
    LocationID        text collate nocase,          -- inventory location of the department
    CashCommunication bit default 0,
    InvCode           text collate nocase,
    OBActive          text collate nocase           -- Y: the section's request lines may use it
);
create index if not exists BUILD_FILE.ixCoRevenueCodeName on tbCoRevenueCode (ItemName);

create table if not exists BUILD_FILE.tbCoSection (
    SectionID   text collate nocase primary key,
    SectionName text collate nocase,
    RevenueID   text collate nocase
);
create index if not exists BUILD_FILE.ixCoSectionName on tbCoSection (SectionName);

create table if not exists RADIOLOGY.tbRadioReportGroup (
    RevenueID       text collate nocase not null,
    ReportGroup     text collate nocase not null,
    ReportGroupName text collate nocase,
    primary key (RevenueID, ReportGroup)
);

-- Examinations, professional fees and other charges, priced by the department they belong to.
-- Fixrate N lets the price of a line be typed.
create table if not exists BUILD_FILE.tbCoOtherRevenue (
    OtherRevenueID text collate nocase primary key,
    OtherRevenue   text collate nocase,
    RevenueID      text collate nocase,   -- department
    SectionID      text collate nocase,
    ReportGroup    text collate nocase,
    Classification text collate nocase,   -- A examination, B professional fee, C other charges
    Fixrate        text collate nocase,
    RateA real, RateB real, RateC real, RateD real, RateE real, RateF real, Rateg real, RateH real,
    Status         text collate nocase default 'A'   -- A active, I inactive
);
create index if not exists BUILD_FILE.ixCoOtherRevenueDept on tbCoOtherRevenue (RevenueID, OtherRevenue);

create table if not exists RADIOLOGY.tbOBInterpretation (
    Code           text collate nocase primary key,
    Description    text collate nocase,
    SectionID      text collate nocase,
    Interpretation text collate nocase,
    RevenueID      text collate nocase
);
create index if not exists RADIOLOGY.ixOBInterpretationDesc on tbOBInterpretation (Description);

create table if not exists BUILD_FILE.tbCoEmployee (
    EmployeeID text collate nocase primary key,
    LastName   text collate nocase,
    FirstName  text collate nocase,
    MiddleName text collate nocase,
    Position   text collate nocase,
    Status     text collate nocase default 'A'
);
create index if not exists BUILD_FILE.ixCoEmployeeName on tbCoEmployee (LastName, FirstName);

create table if not exists BUILD_FILE.tbCoDosage (
    DosageID  text collate nocase primary key,
    Dosage    text collate nocase,
    Frequency text collate nocase
);

create table if not exists BUILD_FILE.tbCoLabExam (
    LabexamID     text collate nocase primary key,
    LabExam       text collate nocase,
    LabSectionID  text collate nocase,
    RateA real, RateB real, RateC real, RateD real, RateE real, RateF real,
    Stat          text collate nocase,
    Isprocedure   bit default 0,
    Openquantity  bit default 0,
    MaxQty        real default 1,
    Status        text collate nocase default 'A'
);
create index if not exists BUILD_FILE.ixCoLabExamName on tbCoLabExam (LabExam);

-- Towns and provinces; ZipCode is the address code the patient records carry.
create table if not exists BUILD_FILE.tbCoAddress (
    ZipCode  text collate nocase primary key,
    Town     text collate nocase,
    Province text collate nocase
);
create index if not exists BUILD_FILE.ixCoAddressTown on tbCoAddress (Town, Province);
