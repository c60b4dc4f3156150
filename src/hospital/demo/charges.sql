-- Demo charge-slip settings: the counter of a section that has issued slips before, and the
-- hospital's holiday and after-hours mark-ups.

update RADIOLOGY.tbKRAVOPD set CSlip = 1221, Switch = '1' where rowid = 1 and CSlip = 1;

insert or ignore into BUILD_FILE.tbcoMarkup (MarkupID, Markup, Description) values
    ('01', 20, 'HOLIDAY / SUNDAY'),
    ('02', 30, 'STAT REQUEST'),
    ('03', 10, 'AFTER 5 P.M.');
