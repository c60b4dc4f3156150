-- Demo patients of the fictional hospital: the patient master, accounts, in-patient admissions,
-- out-patient registrations, rooms, admission histories and the section's file numbers.

insert or ignore into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,
    HouseStreet, Barangay, ZipCode, Town, Province, TelNum, XRayNum, UltraNum, CTNum) values
    ('000104512', 'DIMACULANGAN', 'ROSALINDA', 'PANGANIBAN', 'F', '1991-03-14 00:00:00', '2', '12 Sampaguita St.', 'San Roque', '6001', 'MARISOL CITY', 'ISLA VERDE', '555-0101', 'X-20331', '10021', NULL),
    ('000104513', 'MALABANAN', 'JOCELYN', 'REYES', 'F', '1988-11-02 00:00:00', '2', '45 Acacia Road', 'Poblacion', '6001', 'MARISOL CITY', 'ISLA VERDE', '555-0102', NULL, '10022', NULL),
    ('000104514', 'SANTILLAN', 'MARICEL', 'DE GUZMAN', 'F', '1995-07-21 00:00:00', '1', '7 Narra Lane', 'Bagong Silang', '6003', 'DAMPALIT', 'ISLA VERDE', NULL, NULL, NULL, NULL),
    ('000104515', 'SANTOS', 'ANALIZA', 'CRUZ', 'F', '1983-01-30 00:00:00', '4', '88 Molave St.', 'Malinis', '6003', 'DAMPALIT', 'ISLA VERDE', '555-0104', NULL, '10023', NULL),
    ('000104516', 'SANTOS', 'BEATRIZ', 'VILLANUEVA', 'F', '1999-09-09 00:00:00', '2', '3 Ilang-Ilang St.', 'San Isidro', '6005', 'PUERTO LUNA', 'BAYBAYIN DEL NORTE', NULL, NULL, NULL, NULL),
    ('000104517', 'OCAMPO', 'TERESA', 'LIM', 'F', '1977-05-18 00:00:00', '3', '21 Kamagong St.', 'Mabini', '6001', 'MARISOL CITY', 'ISLA VERDE', '555-0106', 'X-19877', NULL, 'CT-0412'),
    ('000104518', 'BERNARDO', 'LIGAYA', NULL, 'F', '1992-12-25 00:00:00', NULL, '9 Yakal St.', 'Poblacion', '6005', 'PUERTO LUNA', 'BAYBAYIN DEL NORTE', NULL, NULL, NULL, NULL),
    ('000104519', 'FAJARDO', 'CRISTINA', 'MENDOZA', 'F', '1986-04-04 00:00:00', '5', '60 Talisay Ave.', 'San Roque', '6001', 'MARISOL CITY', 'ISLA VERDE', '555-0108', NULL, '10024', NULL),
    ('000104520', 'O''CONNOR', 'MARY ANN', 'DELOS REYES', 'F', '1990-08-15 00:00:00', '2', '14 Banaba St.', 'Malinis', '6003', 'DAMPALIT', 'ISLA VERDE', NULL, NULL, NULL, NULL),
    ('000104521', 'VILLAREAL', 'PRECIOUS', 'TAN', 'F', '2001-02-11 00:00:00', '1', '2 Dao St.', 'Bagong Silang', '6003', 'DAMPALIT', NULL, NULL, NULL, NULL, NULL),
    ('000104522', 'GATCHALIAN', 'EDITHA', 'RAMOS', 'F', NULL, '2', '31 Lauan St.', 'Mabini', '6001', 'MARISOL CITY', 'ISLA VERDE', NULL, NULL, NULL, NULL),
    ('000104523', 'ABRENICA', 'LOURDES', 'SALONGA', 'F', '1980-06-06 00:00:00', '2', '5 Apitong St.', 'San Isidro', '6005', 'PUERTO LUNA', 'BAYBAYIN DEL NORTE', '555-0113', NULL, '10025', NULL);

insert or ignore into PATIENT_DATA.tbCompany (AccountNum, Company, CompanyClassID) values
    ('ACC-0001', 'LUNAMAR HEALTH COOPERATIVE', 'H'),
    ('ACC-0002', 'ISLA VERDE PROVINCIAL EMPLOYEES', 'G'),
    ('ACC-0003', 'BRIGHTWATER SHIPPING INC.', 'C');

insert or ignore into BUILD_FILE.tbCoRoom (RoomID, RoomClassID, StationID) values
    ('301-A', 'A', 'NS3'), ('301-B', 'A', 'NS3'), ('305', 'B', 'NS3'), ('WARD-2', 'D', 'NS2'), ('OPD', 'O', NULL);

insert or ignore into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AttendingDrID,
    AccountNum, AdmissionTypeID, OkeyOB, OkeyLab, AskCashbasis, TransplantID, DialysisID) values
    ('2410115', '000104512', '2024-10-14 08:20:00', NULL, NULL, '301-A', 'D0210', 'ACC-0001', 'RG', 1, 0, 0, '0', '0'),
    ('2410121', '000104517', '2024-10-15 22:05:00', NULL, NULL, '305', 'D0214', '000104517', 'RG', 1, 0, 0, '0', '0'),
    ('2410130', '000104519', '2024-10-16 10:40:00', NULL, NULL, 'WARD-2', 'D0210', 'ACC-0002', 'RG', 0, 1, 1, '0', '0'),
    ('2409087', '000104515', '2024-09-02 14:00:00', '2024-09-06 11:30:00', '2024-09-06 10:00:00', '301-B', 'D0214', 'ACC-0003', 'RG', 1, 0, 0, '0', '0');

insert or ignore into PATIENT_DATA.tbPatientHistory (IDNum, AdmDiagnosis) values
    ('2410115', 'G2P1 pregnancy uterine 32 weeks age of gestation, preterm labor pains'),
    ('2410121', 'Abnormal uterine bleeding, rule out myoma uteri'),
    ('2410130', 'G1P0 pregnancy uterine 14 weeks, hyperemesis gravidarum');

insert or ignore into PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, OPDStatus,
    Pirenna, DoctorID1) values
    ('OPD2410-0451', '000104513', '2024-10-16 09:15:00', NULL, NULL, 'ACC-0001', 'A', 0, 'D0210'),
    ('OPD2410-0452', '000104514', '2024-10-16 09:40:00', NULL, NULL, 'ACC-0002', 'A', 0, 'D0214'),
    ('OPD2410-0453', '000104516', '2024-10-16 10:05:00', NULL, NULL, '000104516', 'A', 0, 'D0210'),
    ('OPD2410-0454', '000104520', '2024-10-16 13:30:00', NULL, NULL, 'ACC-0003', 'A', 0, 'D0233'),
    ('OPD2410-0455', '000104521', '2024-10-16 14:10:00', NULL, NULL, 'ACC-0001', 'R', 0, 'D0214'),
    ('OPD2410-0456', '000104522', '2024-10-16 15:45:00', NULL, NULL, 'ACC-0002', 'A', 0, NULL),
    ('OPD2410-0457', '000104523', '2024-10-16 16:00:00', NULL, NULL, 'ACC-0001', 'A', 0, 'D0210'),
    ('OPD2409-0318', '000104513', '2024-09-20 08:30:00', '2024-09-20 12:00:00', '2024-09-20 11:45:00', 'ACC-0001', 'A', 0, 'D0210'),
    ('OPD2410-0458', '000104518', '2024-10-16 16:20:00', NULL, NULL, 'ACC-0003', NULL, 0, 'D0233');

insert or ignore into RADIOLOGY.tbRadioFileNum (RevenueID, FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum, DateCreated) values
    ('WC', '10021', '000104512', 'DIMACULANGAN', 'ROSALINDA', 'PANGANIBAN', 1, '2023-05-02 09:00:00'),
    ('WC', '10022', '000104513', 'MALABANAN', 'JOCELYN', 'REYES', 2, '2023-06-11 10:15:00'),
    ('WC', '10023', '000104515', 'SANTOS', 'ANALIZA', 'CRUZ', 3, '2023-08-19 14:30:00'),
    ('WC', '10024', '000104519', 'FAJARDO', 'CRISTINA', 'MENDOZA', 4, '2024-01-08 08:45:00'),
    ('WC', '10025', '000104523', 'ABRENICA', 'LOURDES', 'SALONGA', 5, '2024-03-27 13:00:00'),
    ('XM', '20411', '000104517', 'OCAMPO', 'TERESA', 'LIM', 1, '2024-02-14 09:30:00');
