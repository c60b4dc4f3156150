-- Film records of the section's requests beside the films used (Film1 to Film7 of the request
-- line): the films wasted on a request and the loans of a request's films.

create table if not exists RADIOLOGY.tbKRAVFilmWaste (
    RequestNum  integer primary key,          -- the request line (tbKRAVRequest)
    FilmWaste1  integer default 0,            -- films wasted by size: 8x10
    FilmWaste2  integer default 0,            -- 10x12
    FilmWaste3  integer default 0,            -- 11x14
    FilmWaste4  integer default 0,            -- 14x14
    FilmWaste5  integer default 0,            -- 14x17
    FilmWaste6  integer default 0,            -- 15x30
    FilmWaste7  integer default 0,            -- 17x24
    UpdatedDate datetime
);

-- The films wasted on a request by the day they were recorded: a save that raises a count adds
-- the films to the day of the save; one that lowers it takes them off the latest days first. The
-- daily wastage report reads these rows, so a later correction leaves earlier days as they were.
-- A request with totals (tbKRAVFilmWaste) but no rows here counts them on its UpdatedDate.
create table if not exists RADIOLOGY.tbKRAVFilmWasteDay (
    RequestNum  integer not null,
    WasteDate   datetime not null,            -- the day, at midnight
    FilmWaste1  integer not null default 0,
    FilmWaste2  integer not null default 0,
    FilmWaste3  integer not null default 0,
    FilmWaste4  integer not null default 0,
    FilmWaste5  integer not null default 0,
    FilmWaste6  integer not null default 0,
    FilmWaste7  integer not null default 0,
    primary key (RequestNum, WasteDate)
);
create index if not exists RADIOLOGY.ixKRAVFilmWasteDayDate on tbKRAVFilmWasteDay (WasteDate);

-- One row per loan: lent (BorrowedBy, Location, BorrowedDate) and, once the films are back,
-- returned (ReturnedBy, ReturnedDate). A loan without a return date is open.
create table if not exists RADIOLOGY.tbRadioBorrowedFilm (
    LoanID       integer primary key autoincrement,
    RevenueID    text collate nocase not null,
    RequestNum   text collate nocase not null,
    BorrowedBy   text collate nocase not null,
    Location     text collate nocase not null,
    BorrowedDate datetime not null,
    LentBy       text collate nocase,          -- employee code of the user who lent them
    ReturnedBy   text collate nocase,
    ReturnedDate datetime,
    ReceivedBy   text collate nocase           -- employee code of the user who took them back
);
create index if not exists RADIOLOGY.ixRadioBorrowedFilmOpen on tbRadioBorrowedFilm (RevenueID, RequestNum, ReturnedDate);
create index if not exists RADIOLOGY.ixRadioBorrowedFilmDate on tbRadioBorrowedFilm (BorrowedDate);

-- The films each imaging department uses, with their amounts.
create table if not exists RADIOLOGY.tbctfilm (
    Code        text collate nocase primary key,
    Description text collate nocase not null,
    Amount      real not null default 0
);
create table if not exists RADIOLOGY.tbxrfilm (
    Code        text collate nocase primary key,
    Description text collate nocase not null,
    Amount      real not null default 0
);
create table if not exists RADIOLOGY.tbulfilm (
    Code        text collate nocase primary key,
    Description text collate nocase not null,
    Amount      real not null default 0
);

-- The default radiologist of each imaging department (one row each). The section's own default
-- is the one the start-up reads, tbMRIDefaultRadiologist.
create table if not exists RADIOLOGY.tbCTDefaultRadiologist (
    Code       text collate nocase,
    LastName   text collate nocase,
    FirstName  text collate nocase,
    MiddleName text collate nocase
);
create table if not exists RADIOLOGY.tbXRDefaultRadiologist (
    Code       text collate nocase,
    LastName   text collate nocase,
    FirstName  text collate nocase,
    MiddleName text collate nocase
);
create table if not exists RADIOLOGY.tbULDefaultRadiologist (
    Code       text collate nocase,
    LastName   text collate nocase,
    FirstName  text collate nocase,
    MiddleName text collate nocase
);
