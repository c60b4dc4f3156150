-- Demo request lines of the section: examinations saved on a few charge slips and OR receipts.

insert or ignore into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, Department, SectionID, ItemType,
    ExamID, Description, Quantity, Price, Amount, DoctorID, DoctorName, RoomID, FormType, Printed, TransDate, Status, UserID) values
    (1001, 'C1021W', '000104512', '2410115', 'WC', 'WC', 'OBU', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 1200, 1200, 'D0210', 'BUENCAMINO, RAFAEL', '301-A', NULL, NULL, '2024-10-14 10:05:00', 'W', 'E1021'),
    (1002, 'C1022W', '000104513', 'OPD2410-0451', 'WC', 'WC', 'GYU', 'E', 'WC005', 'TRANSVAGINAL ULTRASOUND', 1, 1500, 1500, 'D0210', 'BUENCAMINO, RAFAEL', 'OPD', NULL, 'Y', '2024-10-16 09:30:00', 'R', 'E1021'),
    (1003, 'C1022W', '000104513', 'OPD2410-0451', 'WC', 'WC', 'OBU', 'E', 'WC003', 'BIOPHYSICAL PROFILE', 1, 1800, 1800, 'D0210', 'BUENCAMINO, RAFAEL', 'OPD', '4', 'Y', '2024-10-16 09:31:00', 'R', 'E1021'),
    (1004, 'C1023W', '000104517', '2410121', 'WC', 'WC', 'GYU', 'E', 'WC006', 'PELVIC ULTRASOUND (GYNECOLOGIC)', 1, 1650, 1650, 'D0214', 'ILUSTRE, MARISSA', '305', NULL, NULL, '2024-10-16 07:50:00', 'W', 'E1023'),
    (1005, 'OR0048211', '000104515', 'CASH', 'WC', 'WC', 'OBU', 'E', 'WC002', 'CONGENITAL ANOMALY SCAN', 1, 3500, 3500, 'D0214', 'ILUSTRE, MARISSA', 'OPD', NULL, NULL, '2024-10-16 11:20:00', 'W', 'E1023'),
    (1006, 'C1024W', '000104520', 'OPD2410-0454', 'WC', 'WC', 'OBU', 'E', 'WC008', 'TWIN PREGNANCY ULTRASOUND', 1, 2400, 2400, 'D0233', 'QUIMPO, ANTONIO', 'OPD', NULL, NULL, '2024-10-16 13:55:00', 'W', 'E1021'),
    (1007, 'C1019W', '000104519', '2410130', 'WC', 'WC', 'OBU', 'E', 'WC004', 'FIRST TRIMESTER ULTRASOUND', 1, 1750, 1750, 'D0210', 'BUENCAMINO, RAFAEL', 'WARD-2', NULL, NULL, '2024-10-16 11:00:00', 'C', 'E1021');
