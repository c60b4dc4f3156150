-- Charge-slip records: the reversing entries written when request lines are cancelled, and the
-- discharge notices the wards send to the section for clearance.

-- One row per request line cancelled: the reversing entry of its charge (a negative amount), the
-- procedure that wrote it and who cancelled it. A line is reversed at most once (RequestNum is
-- unique), whichever road cancels it.
create table if not exists RADIOLOGY.tbKRAVCancellation (
    RequestNum  integer primary key,
    RefNum      text collate nocase,
    IDNum       text collate nocase,
    Department  text collate nocase,
    ItemID      text collate nocase,
    Quantity    real,
    Amount      real,               -- the reversing amount: the line's amount, negated
    PatientType text collate nocase, -- I in-patient, O out-patient
    SentBy      text collate nocase, -- the cancellation procedure
    UserID      text collate nocase,
    CancelDate  datetime
);
create index if not exists RADIOLOGY.ixKRAVCancellationPatient on tbKRAVCancellation (IDNum);

-- A ward's notice that an admitted patient is to be discharged, one per admission and section;
-- the section clears the patient (ClearDate, ClearedBy, ClearRemarks) once its charges are done.
create table if not exists RADIOLOGY.tbOBDischargeNotice (
    IDNum          text collate nocase not null,
    RevenueID      text collate nocase not null,
    NoticeDate     datetime,
    OrderedDate    datetime,
    DischargeNurse text collate nocase,
    Remarks        text collate nocase,
    ClearDate      datetime,
    ClearedBy      text collate nocase,
    ClearRemarks   text collate nocase,
    primary key (IDNum, RevenueID)
);
create index if not exists RADIOLOGY.ixOBDischargeNoticeRevenue on tbOBDischargeNotice (RevenueID, NoticeDate);
