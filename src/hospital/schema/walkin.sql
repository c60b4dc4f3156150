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

-- The walk-ins' register itself, PATIENT_DATA.tbCashPatient, is declared with the cash patients
-- (cash.sql, which runs before this script).
