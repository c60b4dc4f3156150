#pragma once
#include <QString>

namespace db {

// Rewrites the plain query texts the windows send, in the hospital server's dialect, into SQLite:
//   RADIOLOGY..tb / Radiology.dbo.tb -> RADIOLOGY.tb      [name]        -> "name"
//   isnull(a,b)   -> ifnull(a,b)                          N'text'       -> 'text'
//   convert(varchar(n), x, 101) -> nestovia_convert(x, 101)   (and convert(datetime, x))
//   delete RADIOLOGY..tb where ... -> delete from ...    select top 5 ... -> select ... limit 5
//   len(x), getdate(): functions of the embedded connection
// Text inside quotes is never touched.
QString rewriteTSql(const QString& text);

// The table of a plain "select ... from one_table [where ...] [order by ...]", as written
// (after rewriting); empty when the query reads more than one table or groups rows.
QString singleTableOf(const QString& rewrittenSelect);

}  // namespace db
