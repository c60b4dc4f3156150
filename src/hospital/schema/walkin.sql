-- Walk-in patients: patients who come to the section without a hospital record, registered under
-- a walk-in number (one prefix character and a counter) in the walk-ins' register
-- PATIENT_DATA.tbCashPatient, the one record of a walk-in that registration, the master update,
-- the cash list and the assessment lookup all read.

-- The last walk-in number issued: lastopd holds the prefix and the counter, transnum the counter
-- alone. One row.
create table if not exists PATIENT_DATA.tbLastWalkInNum (
    lastopd  text collate nocase,
    transnum text collate nocase
);
insert into PATIENT_DATA.tbLastWalkInNum (rowid, lastopd, transnum)
    select 1, 'W0', '0' where not exists (select 1 from PATIENT_DATA.tbLastWalkInNum);

-- The walk-ins' register, one row per walk-in number (the cash patients' script declares it the
-- same way; whichever runs first makes it).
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
