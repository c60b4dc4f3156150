-- Walk-in patients: patients who come to the section without a hospital record. The patient
-- (name, birth date, sex, civil status, address) goes into the patient master PATIENT_DATA.tbMaster
-- under a walk-in number (one prefix character and a counter); the cashier's register of walk-ins
-- keeps which numbers are walk-ins' and the age given at the counter.

-- The last walk-in number issued: lastopd holds the prefix and the counter, transnum the counter
-- alone. One row.
create table if not exists PATIENT_DATA.tbLastWalkInNum (
    lastopd  text collate nocase,
    transnum text collate nocase
);
insert into PATIENT_DATA.tbLastWalkInNum (rowid, lastopd, transnum)
    select 1, 'W0', '0' where not exists (select 1 from PATIENT_DATA.tbLastWalkInNum);

-- The walk-ins' register: one row per walk-in number, its patient in tbMaster.
create table if not exists PATIENT_DATA.tbCashPatient (
    HospNum text collate nocase primary key,
    Age     text collate nocase
);
