-- Walk-in patients: patients who come to the section without a hospital record, registered under
-- a walk-in number (one prefix character and a counter) in the walk-ins' register
-- PATIENT_DATA.tbCashPatient (read by the master update, the cash list and the assessment lookup)
-- and in the patient master, where every other window looks a patient up.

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

-- A walk-in is also a patient of the patient master, where every window that looks a patient up
-- finds her (the walk-in procedures write both). Walk-ins registered by an earlier release are
-- copied in once, when such a store opens (StoreUpgrade.cpp): a number the master holds for another
-- patient is left to that patient and named in the log.
