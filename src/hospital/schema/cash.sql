-- Cash (walk-in) patients: patients who come to the section without a hospital record, kept
-- under a walk-in hospital number. Their cash requests are request lines of
-- RADIOLOGY.tbKRAVRequest saved under the OR number of their payment or a charge-slip number.

create table if not exists PATIENT_DATA.tbCashPatient (
    HospNum       text collate nocase primary key,  -- the walk-in number
    IdNum         text collate nocase default 'CASH',
    LastName      text collate nocase,
    FirstName     text collate nocase,
    MiddleName    text collate nocase,
    Address1      text collate nocase,              -- house number and street
    Address2      text collate nocase,              -- barangay
    ZipCode       text collate nocase,              -- address code of the town and province
    Address3      text collate nocase,              -- town and province, as shown
    BirthDate     datetime,
    CivilStatusId text collate nocase,              -- 0 child .. 5 divorced
    Age           text collate nocase,
    Sex           text collate nocase               -- M male, F female
);
create index if not exists PATIENT_DATA.ixCashPatientName on tbCashPatient (LastName, FirstName, MiddleName);

-- Assessment lines taken over into requests: the request line that took one (the line then has
-- Status 'T' and leaves the cash list) and the status it had before, given back when that
-- request line is cancelled, so the examination is pending in the cash list again.
create table if not exists BILLING.tbCashTakeOver (
    RequestNum  integer primary key,            -- RADIOLOGY..tbKRAVRequest
    AssessNum   text collate nocase,
    Ornumber    text collate nocase,
    ItemID      text collate nocase,
    PriorStatus text collate nocase
);
