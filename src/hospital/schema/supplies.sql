-- Supplies and drugs, their stock and price at each inventory location, and the stock card that
-- records every movement.

create table if not exists BUILD_FILE.tbInvMaster (
    ItemID      text collate nocase primary key,
    ItemName    text collate nocase,
    Unit        text collate nocase,
    ItemKind    text collate nocase,   -- D drug, S supply
    Status      text collate nocase default 'A'
);
create index if not exists BUILD_FILE.ixInvMasterName on tbInvMaster (ItemName);

create table if not exists BUILD_FILE.tbInvStock (
    LocationID     text collate nocase not null,
    ItemID         text collate nocase not null,
    OnHand         real default 0,
    SellingPriceIn real default 0,    -- price charged to a patient
    primary key (LocationID, ItemID)
);

create table if not exists BUILD_FILE.tbInvStockCard (
    CardID          integer primary key autoincrement,
    HospNum         text collate nocase,
    IdNum           text collate nocase,
    ItemID          text collate nocase,
    TransDate       datetime,
    RefNum          text collate nocase,
    Quantity        real,
    QtyReturned     integer,
    Amount          real,
    UserID          text collate nocase,
    Frequency       text collate nocase,
    Dosage          text collate nocase,
    LocationID      text collate nocase,
    Remarks         text collate nocase,
    RoomID          text collate nocase,
    Discount        integer,
    StockLocation   text collate nocase,
    IssuingLocation text collate nocase,
    RequestNum      text collate nocase,
    MovementKind    text collate nocase,
    PostedDate      datetime
);
create index if not exists BUILD_FILE.ixInvStockCardRef on tbInvStockCard (RefNum, ItemID);
