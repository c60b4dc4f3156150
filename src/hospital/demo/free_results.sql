-- A demo free-typed result: the transvaginal ultrasound of MALABANAN, JOCELYN answered as free text
-- and not yet verified, so the result inquiry and the verification list have something to show.

insert or ignore into RADIOLOGY.tbKRAVResult (RequestNum, HospNum, IDNum, ExamCode, TransDate, ResultDate, DoctorID, RadCode,
    Interpretation, Remarks, RoomID, FileNum, ControlNum, Examination, EncoderID, EncodedDate) values
    ('1002', '000104513', 'OPD2410-0451', 'WC005', '2024-10-16 09:30:00', '2024-10-16 00:00:00', 'D0210', 'D0107',
     'The uterus is anteverted and normal in size. Both ovaries are unremarkable. No adnexal mass. No free fluid.',
     'Clinical correlation advised.', 'OPD', '10022', '0000000003', 'TRANSVAGINAL ULTRASOUND', 'E1021', '2024-10-16 11:00:00');
