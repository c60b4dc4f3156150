-- Demo formatted results: an obstetric report and a biophysical profile already saved, with the
-- request lines they answer; the other demo requests wait for their results.

insert or ignore into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, Department, SectionID, ItemType,
    ExamID, Description, Quantity, Price, Amount, DoctorID, DoctorName, RoomID, FormType, Printed, TransDate, Status, UserID) values
    (1008, 'C1018W', '000104512', '2410115', 'WC', 'WC', 'OBU', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 1200, 1200, 'D0210', 'BUENCAMINO, RAFAEL', '301-A', '2', 'Y', '2024-10-14 08:45:00', 'R', 'E1021');

insert or ignore into RADIOLOGY.tbOBResult (RequestNum, DepartmentID, HospNum, IDNum, ExamCode, DoctorID, SonologistID,
    CoSonologistID, Sonologist, CoSonologist, ExamDate, DateEntered, DateUpdated, ResultDate, Reserved1, UserID, Reserved2,
    Remarks, Interpretation, BoxCount, Result0, Result1, Result2, Result3, Result4, Result5, Result6, Result7, Result8, Result9,
    Result10, Result11, Result12, Result13, Result14, Result15, Result16, Result17, Result18, Result19, Result20, Result21,
    Result22, Result23, Result24, Result25, Result26, SavedAt) values
    ('1008', 'WC', '000104512', '2410115', 'WC001', 'D0210', 'D0107', '', 'CORAZON VALDERAMA', '', '2024-10-14 00:00:00',
     '2024-10-14 00:00:00', '2024-10-14 00:00:00', '2024-10-14 00:00:00', '', 'E1021', '',
     '', 'SINGLE LIVE INTRAUTERINE PREGNANCY, 32 WEEKS AGE OF GESTATION BY BIOMETRY.', 27,
     'CEPHALIC', '1', '142 BPM', '14.2', 'FEMALE', 'II', 'POSTERIOR, HIGH LYING', '3.8', '3.5', '3.6', '3.3',
     '8.1', '29.4', '27.8', '6.2', '32 WEEKS', '1,850 GRAMS', '12/09/2024', '03/04/2024', 'G2P1', '32 WKS',
     '32.4', '32.1', '31.9', '32.0', '32.2', '10.4', '2024-10-14 09:30:00'),
    ('1003', '', '000104513', 'OPD2410-0451', 'WC003', 'D0210', 'D0112', '', 'REGINA SANDOVAL', '', '2024-10-16 00:00:00',
     '2024-10-16 00:00:00', '2024-10-16 00:00:00', '2024-10-16 00:00:00', '', 'E1021', '',
     '', 'BIOPHYSICAL PROFILE SCORE 8/8.', 27,
     'CEPHALIC', '1', '138 BPM', '12.0', 'MALE', 'II', 'FUNDAL', '3.0', '3.0', '3.0', '3.0',
     '8.9', '31.5', '31.0', '6.8', '35.1', '35.0', '34.6', '35.0', '35 WEEKS', '2,600 GRAMS', '11/18/2024', '1.2',
     '2/2', '2/2', '2/2', '2/2', '2024-10-16 10:15:00');
