-- Demo reference data: a fictional hospital and its obstetric and gynaecologic ultrasound section.

insert or ignore into PATIENT_DATA.tbHospitalInfo (rowid, Company, Address1, Address2, Title, ClientName)
values (1, 'SAINT BRENDALE MEDICAL CENTER', '114 Kalinaw Avenue, Marisol City', 'Tel. (062) 555-0148',
        'DEPARTMENT OF WOMEN''S ULTRASOUND', 'SBMC');

insert or ignore into RADIOLOGY.tbRadioOptions (RevenueID, IncludeDoctorFee) values ('WC', 1);

insert or ignore into RADIOLOGY.tbMRIDefaultRadiologist (rowid, Code, LastName, FirstName, MiddleName)
values (1, 'D0107', 'VALDERAMA', 'CORAZON', 'LIWAYWAY');

insert or ignore into RADIOLOGY.tbRadioResultFormat ("Format", FormatName) values
    ('2', 'OBSTETRIC REPORT'),
    ('3', 'CONGENITAL ANOMALY SCAN'),
    ('4', 'BIOPHYSICAL PROFILE'),
    ('5', 'FIRST TRIMESTER REPORT'),
    ('6', 'GYNECOLOGIC REPORT'),
    ('7', 'GYNECOLOGIC REPORT (HSSG)'),
    ('8', 'TWIN REPORT'),
    ('9', 'TWIN FIRST TRIMESTER REPORT');

insert or ignore into BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Title, Specialty, IsSonologist) values
    ('D0107', 'VALDERAMA', 'CORAZON', 'LIWAYWAY', 'M.D., FPOGS', 'OB-GYN ULTRASOUND', 1),
    ('D0112', 'SANDOVAL', 'REGINA', 'AMPARO', 'M.D.', 'OB-GYN ULTRASOUND', 1),
    ('D0125', 'MACARAEG', 'LEONORA', NULL, 'M.D., DPOGS', 'OB-GYN ULTRASOUND', 1),
    ('D0210', 'BUENCAMINO', 'RAFAEL', 'TOLENTINO', 'M.D.', 'OBSTETRICS AND GYNECOLOGY', 0),
    ('D0214', 'ILUSTRE', 'MARISSA', 'DELA PAZ', 'M.D.', 'OBSTETRICS AND GYNECOLOGY', 0),
    ('D0233', 'QUIMPO', 'ANTONIO', 'SALAZAR', NULL, 'FAMILY MEDICINE', 0),
    ('D0241', 'ESGUERRA', 'TERESITA', 'MANALO', 'M.D.', 'INTERNAL MEDICINE', 0);
