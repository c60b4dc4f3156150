-- Walk-in patients: patients who come to the section without a hospital record, kept by the
-- cashier's register under a walk-in number (one prefix character and a counter), and the
-- counter those numbers are drawn from.

-- The last walk-in number issued: lastopd holds the prefix and the counter, transnum the counter
-- alone. One row.
create table if not exists PATIENT_DATA.tbLastWalkInNum (
    lastopd  text collate nocase,
    transnum text collate nocase
);
insert into PATIENT_DATA.tbLastWalkInNum (rowid, lastopd, transnum)
    select 1, 'W0', '0' where not exists (select 1 from PATIENT_DATA.tbLastWalkInNum);

-- The walk-in record, keyed by the walk-in number. The town and province it shows come from the
-- address list by ZipCode.
create table if not exists PATIENT_DATA.tbCashPatient (
    HospNum       text collate nocase primary key,
    LastName      text collate nocase,
    FirstName     text collate nocase,
    MiddleName    text collate nocase,
    Address1      text collate nocase,            -- house number and street
    Address2      text collate nocase,            -- barangay
    ZipCode       text collate nocase,            -- address code of the town and province
    BirthDate     datetime,
    CivilStatusId text collate nocase,            -- 0 child, 1 single, 2 married, 3 widow/er, 4 separated, 5 divorced
    Age           text collate nocase,
    Sex           text collate nocase             -- M male, F female
);
create index if not exists PATIENT_DATA.ixCashPatientNames on tbCashPatient (LastName, FirstName, MiddleName, HospNum);
