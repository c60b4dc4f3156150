-- Demo film records: the films of the section and of the X-ray and CT departments, the default
-- radiologists of the other departments, films wasted on a request and one open loan.

insert or ignore into RADIOLOGY.tbulfilm (Code, Description, Amount) values
    ('UL01', 'THERMAL PAPER 110MM', 35),
    ('UL02', 'ULTRASOUND FILM 8X10', 95),
    ('UL03', 'GLOSSY PRINT PAPER', 20);

insert or ignore into RADIOLOGY.tbxrfilm (Code, Description, Amount) values
    ('XR01', 'X-RAY FILM 8X10', 60),
    ('XR02', 'X-RAY FILM 10X12', 75),
    ('XR03', 'X-RAY FILM 14X17', 110);

insert or ignore into RADIOLOGY.tbctfilm (Code, Description, Amount) values
    ('CT01', 'LASER FILM 14X17', 180);

insert or ignore into RADIOLOGY.tbCTDefaultRadiologist (rowid, Code, LastName, FirstName, MiddleName)
values (1, 'D0112', 'SANDOVAL', 'REGINA', 'AMPARO');
insert or ignore into RADIOLOGY.tbXRDefaultRadiologist (rowid, Code, LastName, FirstName, MiddleName)
values (1, 'D0112', 'SANDOVAL', 'REGINA', 'AMPARO');
insert or ignore into RADIOLOGY.tbULDefaultRadiologist (rowid, Code, LastName, FirstName, MiddleName)
values (1, 'D0107', 'VALDERAMA', 'CORAZON', 'LIWAYWAY');

insert or ignore into RADIOLOGY.tbKRAVFilmWaste (RequestNum, FilmWaste1, FilmWaste2, FilmWaste3, FilmWaste4, FilmWaste5,
    FilmWaste6, FilmWaste7, UpdatedDate) values
    (1003, 1, 0, 0, 0, 0, 0, 0, '2024-10-16 10:02:00');

insert or ignore into RADIOLOGY.tbRadioBorrowedFilm (LoanID, RevenueID, RequestNum, BorrowedBy, Location, BorrowedDate, LentBy)
values (1, 'WC', '1003', 'BUENCAMINO, RAFAEL TOLENTINO', 'OB-GYN CLINIC, ROOM 214', '2024-10-17 08:40:00', 'E1021');
