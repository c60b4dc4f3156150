-- Three walk-in patients registered at the section; the counter stands on the last of them.
insert or ignore into PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatusId,
    Address1, Address2, ZipCode, Address3, Age) values
    ('W1001', 'BAUTISTA', 'CORAZON', 'REYES', 'F', '1988-03-14 00:00:00', '2', '12 MABINI ST.', 'SAN ROQUE', '6001',
     'MARISOL CITY, ISLA VERDE', '36'),
    ('W1002', 'VILLANUEVA', 'JOCELYN', NULL, 'F', '1995-11-02 00:00:00', '1', '45 RIZAL AVE.', 'POBLACION', '6003',
     'DAMPALIT, ISLA VERDE', '29'),
    ('W1003', 'DE GUZMAN', 'ANTONIA', 'CRUZ', 'F', '1972-07-21 00:00:00', '3', NULL, 'BAGONG SILANG', NULL, NULL, '52');
update PATIENT_DATA.tbLastWalkInNum set lastopd = 'W1003', transnum = '1003' where rowid = 1 and lastopd = 'W0';

-- The demo walk-ins (these three and the cash patients' W000125) are patients of the patient
-- master too, as registering makes them.
insert or ignore into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, Town, Province) values
    ('W1001', 'BAUTISTA', 'CORAZON', 'REYES', 'F', '1988-03-14 00:00:00', '2', '12 MABINI ST.', 'SAN ROQUE', '6001',
     'MARISOL CITY', 'ISLA VERDE'),
    ('W1002', 'VILLANUEVA', 'JOCELYN', NULL, 'F', '1995-11-02 00:00:00', '1', '45 RIZAL AVE.', 'POBLACION', '6003',
     'DAMPALIT', 'ISLA VERDE'),
    ('W1003', 'DE GUZMAN', 'ANTONIA', 'CRUZ', 'F', '1972-07-21 00:00:00', '3', NULL, 'BAGONG SILANG', NULL, NULL, NULL),
    ('W000125', 'DELA PAZ', 'LIGAYA', 'REYES', 'F', '1990-04-12 00:00:00', '2', '14 Narra St.', 'Poblacion', '6003',
     'DAMPALIT', 'ISLA VERDE');
