#pragma once

namespace tws {

class Database;

// Brings the schema to the newest version, one migration at a time, each in its own
// transaction with its version number; several servers starting at once take turns.
// Throws DatabaseError.
void migrate(const Database &database);

// The schema version this build writes.
int newestSchemaVersion();

} // namespace tws
