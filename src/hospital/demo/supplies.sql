-- Demo supplies and drugs with their stock and selling price at the central supply (233) and the
-- pharmacy (101).

insert or ignore into BUILD_FILE.tbInvMaster (ItemID, ItemName, Unit, ItemKind, Status) values
    ('100231', 'ULTRASOUND TRANSMISSION GEL 250ML', 'BOT', 'S', 'A'),
    ('100232', 'PROBE COVER, LATEX-FREE', 'PC', 'S', 'A'),
    ('100233', 'EXAMINATION GLOVES, MEDIUM', 'PAIR', 'S', 'A'),
    ('100240', 'STERILE SALINE 0.9% 500ML', 'BOT', 'S', 'A'),
    ('100245', 'SPINAL NEEDLE G22', 'PC', 'S', 'A'),
    ('200310', 'LIDOCAINE 2% 5ML VIAL', 'VIAL', 'D', 'A'),
    ('200311', 'HYOSCINE N-BUTYLBROMIDE 20MG AMPULE', 'AMP', 'D', 'A'),
    ('200399', 'DISCONTINUED ANTISEPTIC SOLUTION', 'BOT', 'D', 'I');

insert or ignore into BUILD_FILE.tbInvStock (LocationID, ItemID, OnHand, SellingPriceIn) values
    ('233', '100231', 48, 185.50),
    ('233', '100232', 300, 35.00),
    ('233', '100233', 520, 18.75),
    ('233', '100240', 80, 95.00),
    ('233', '100245', 25, 310.00),
    ('101', '200310', 60, 72.25),
    ('101', '200311', 40, 128.00),
    ('101', '100240', 30, 98.00),
    ('101', '200399', 5, 50.00);
