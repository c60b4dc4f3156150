-- A small section: two admitted patients at two stations, one discharged, two out-patients (one
-- of the Pirenna programme), two examinations in two exam groups and a doctor's fee, request
-- lines of two October days (one cancelled), one of November and one of another section, films
-- used and wasted, and three loans of films (two out, one back).
insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) values
    ('H1', 'ABAD', 'ANA', 'BAUTISTA', 'F'), ('H2', 'BELTRAN', 'BELLA', 'CORTEZ', 'F'),
    ('H3', 'CRUZ', 'CORA', 'DIMAANO', 'F'), ('H4', 'DIAZ', 'DINA', 'ESTRADA', 'F'), ('H5', 'ESPINO', 'EVA', NULL, 'F');
insert into BUILD_FILE.tbCoRoom (RoomID, RoomClassID, StationID) values ('301', 'A', 'NS3'), ('W2', 'D', 'NS2');
insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, DcrDate, RoomID, AttendingDrID) values
    ('I1', 'H1', '2024-09-30 08:00:00', NULL, '301', 'DR1'),
    ('I2', 'H2', '2024-10-01 20:00:00', NULL, 'W2', 'DR1'),
    ('I5', 'H5', '2024-09-01 08:00:00', '2024-09-05 10:00:00', '301', 'DR1');
insert into PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, Pirenna) values ('O3', 'H3', '2024-10-01 08:00:00', 1), ('O4', 'H4', '2024-10-02 08:00:00', 0);
insert into BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName) values ('DR1', 'REYES', 'RAMON'), ('DR2', 'SISON', 'SARA');
insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, ReportGroup, Classification) values
    ('E1', 'OB ULTRASOUND', 'WC', 'G1', 'A'), ('E2', 'TRANSVAGINAL SCAN', 'WC', 'G2', 'A'), ('D1', 'READING FEE', 'WC', NULL, 'B');
insert into RADIOLOGY.tbRadioReportGroup (RevenueID, ReportGroup, ReportGroupName) values ('WC', 'G1', 'OBSTETRIC'), ('WC', 'G2', 'GYNECOLOGIC');
insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, ItemType, ExamID, Description, Quantity, Amount,
    DoctorID, DoctorName, RoomID, TransDate, Status, Film1, Film2) values
    (1, 'C1W', 'H1', 'I1', 'WC', 'E', 'E1', 'OB ULTRASOUND', 1, 1200, 'DR1', 'REYES, RAMON', '301', '2024-10-01 08:00:00', 'R', 2, 0),
    (2, 'C2W', 'H3', 'O3', 'WC', 'E', 'E2', 'TRANSVAGINAL SCAN', 1, 1500, 'DR2', 'SISON, SARA', 'OPD', '2024-10-01 09:00:00', 'W', 0, 1),
    (3, 'C3W', 'H2', 'I2', 'WC', 'E', 'E1', 'OB ULTRASOUND', 1, 1200, 'DR1', 'REYES, RAMON', 'W2', '2024-10-02 10:00:00', 'W', 1, 0),
    (4, 'C4W', 'H4', 'O4', 'WC', 'E', 'E1', 'OB ULTRASOUND', 1, 1200, 'DR2', 'SISON, SARA', 'OPD', '2024-10-02 11:00:00', 'W', 0, 0),
    (5, 'C4W', 'H4', 'O4', 'WC', 'D', 'D1', 'READING FEE', 1, 500, 'DR2', 'SISON, SARA', 'OPD', '2024-10-02 11:05:00', 'N', 0, 0),
    (6, 'C5W', 'H3', 'O3', 'WC', 'E', 'E2', 'TRANSVAGINAL SCAN', 1, 1500, 'DR2', 'SISON, SARA', 'OPD', '2024-10-02 12:00:00', 'C', 0, 0),
    (7, 'C6W', 'H1', 'I1', 'WC', 'E', 'E2', 'TRANSVAGINAL SCAN', 1, 1500, 'DR1', 'REYES, RAMON', '301', '2024-11-01 08:00:00', 'W', 0, 0),
    (8, 'X1', 'H1', 'I1', 'XR', 'E', 'E1', 'CHEST X-RAY', 1, 999, 'DR1', 'REYES, RAMON', '301', '2024-10-01 08:30:00', 'W', 5, 0);
insert into RADIOLOGY.tbKRAVFilmWaste (RequestNum, FilmWaste1, UpdatedDate) values (3, 1, '2024-10-02 13:00:00');
insert into RADIOLOGY.tbRadioBorrowedFilm (RevenueID, RequestNum, BorrowedBy, Location, BorrowedDate, LentBy, ReturnedBy, ReturnedDate, ReceivedBy) values
    ('WC', '1', 'ZAMORA, ZED', 'OB CLINIC', '2024-10-03 09:00:00', 'E0001', NULL, NULL, NULL),
    ('WC', '3', 'ALONZO, AL', 'WARD 2', '2024-10-04 09:00:00', 'E0001', NULL, NULL, NULL),
    ('WC', '2', 'MENDOZA, MIA', 'OPD 3', '2024-10-02 15:00:00', 'E0001', 'MENDOZA, MIA', '2024-10-05 10:00:00', 'E0001'),
    ('XR', '8', 'OTHER, SECTION', 'XR', '2024-10-02 15:00:00', 'E0001', NULL, NULL, NULL);
