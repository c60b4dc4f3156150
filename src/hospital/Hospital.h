#pragma once

// The embedded stand-in of the hospital databases: the schema and demo data of every database,
// created on first use, and the stored procedures, which register themselves.
namespace hospital {

enum class Data { SchemaOnly, Demo };

// Makes every embedded connection opened from now on carry the hospital's schema, and the demo
// data when asked. Run once, before the first connection.
void install(Data data = Data::Demo);

}  // namespace hospital
