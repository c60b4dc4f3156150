-- Demo assessments: an out-patient's and an in-patient's quotations still to be paid, and a
-- walk-in's paid at the cashier (OR number). The counter gives WC1004 next.

update BILLING.tbAssessmentNum set AssessmentNum = 1004 where AssessmentNum < 1004;

insert or ignore into BILLING.tbCashAssessment (rowid, AssessNum, PatientName, HospNum, IdNum, RevenueID, Department, ItemID,
    Description, Quantity, Amount, DoctorID, DoctorName, AssessDate, Ornumber, ORDate, UserID, Status) values
    (101, 'WC1001', 'MALABANAN, JOCELYN REYES', '000104513', 'OPD2410-0451', 'WC', 'WC', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)',
        1, 1200, 'D0107', 'DR. CORAZON VALDERAMA', datetime('now', 'localtime', '-2 hours'), NULL, NULL, 'E1021', 'A'),
    (102, 'WC1001', 'MALABANAN, JOCELYN REYES', '000104513', 'OPD2410-0451', 'WC', 'MD', 'D0107', 'PROF. FEE: DR. VALDERAMA, CORAZON',
        1, 500, 'D0107', 'DR. CORAZON VALDERAMA', datetime('now', 'localtime', '-2 hours'), NULL, NULL, 'E1021', 'A'),
    (103, 'WC1002', 'SANTOS, ANALIZA CRUZ', '000104515', '000104515', 'WC', 'WC', 'WC005', 'TRANSVAGINAL ULTRASOUND',
        1, 1500, 'D0112', 'DR. REGINA SANDOVAL', datetime('now', 'localtime', '-90 minutes'), 'OR0048240',
        datetime('now', 'localtime', '-60 minutes'), 'E1021', 'A'),
    (104, 'WC1003', 'DIMACULANGAN, ROSALINDA PANGANIBAN', '000104512', '2410115', 'WC', 'WC', 'WC003', 'BIOPHYSICAL PROFILE',
        1, 2000, 'D0210', 'DR. RAFAEL BUENCAMINO', datetime('now', 'localtime', '-30 minutes'), NULL, NULL, 'E1023', 'A');
