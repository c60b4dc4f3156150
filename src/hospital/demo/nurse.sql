-- Demo ward requests: pending requests of two nursing stations (NS2 and NS3) for the section's
-- examinations, the nurses who filed them, and two paid assessments whose request forms are
-- still to be printed. Dates are relative to the day the demo database is made, so the lists
-- that show recent work have something to show.

insert or ignore into BUILD_FILE.tbCoEmployee (EmployeeID, LastName, FirstName, MiddleName, Position, Status) values
    ('N0207', 'MANALANG', 'JOVELYN', 'CRUZ', 'STAFF NURSE, NS2', 'A'),
    ('N0311', 'DE LEON', 'ROWENA', 'BAUTISTA', 'STAFF NURSE, NS3', 'A'),
    ('N0318', 'CATACUTAN', 'MARIBEL', NULL, 'HEAD NURSE, NS3', 'A');

insert or ignore into STATION.tbNurseRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum, ItemID, ItemDesc,
    Quantity, DoctorID, Remarks, NurseID, StationID, RequestDate, Status) values
    (5001, 'WC', 'I', '000104512', '2410115', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 'D0210',
        '32 weeks AOG, preterm labor pains. Patient on tocolytics; wheelchair to the section.', 'N0311', 'NS3',
        datetime('now', 'localtime', '-3 hours'), 'P'),
    (5002, 'WC', 'I', '000104517', '2410121', 'WC006', 'PELVIC ULTRASOUND (GYNECOLOGIC)', 1, 'D0214',
        'Abnormal uterine bleeding, rule out myoma. Full bladder prepared.', 'N0318', 'NS3',
        datetime('now', 'localtime', '-2 hours'), 'P'),
    (5003, 'WC', 'I', '000104519', '2410130', 'WC004', 'FIRST TRIMESTER ULTRASOUND', 1, 'D0210',
        'Hyperemesis gravidarum, on IV fluids. Please do portable if possible.', 'N0207', 'NS2',
        datetime('now', 'localtime', '-95 minutes'), 'P'),
    (5004, 'WC', 'I', '000104519', '2410130', 'WC005', 'TRANSVAGINAL ULTRASOUND', 1, 'D0210',
        'To follow the first trimester scan.', 'N0207', 'NS2',
        datetime('now', 'localtime', '-90 minutes'), 'P'),
    (5005, 'WC', 'O', '000104514', 'OPD2410-0452', 'WC003', 'BIOPHYSICAL PROFILE', 1, 'D0214',
        'Under observation at NS2, decreased fetal movement.', 'N0207', 'NS2',
        datetime('now', 'localtime', '-40 minutes'), 'P');

insert or ignore into BILLING.tbCashAssessment (rowid, AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity,
    Amount, DoctorID, AssessDate, Ornumber, ORDate, UserID, Status, Printed) values
    (1, 'A24-00311', '000104515', 'CASH', 'WC', 'WC002', 'CONGENITAL ANOMALY SCAN', 1, 3500, 'D0214',
        datetime('now', 'localtime', '-1 day'), 'OR0048211', datetime('now', 'localtime', '-1 day', '+20 minutes'), 'E1023', 'P', NULL),
    (2, 'A24-00315', '000104523', 'OPD2410-0457', 'WC', 'WC005', 'TRANSVAGINAL ULTRASOUND', 1, 1500, 'D0210',
        datetime('now', 'localtime', '-5 hours'), 'OR0048230', datetime('now', 'localtime', '-4 hours'), 'E1021', 'P', NULL),
    (3, 'A24-00315', '000104523', 'OPD2410-0457', 'WC', 'WC003', 'BIOPHYSICAL PROFILE', 1, 1800, 'D0210',
        datetime('now', 'localtime', '-5 hours'), 'OR0048230', datetime('now', 'localtime', '-4 hours'), 'E1021', 'P', NULL);
