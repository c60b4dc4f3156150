-- Three walk-in patients registered at the section; the counter stands on the last of them.
insert into PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Address1, Address2, ZipCode, BirthDate,
    CivilStatusId, Age, Sex) values
    ('W1001', 'BAUTISTA', 'CORAZON', 'REYES', '12 MABINI ST.', 'SAN ROQUE', '6001', '1988-03-14 00:00:00', '2', '36', 'F'),
    ('W1002', 'VILLANUEVA', 'JOCELYN', NULL, '45 RIZAL AVE.', 'POBLACION', '6003', '1995-11-02 00:00:00', '1', '29', 'F'),
    ('W1003', 'DELA PAZ', 'ANTONIA', 'CRUZ', NULL, 'BAGONG SILANG', NULL, '1972-07-21 00:00:00', '3', '52', 'F');
update PATIENT_DATA.tbLastWalkInNum set lastopd = 'W1003', transnum = '1003' where rowid = 1 and lastopd = 'W0';
