-- Demo charge-slip records: a slip of a discharged admission with an examination, a doctor's fee
-- and a supply line, an
-- earlier cancellation with its reversing entry, and discharge notices of two admissions, one
-- of them cleared.

insert or ignore into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, Department, SectionID, ItemType,
    ExamID, Description, Quantity, Price, Amount, DoctorID, DoctorName, RoomID, TransDate, Status, UserID, PatientType) values
    (1101, 'C1012W', '000104515', '2409087', 'WC', 'WC', 'GYU', 'E', 'WC006', 'PELVIC ULTRASOUND (GYNECOLOGIC)', 1, 1650, 1650, 'D0214', 'ILUSTRE, MARISSA', '301-B', '2024-09-04 14:10:00', 'R', 'E1023', 'I'),
    (1102, 'C1012W', '000104515', '2409087', 'WC', 'MD', NULL, 'D', 'D0214', 'PROF. FEE: DR. ILUSTRE, MARISSA', 1, 500, 500, 'D0214', 'ILUSTRE, MARISSA', NULL, '2024-09-04 14:10:00', 'N', 'E1023', 'I'),
    (1103, 'C1012W', '000104515', '2409087', 'WC', 'CS', NULL, 'S', '100232', 'PROBE COVER, LATEX-FREE', 2, 35, 70, 'D0214', NULL, '301-B', '2024-09-04 14:10:00', 'N', 'E1023', 'I');

insert or ignore into RADIOLOGY.tbKRAVCancellation (RequestNum, RefNum, IDNum, Department, ItemID, Quantity, Amount, PatientType,
    SentBy, UserID, CancelDate) values
    (1007, 'C1019W', '2410130', 'WC', 'WC004', -1, -1750, 'I', 'RADIOLOGY..spOB_InCancellation2', 'E1021', '2024-10-16 11:30:00');

insert or ignore into RADIOLOGY.tbOBDischargeNotice (IDNum, RevenueID, NoticeDate, OrderedDate, DischargeNurse, Remarks,
    ClearDate, ClearedBy, ClearRemarks) values
    ('2410115', 'WC', '2024-10-16 15:20:00', '2024-10-16 14:45:00', 'R. DIMAANO, RN', 'MAY GO HOME PER DR. BUENCAMINO', NULL, NULL, NULL),
    ('2410121', 'WC', '2024-10-16 09:05:00', '2024-10-16 08:30:00', 'L. SORIANO, RN', NULL, '2024-10-16 10:00:00', 'E1023', 'NO PENDING EXAMINATION');
