-- Paid (cash) assessments: the priced quotation lines of a patient, with the OR number once the
-- cashier has been paid. The request-form list marks Printed ('Y') on the lines of one hospital
-- number and OR number once their request form was printed.

create table if not exists BILLING.tbCashAssessment (
    AssessNum   text collate nocase,            -- the assessment (quotation) number
    RefNum      text collate nocase generated always as (AssessNum) virtual,  -- the same, by its other name
    PatientName text collate nocase,            -- "LAST, FIRST MIDDLE" as the assessment was saved
    Department  text collate nocase,            -- the line's own department (section, "OX", "MD", a supplier)
    DoctorName  text collate nocase,
    HospNum     text collate nocase,
    IdNum       text collate nocase,            -- out-patient number, or CASH for a walk-in
    RevenueID   text collate nocase,            -- the section the line belongs to
    ItemID      text collate nocase,
    Description text collate nocase,
    Quantity    real default 1,
    Amount      real default 0,
    DoctorID    text collate nocase,            -- requesting doctor
    AssessDate  datetime,
    Ornumber    text collate nocase,            -- OR number of the payment ("OR..."); empty while unpaid
    ORDate      datetime,
    UserID      text collate nocase,
    Status      text collate nocase,
    Printed     text collate nocase             -- 'Y' once the request form was printed
);
create index if not exists BILLING.ixCashAssessmentOR on tbCashAssessment (HospNum, Ornumber);
-- The request-form list finds the week's paid assessments by their payment (or assessment) date.
create index if not exists BILLING.ixCashAssessmentPaid on tbCashAssessment (RevenueID, coalesce(ORDate, AssessDate));
-- The cash list and its take-overs read only what is pending, by the number it is under: the
-- section's pending lines apart from the history (the same test as the procedures' own), and an
-- O.R. or assessment number's lines.
create index if not exists BILLING.ixCashAssessmentPending on tbCashAssessment (RevenueID, HospNum)
    where coalesce(Status, '') not in ('C', 'T');
create index if not exists BILLING.ixCashAssessmentORNumber on tbCashAssessment (Ornumber, ItemID);
create index if not exists BILLING.ixCashAssessmentAssessNum on tbCashAssessment (AssessNum, ItemID);
