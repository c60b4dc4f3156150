-- Demo code lists: departments, sections, report groups, the section's examinations and other
-- items with their rates, coded interpretations, employees, dosages, laboratory examinations and
-- addresses. Every name is fictional.

insert or ignore into BUILD_FILE.tbCoRevenueCode (RevenueID, ItemName, WithItems, AccountCode, GroupCode, SearchInventory,
    LocationID, CashCommunication, InvCode, OBActive) values
    ('WC', 'WOMEN''S ULTRASOUND', 'Y', '4101-20', 'RAD', 0, NULL, 0, NULL, 'Y'),
    ('OX', 'OB SPECIAL PROCEDURES', 'Y', '4101-21', 'RAD', 0, NULL, 0, NULL, 'Y'),
    ('MD', 'PROFESSIONAL FEES', 'N', '2201-00', 'PF', 0, NULL, 0, NULL, 'Y'),
    ('CS', 'CENTRAL SUPPLY', 'Y', '4301-00', 'SUP', 1, '233', 1, 'CSR', 'Y'),
    ('PH', 'PHARMACY', 'Y', '4302-00', 'SUP', 1, '101', 1, 'PHA', 'Y'),
    ('XR', 'X-RAY', 'Y', '4101-10', 'RAD', 0, NULL, 0, NULL, 'N'),
    ('LB', 'LABORATORY', 'Y', '4201-00', 'LAB', 0, NULL, 0, NULL, 'N');

insert or ignore into BUILD_FILE.tbCoSection (SectionID, SectionName, RevenueID) values
    ('OBU', 'OBSTETRIC ULTRASOUND', 'WC'),
    ('GYU', 'GYNECOLOGIC ULTRASOUND', 'WC'),
    ('Q', 'MAMMOGRAPHY', 'XM'),
    ('IXM', 'INTERVENTIONAL MAMMOGRAPHY', 'XR'),
    ('OXP', 'OB SPECIAL PROCEDURES', 'OX');

insert or ignore into RADIOLOGY.tbRadioReportGroup (RevenueID, ReportGroup, ReportGroupName) values
    ('WC', '01', 'OBSTETRIC SCANS'),
    ('WC', '02', 'GYNECOLOGIC SCANS'),
    ('WC', '03', 'PROCEDURES');

insert or ignore into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, SectionID, ReportGroup,
    Classification, Fixrate, RateA, RateB, RateC, RateD, RateE, RateF, Rateg, RateH, Status) values
    ('WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'WC', 'OBU', '01', 'A', 'Y', 1200, 1350, 1500, 1650, 1800, 1800, 1800, 1800, 'A'),
    ('WC002', 'CONGENITAL ANOMALY SCAN', 'WC', 'OBU', '01', 'A', 'Y', 3500, 3800, 4100, 4400, 4700, 4700, 4700, 4700, 'A'),
    ('WC003', 'BIOPHYSICAL PROFILE', 'WC', 'OBU', '01', 'A', 'Y', 1800, 2000, 2200, 2400, 2600, 2600, 2600, 2600, 'A'),
    ('WC004', 'FIRST TRIMESTER ULTRASOUND', 'WC', 'OBU', '01', 'A', 'Y', 1300, 1450, 1600, 1750, 1900, 1900, 1900, 1900, 'A'),
    ('WC005', 'TRANSVAGINAL ULTRASOUND', 'WC', 'GYU', '02', 'A', 'Y', 1500, 1650, 1800, 1950, 2100, 2100, 2100, 2100, 'A'),
    ('WC006', 'PELVIC ULTRASOUND (GYNECOLOGIC)', 'WC', 'GYU', '02', 'A', 'Y', 1200, 1350, 1500, 1650, 1800, 1800, 1800, 1800, 'A'),
    ('WC007', 'HYSTEROSONOGRAPHY (HSSG)', 'WC', 'GYU', '03', 'A', 'N', 4500, 4800, 5100, 5400, 5700, 5700, 5700, 5700, 'A'),
    ('WC008', 'TWIN PREGNANCY ULTRASOUND', 'WC', 'OBU', '01', 'A', 'Y', 2400, 2650, 2900, 3150, 3400, 3400, 3400, 3400, 'A'),
    ('WC009', 'DOPPLER VELOCIMETRY', 'WC', 'OBU', '01', 'A', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A'),
    ('WC010', 'FOLLICLE MONITORING (OLD RATE)', 'WC', 'GYU', '02', 'A', 'Y', 800, 900, 1000, 1100, 1200, 1200, 1200, 1200, 'I'),
    ('OX001', 'AMNIOCENTESIS UNDER ULTRASOUND GUIDANCE', 'OX', 'OXP', NULL, 'A', 'N', 6500, 7000, 7500, 8000, 8500, 8500, 8500, 8500, 'A'),
    ('OX002', 'SALINE INFUSION SONOHYSTEROGRAPHY', 'OX', 'OXP', NULL, 'A', 'Y', 5200, 5600, 6000, 6400, 6800, 6800, 6800, 6800, 'A');

insert or ignore into RADIOLOGY.tbOBInterpretation (Code, Description, SectionID, Interpretation, RevenueID) values
    ('0001', 'NORMAL SINGLETON PREGNANCY', 'OBU', 'SINGLE LIVE INTRAUTERINE PREGNANCY, CEPHALIC PRESENTATION, WITH ADEQUATE AMNIOTIC FLUID. NO GROSS FETAL ANOMALY SEEN AT THIS TIME.', 'WC'),
    ('0002', 'NORMAL PELVIC ULTRASOUND', 'GYU', 'NORMAL SIZED UTERUS WITH HOMOGENEOUS MYOMETRIUM. BOTH OVARIES ARE UNREMARKABLE. NO ADNEXAL MASS NOR FREE FLUID SEEN.', 'WC'),
    ('0003', 'MYOMA UTERI', 'GYU', 'ENLARGED UTERUS WITH A WELL-DEFINED HYPOECHOIC INTRAMURAL MASS CONSIDERED MYOMA UTERI.', 'WC'),
    ('0004', 'OLIGOHYDRAMNIOS', 'OBU', 'DECREASED AMNIOTIC FLUID VOLUME; CORRELATE CLINICALLY.', 'WC'),
    ('0005', 'BIRADS 1', 'IXM', 'NEGATIVE MAMMOGRAM. ROUTINE ANNUAL SCREENING RECOMMENDED.', 'XR');

insert or ignore into BUILD_FILE.tbCoEmployee (EmployeeID, LastName, FirstName, MiddleName, Position, Status) values
    ('E1021', 'PADILLA', 'NORMA', 'ESPIRITU', 'ULTRASOUND ENCODER', 'A'),
    ('E1022', 'LEGASPI', 'ARNEL', 'CAPISTRANO', 'RADIOLOGIC TECHNOLOGIST', 'A'),
    ('E1023', 'PANGILINAN', 'SHIELA', 'MAGSINO', 'ULTRASOUND ENCODER', 'A'),
    ('E1030', 'TOLENTINO', 'ERNESTO', NULL, 'SECTION SUPERVISOR', 'A'),
    ('E0999', 'ARAGON', 'FELICIDAD', 'BAUTISTA', 'RETIRED CLERK', 'I');

insert or ignore into BUILD_FILE.tbCoDosage (DosageID, Dosage, Frequency) values
    ('OD', 'ONCE A DAY', 'OD'),
    ('BID', 'TWICE A DAY', 'BID'),
    ('TID', 'THREE TIMES A DAY', 'TID'),
    ('Q6', 'EVERY 6 HOURS', 'Q6H'),
    ('PRN', 'AS NEEDED', 'PRN');

insert or ignore into BUILD_FILE.tbCoLabExam (LabexamID, LabExam, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF,
    Stat, Isprocedure, Openquantity, MaxQty, Status) values
    ('L101', 'COMPLETE BLOOD COUNT', 'HEM', 250, 275, 300, 325, 350, 350, 'Y', 0, 0, 1, 'A'),
    ('L102', 'BLOOD TYPING WITH RH', 'BBK', 180, 200, 220, 240, 260, 260, 'Y', 0, 0, 1, 'A'),
    ('L203', 'URINALYSIS', 'CM', 120, 130, 140, 150, 160, 160, 'Y', 0, 0, 1, 'A'),
    ('L310', 'ORAL GLUCOSE TOLERANCE TEST 75G', 'CHE', 650, 700, 750, 800, 850, 850, 'N', 1, 1, 3, 'A'),
    ('L411', 'BETA HCG QUANTITATIVE', 'IMM', 950, 1000, 1050, 1100, 1150, 1150, 'Y', 0, 0, 1, 'A'),
    ('L412', 'HEPATITIS B SURFACE ANTIGEN', 'IMM', 400, 430, 460, 490, 520, 520, 'N', 0, 0, 1, 'A');

insert or ignore into BUILD_FILE.tbCoAddress (ZipCode, Town, Province) values
    ('6001', 'MARISOL CITY', 'ISLA VERDE'),
    ('6003', 'DAMPALIT', 'ISLA VERDE'),
    ('6004', 'SAN LORENZO', 'ISLA VERDE'),
    ('6005', 'PUERTO LUNA', 'BAYBAYIN DEL NORTE'),
    ('6007', 'MALIGAYA', 'BAYBAYIN DEL NORTE'),
    ('6010', 'SAN LORENZO', 'BAYBAYIN DEL SUR');
