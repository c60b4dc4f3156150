-- Demo cash patients: a walk-in registered at the section, and pending cash items: the paid
-- assessment of an out-patient on her own (personal) account, and the walk-in's assessment not
-- paid yet. The paid assessments of the nursing demo are pending as well.
insert or ignore into PATIENT_DATA.tbCashPatient (HospNum, IdNum, LastName, FirstName, MiddleName, Address1, Address2, ZipCode,
    Address3, BirthDate, CivilStatusId, Age, Sex) values
    ('W000125', 'CASH', 'DELA PAZ', 'LIGAYA', 'REYES', '14 Narra St.', 'Poblacion', '6003', 'DAMPALIT, ISLA VERDE',
        '1990-04-12 00:00:00', '2', '34', 'F');

insert or ignore into BILLING.tbCashAssessment (rowid, AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity,
    Amount, DoctorID, AssessDate, Ornumber, ORDate, UserID, Status, Printed) values
    (201, 'A24-00318', '000104516', 'OPD2410-0453', 'WC', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 1200, 'D0210',
        datetime('now', 'localtime', '-2 hours'), 'OR0048245', datetime('now', 'localtime', '-90 minutes'), 'E1021', 'P', NULL),
    (202, 'A24-00318', '000104516', 'OPD2410-0453', 'WC', 'WC003', 'BIOPHYSICAL PROFILE', 1, 1800, 'D0210',
        datetime('now', 'localtime', '-2 hours'), 'OR0048245', datetime('now', 'localtime', '-90 minutes'), 'E1021', 'P', NULL),
    (203, 'A24-00320', 'W000125', 'CASH', 'WC', 'WC006', 'PELVIC ULTRASOUND (GYNECOLOGIC)', 1, 1200, 'D0214',
        datetime('now', 'localtime', '-1 hour'), NULL, NULL, 'E1021', 'P', NULL);
