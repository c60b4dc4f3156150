-- Demo free-typed results: the transvaginal ultrasound of MALABANAN, JOCELYN answered as free text
-- and not yet verified, so the result inquiry and the verification list have something to show;
-- and the verified pelvic ultrasound of SANTOS, ANALIZA's discharged admission. Each is as a save
-- leaves it: its request line answered, its control number the next under the file number.

insert or ignore into RADIOLOGY.tbKRAVResult (RequestNum, HospNum, IDNum, ExamCode, TransDate, ResultDate, DoctorID, RadCode,
    Interpretation, Remarks, RoomID, FileNum, ControlNum, Examination, EncoderID, EncodedDate) values
    ('1002', '000104513', 'OPD2410-0451', 'WC005', '2024-10-16 09:30:00', '2024-10-16 00:00:00', 'D0210', 'D0107',
     'The uterus is anteverted and normal in size. Both ovaries are unremarkable. No adnexal mass. No free fluid.',
     'Clinical correlation advised.', 'OPD', '10022', '0000000003', 'TRANSVAGINAL ULTRASOUND', 'E1021', '2024-10-16 11:00:00');

insert or ignore into RADIOLOGY.tbKRAVResult (RequestNum, HospNum, IDNum, ExamCode, TransDate, ResultDate, DoctorID, RadCode,
    Interpretation, Remarks, RoomID, FileNum, ControlNum, Examination, EncoderID, EncodedDate, VerifyByID, VerifyDate) values
    ('1101', '000104515', '2409087', 'WC006', '2024-09-04 14:10:00', '2024-09-04 00:00:00', 'D0214', 'D0107',
     'The uterus is anteverted and normal in size. The endometrium is thin. Both ovaries are normal. No adnexal mass.',
     NULL, '301-B', '10023', '0000000004', 'PELVIC ULTRASOUND (GYNECOLOGIC)', 'E1023', '2024-09-04 16:20:00', 'E1023',
     '2024-09-05 08:10:00');
