-- The section's request lines: one row per examination, doctor's fee or supply line saved on a
-- charge slip (or OR cash reference). The save procedures write the rows; the result forms mark
-- FormType, the request-form list marks Printed, the cancellation marks Status.

create table if not exists RADIOLOGY.tbKRAVRequest (
    RequestNum   integer primary key autoincrement,  -- given by the server
    RefNum       text collate nocase,       -- charge-slip number ("C" + counter + "W") or OR number
    HospNum      text collate nocase,
    IDNum        text collate nocase,       -- admission number (numeric) or out-patient number
    RevenueID    text collate nocase,       -- the section the request belongs to ("WC")
    Department   text collate nocase,       -- the line's department (revenue code)
    SectionID    text collate nocase,       -- section of the examination ("Q" mammography)
    ItemType     text collate nocase,       -- E examination, D doctor's fee, S supply
    ExamID       text collate nocase,       -- examination, doctor or item code
    Description  text collate nocase,
    Quantity     real default 1,
    Price        real default 0,
    Amount       real default 0,
    DoctorID     text collate nocase,       -- requesting doctor
    DoctorName   text collate nocase,
    RoomID       text collate nocase,
    RequestValue text collate nocase,
    LocationID   text collate nocase,       -- inventory location of a supply line
    FormType     text collate nocase,       -- result format code; '' free-typed
    Printed      text collate nocase,       -- 'Y' once the request form was printed
    TransDate    datetime,
    Status       text collate nocase default 'W',  -- W waiting for result, R result entered, C cancelled,
                                                   -- N no result expected (doctor's fee, supply line)
    UserID       text collate nocase,
    CancelDate   datetime,
    CancelledBy  text collate nocase,
    Film1        integer default 0,         -- films used by size: 8x10
    Film2        integer default 0,         -- 10x12
    Film3        integer default 0,         -- 11x14
    Film4        integer default 0,         -- 14x14
    Film5        integer default 0,         -- 14x17
    Film6        integer default 0,         -- 15x30
    Film7        integer default 0,         -- 17x24
    PatientType  text collate nocase,       -- I in-patient, O out-patient
    Markup       real default 0             -- holiday mark-up percent in force when the line was saved
);
create index if not exists RADIOLOGY.ixKRAVRequestRefNum on tbKRAVRequest (RefNum);
-- A patient's requests with everything the request lists show, so a list by name reads no
-- table rows.
drop index if exists RADIOLOGY.ixKRAVRequestHospNum;
create index if not exists RADIOLOGY.ixKRAVRequestPatient on tbKRAVRequest
    (HospNum, RevenueID, Status, ItemType, TransDate, RefNum, IDNum, ExamID, Description);
create index if not exists RADIOLOGY.ixKRAVRequestIDNum on tbKRAVRequest (IDNum);
create index if not exists RADIOLOGY.ixKRAVRequestRevenue on tbKRAVRequest (RevenueID, Status, TransDate);
-- The section's lines newest first, with what a list by name keeps or passes over a line by.
create index if not exists RADIOLOGY.ixKRAVRequestNewest on tbKRAVRequest
    (RevenueID, TransDate, RequestNum, HospNum, ItemType, Status);
-- The section's examination lines still waiting for their result, newest first, with the patient:
-- a list by name of many patients walks these alone.
create index if not exists RADIOLOGY.ixKRAVRequestWaiting on tbKRAVRequest (RevenueID, TransDate, RequestNum, HospNum)
    where ifnull(ItemType, 'E') = 'E' and ifnull(Status, 'W') = 'W';
-- The slip-number search, newest first: the index is walked a day at a time, newest day first,
-- each day's slips of the typed prefix found in one step (a skip-scan over the days). A search
-- then reads a step per day of history and the lines it lists, not every line of the prefix.
create index if not exists RADIOLOGY.ixKRAVRequestSlipDay on tbKRAVRequest
    (substr(TransDate, 1, 10), RevenueID, RefNum, ItemType, Status, TransDate);
-- The planner walks an index a value at a time only when its statistics say that a value holds
-- many rows; and it must know that the section's lines are many, or it takes the newest-first
-- index for statements the status index answers in a step. A store that was never analysed is
-- told what a section's history holds (analysing the one-row counter table makes the statistics
-- table); a store's own statistics are kept.
analyze RADIOLOGY.tbKRAVOPD;
insert into RADIOLOGY.sqlite_stat1 (tbl, idx, stat)
    select 'tbKRAVRequest', 'ixKRAVRequestSlipDay', '1000000 1000 500 3 3 2 1'
    where not exists (select 1 from RADIOLOGY.sqlite_stat1 where idx = 'ixKRAVRequestSlipDay');
insert into RADIOLOGY.sqlite_stat1 (tbl, idx, stat)
    select 'tbKRAVRequest', 'ixKRAVRequestNewest', '1000000 500000 2 1 1 1 1'
    where not exists (select 1 from RADIOLOGY.sqlite_stat1 where idx = 'ixKRAVRequestNewest');
insert into RADIOLOGY.sqlite_stat1 (tbl, idx, stat)
    select 'tbKRAVRequest', 'ixKRAVRequestWaiting', '500000 250000 2 1 1'
    where not exists (select 1 from RADIOLOGY.sqlite_stat1 where idx = 'ixKRAVRequestWaiting');
analyze RADIOLOGY.sqlite_schema;
