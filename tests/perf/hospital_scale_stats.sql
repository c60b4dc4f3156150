-- What the indexes of the history tables hold at hospital scale (the benchmark register's
-- statistics): the planner chooses as it would in a hospital's store.
insert into RADIOLOGY.sqlite_stat1 (tbl, idx, stat) values ('tbKRAVRequest', 'ixKRAVRequestRevenue', '1000000 500000 166667 1');
insert into RADIOLOGY.sqlite_stat1 (tbl, idx, stat) values ('tbKRAVRequest', 'ixKRAVRequestIDNum', '1000000 7');
insert into RADIOLOGY.sqlite_stat1 (tbl, idx, stat) values ('tbKRAVRequest', 'ixKRAVRequestPatient', '1000000 7 4 2 2 1 1 1 1 1');
insert into RADIOLOGY.sqlite_stat1 (tbl, idx, stat) values ('tbKRAVRequest', 'ixKRAVRequestRefNum', '1000000 3');
insert into RADIOLOGY.sqlite_stat1 (tbl, idx, stat) values ('tbKRAVRequest', 'ixKRAVRequestSlipDay', '1000000 1370 685 2 2 2 1');
insert into RADIOLOGY.sqlite_stat1 (tbl, idx, stat) values ('tbKRAVRequest', 'ixKRAVRequestNewest', '1000000 500000 2 1 1 1 1');
insert into RADIOLOGY.sqlite_stat1 (tbl, idx, stat) values ('tbKRAVRequest', 'ixKRAVRequestWaiting', '340000 170000 2 1 1');
insert into PATIENT_DATA.sqlite_stat1 (tbl, idx, stat) values ('tbOutPatient', 'ixOutPatientCurrent', '200000 2');
insert into PATIENT_DATA.sqlite_stat1 (tbl, idx, stat) values ('tbOutPatient', 'ixOutPatientCurrentNumber', '50000 1 1');
insert into PATIENT_DATA.sqlite_stat1 (tbl, idx, stat) values ('tbOutPatient', 'ixOutPatientPatient', '200000 1 1 1');
insert into PATIENT_DATA.sqlite_stat1 (tbl, idx, stat) values ('tbOutPatient', 'sqlite_autoindex_tbOutPatient_1', '200000 1');
insert into PATIENT_DATA.sqlite_stat1 (tbl, idx, stat) values ('tbMaster', 'ixMasterNames', '200000 5 2 1 1');
insert into PATIENT_DATA.sqlite_stat1 (tbl, idx, stat) values ('tbMaster', 'sqlite_autoindex_tbMaster_1', '200000 1');
insert into BILLING.sqlite_stat1 (tbl, idx, stat) values ('tbCashAssessment', 'ixCashAssessmentPaid', '1000000 500000 1');
insert into BILLING.sqlite_stat1 (tbl, idx, stat) values ('tbCashAssessment', 'ixCashAssessmentOR', '1000000 6 2');
insert into STATION.sqlite_stat1 (tbl, idx, stat) values ('tbNurseRequest', 'ixNurseRequestIdNum', '100000 2 2');
insert into STATION.sqlite_stat1 (tbl, idx, stat) values ('tbNurseRequest', 'ixNurseRequestPending', '100000 50000 25000');
