-- The users of the login component. PasswordHash holds a salted, slow hash in the text form that
-- carries its own parameters; the password itself is never stored.

create table if not exists PASSWORD.tbUserAccount (
    UserID       text collate nocase primary key,
    PasswordHash text not null,
    EmployeeCode text collate nocase,
    EmployeeName text collate nocase,
    Initial      text collate nocase,
    Active       bit default 1,
    CreatedDate  datetime
);
