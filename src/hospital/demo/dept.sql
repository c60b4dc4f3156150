-- Demo rows of the section's schedules and departmental requests: the examinations that can be
-- scheduled (section MS), the laboratory's specimens, supplies kept at the central supply's
-- request location (21), five-digit codes as its entry box takes them, with their out-patient prices, a few schedules and log-book requests.

insert or ignore into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, SectionID, Classification,
    Fixrate, RateA, RateB, RateC, RateD, RateE, RateF, Rateg, RateH, Status) values
    ('MS101', 'PELVIC ULTRASOUND SCHEDULE', 'MS', 'MS', 'A', 'Y', 1200, 1300, 1400, 1500, 1600, 1600, 1200, 1200, 'A'),
    ('MS102', 'TRANSVAGINAL ULTRASOUND SCHEDULE', 'MS', 'MS', 'A', 'Y', 1500, 1600, 1700, 1800, 1900, 1900, 1500, 1500, 'A'),
    ('MS103', 'BIOPHYSICAL PROFILE SCHEDULE', 'MS', 'MS', 'A', 'Y', 1800, 1900, 2000, 2100, 2200, 2200, 1800, 1800, 'A');

insert or ignore into BUILD_FILE.tbCoLabSpecimen (SpecimenID, Description) values
    ('01', 'WHOLE BLOOD (EDTA)'),
    ('02', 'SERUM'),
    ('03', 'PLASMA (CITRATE)'),
    ('04', 'RANDOM URINE');

insert or ignore into BUILD_FILE.tbCoLabExamSpecimen (LabexamID, SpecimenID) values
    ('L101', '01'),
    ('L203', '04'),
    ('L310', '02'),
    ('L310', '03'),
    ('L411', '02');

insert or ignore into BUILD_FILE.tbInvMaster (ItemID, ItemName, Unit, ItemKind, Status) values
    ('30101', 'ULTRASOUND TRANSMISSION GEL 250ML', 'BOT', 'S', 'A'),
    ('30102', 'PROBE COVER, LATEX-FREE', 'PC', 'S', 'A'),
    ('30103', 'EXAMINATION GLOVES, MEDIUM', 'PAIR', 'S', 'A'),
    ('30201', 'LIDOCAINE 2% 5ML VIAL', 'VIAL', 'D', 'A'),
    ('30299', 'DISCONTINUED ANTISEPTIC SOLUTION', 'BOT', 'D', 'I');

insert or ignore into BUILD_FILE.tbInvStock (LocationID, ItemID, OnHand, SellingPriceIn) values
    ('21', '30101', 40, 185.50),
    ('21', '30102', 250, 35.00),
    ('21', '30103', 400, 18.75),
    ('21', '30201', 30, 72.25),
    ('21', '30299', 5, 50.00);

insert or ignore into BUILD_FILE.tbInvStockPriceOut (LocationID, ItemID, SellingPriceOut) values
    ('21', '30101', 195.00),
    ('21', '30102', 38.00),
    ('21', '30103', 20.00),
    ('21', '30201', 78.50),
    ('21', '30299', 55.00);

insert or ignore into RADIOLOGY.tbRadioSchedule (SequenceNum, RevenueID, SchedDate, SchedTime, HospNum, IdNum, RefNum,
    ExamID, DoctorID, UserID, DateEntered, Status) values
    (1, 'WC', '2024-10-18 00:00:00', '8:30:00 AM', '000104513', 'OPD2410-0451', '', 'MS102', 'D0210', 'E1001', '2024-10-16 09:30:00', 'A'),
    (2, 'WC', '2024-10-18 00:00:00', '10:00:00 AM', '000104512', '2410115', '', 'MS103', 'D0210', 'E1001', '2024-10-16 09:45:00', 'A');

insert or ignore into STATION.tbNurseLogBook (LogID, HospNum, IdNum, PatientType, ItemID, Amount, Quantity, Frequency,
    SectionID, RequestDate, RevenueID, DoctorID, UserID, Remarks, Description, RequestedBy, StatFlag, ItemMark,
    SpecimenID, TransplantID, DialysisID, Status, ProcessDate) values
    (1, '000104512', '2410115', 'I', 'L101', '275', '1', ' ', 'HEM', '2024-10-16 08:00:00', 'LB', 'D0210', 'E1001', '',
     'COMPLETE BLOOD COUNT', '', 'Y', '0', '01', '0', '0', 'P', NULL),
    (2, '000104512', '2410115', 'I', '30102', '70', '2', '', 'CS', '2024-10-16 08:05:00', 'CS', 'D0210', 'E1001', '',
     'PROBE COVER, LATEX-FREE', 'WC', 'N', '0', '0', '0', '0', 'D', '2024-10-16 09:00:00');

-- Two admissions the departmental requests refuse: one whose account the pharmacy has closed,
-- one the laboratory has already cleared.
insert or ignore into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, Town, Province) values
    ('000104530', 'LACSON', 'REMEDIOS', 'BAUTISTA', 'F', '1987-02-17 00:00:00', '2', '8 Tindalo St.', 'Poblacion', '6001', 'MARISOL CITY', 'ISLA VERDE'),
    ('000104531', 'MANALO', 'SUSANA', 'PEREZ', 'F', '1993-11-30 00:00:00', '2', '19 Bitaog St.', 'San Roque', '6001', 'MARISOL CITY', 'ISLA VERDE');

insert or ignore into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, RoomID, AttendingDrID, AccountNum, AdmissionTypeID,
    OkeyOB, OkeyLab, AskCashbasis, OkeyPH, TransplantID, DialysisID) values
    ('2410140', '000104530', '2024-10-12 07:40:00', '305', 'D0214', 'ACC-0002', 'RG', 1, 0, 0, 0, '0', '0'),
    ('2410141', '000104531', '2024-10-13 15:10:00', 'WARD-2', 'D0210', 'ACC-0001', 'RG', 1, 0, 0, 1, '1', '1');

insert or ignore into STATION.tbNurseClearedDepartment (IdNum, RevenueID, ClearDate) values
    ('2409087', 'LB', '2024-09-06 09:00:00'),
    ('2410141', 'LB', '2024-10-16 08:30:00');
