-- Assessments (priced quotations made before a patient pays). Their lines are kept in
-- BILLING.tbCashAssessment (see nurse.sql), under the assessment number "WC" + counter.

-- One row: the counter the next assessment number gets.
create table if not exists BILLING.tbAssessmentNum (
    AssessmentNum integer not null default 1
);
insert or ignore into BILLING.tbAssessmentNum (rowid, AssessmentNum) values (1, 1);
