-- Work rows of the daily film reports: what the preparation procedures leave for one user's
-- print of one day (films used, films wasted, or the day's in-patient examinations).
create table if not exists RADIOLOGY.tbRadioDailyRep (
    UserID      text collate nocase,
    ReportDate  datetime,
    Kind        text collate nocase,        -- USED, WASTE or IN
    RequestNum  integer,
    RefNum      text collate nocase,
    HospNum     text collate nocase,
    PatientName text collate nocase,
    PatientType text collate nocase,        -- IN-PATIENT or OUT-PATIENT
    Description text collate nocase,
    Film1 integer default 0, Film2 integer default 0, Film3 integer default 0, Film4 integer default 0,
    Film5 integer default 0, Film6 integer default 0, Film7 integer default 0,
    Films integer default 0                  -- the seven sizes together
);
create index if not exists RADIOLOGY.ixRadioDailyRepUser on tbRadioDailyRep (UserID);
