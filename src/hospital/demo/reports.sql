-- Demo rows the report dialogs print beside the requests: the log of result saves and prints,
-- and one loan of films that has come back.
insert or ignore into BUILD_FILE.tbLogUser (LogID, EmployeeID, Department, Activity, LogDate) values
    (9001, 'E1021', '', 'SAVE RESULT; HOSPNUM:000104513; IDNUM:OPD2410-0451', '2024-10-16 10:12:00'),
    (9002, 'E1021', '', 'SAVE/ PRINT RESULT; HOSPNUM:000104513; IDNUM:OPD2410-0451', '2024-10-16 10:20:00'),
    (9003, 'E1023', '', 'PRINT/VERIFY RESULT; HOSPNUM:000104513; IDNUM:OPD2410-0451', '2024-10-16 14:05:00');

insert or ignore into RADIOLOGY.tbRadioBorrowedFilm (LoanID, RevenueID, RequestNum, BorrowedBy, Location, BorrowedDate, LentBy,
    ReturnedBy, ReturnedDate, ReceivedBy) values
    (2, 'WC', '1006', 'QUIMPO, ANTONIO', 'OPD CLINIC 3', '2024-10-16 15:10:00', 'E1021', 'QUIMPO, ANTONIO', '2024-10-17 09:30:00', 'E1023');
