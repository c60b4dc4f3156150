-- Charge slips: the counter of the next charge-slip number, the per-user work table of the
-- charge-slip print-outs, the holiday mark-up table and the OR payments taken over into requests.

-- One row: CSlip is the counter the next charge slip gets ("C" + CSlip + "W"); Switch '1' shows
-- the next number on the main window.
create table if not exists RADIOLOGY.tbKRAVOPD (
    CSlip  integer not null default 1,
    Switch text collate nocase default '0'
);
insert or ignore into RADIOLOGY.tbKRAVOPD (rowid, CSlip, Switch) values (1, 1, '0');

-- Rows written for the charge-slip and assessment print-outs, one set per user (employee code).
create table if not exists REPORTS.tbChargeSlip (
    UserID      text collate nocase,
    RefNum      text collate nocase,
    HospNum     text collate nocase,
    IdNum       text collate nocase,
    PatientName text collate nocase,
    RevenueID   text collate nocase,
    ItemID      text collate nocase,
    Description text collate nocase,
    Quantity    real,
    Price       real,
    Amount      real,
    DoctorName  text collate nocase,
    TransDate   datetime
);
create index if not exists REPORTS.ixChargeSlipUser on tbChargeSlip (UserID);

-- Holiday, stat, Sunday and after-hours mark-ups: the percent added to the section's lines.
create table if not exists BUILD_FILE.tbcoMarkup (
    MarkupID    text collate nocase primary key,
    Markup      real not null default 0,
    Description text collate nocase
);

-- OR payments of examinations, marked when a paid (cash) request is saved under its OR number.
create table if not exists RADIOLOGY.tbKRAVCashPayment (
    ORNumber  text collate nocase not null,
    ItemID    text collate nocase not null,
    RevenueID text collate nocase,
    PaidDate  datetime,
    UserID    text collate nocase
);
create index if not exists RADIOLOGY.ixKRAVCashPaymentOR on tbKRAVCashPayment (ORNumber, ItemID);
