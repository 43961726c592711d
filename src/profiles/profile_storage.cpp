/*
 * Keeps profile records in one SQLite table, a row for each id. The whole record is a MessagePack
 * blob, and its id, position and published flag are repeated in columns, so that `list` can filter
 * and sort without decoding. Both calls open a connection of their own and turn SQLite's
 * exceptions into an `Error` before they return.
 */
#include "profiles/profile_storage.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QtGlobal>
#include <nlohmann/json.hpp>

namespace velantor::platform {

// The field names become the keys of the stored map, and reading throws when a key is absent. A
// field added or renamed here therefore makes the rows saved before it undecodable.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ProfileRecord, id, caption, local_path, group, revision, position, published)

namespace {

constexpr int busy_timeout_ms = 5000;

// Only a file that SQLite cannot accept as a sound database gives `parse`. A missing file or a
// lock that outlasts the timeout gives `io`.
Error store_error(const std::string& path, const SQLite::Exception& exception) {
  const bool damaged = exception.getErrorCode() == SQLITE_NOTADB || exception.getErrorCode() == SQLITE_CORRUPT;
  return Error(damaged ? ErrorCode::parse : ErrorCode::io, path + ": " + exception.what());
}

// A bad blob costs only its own record: `list` still returns the row, with its id and an empty
// record.
std::optional<ProfileRecord> decoded(const std::string& message_pack) {
  try {
    return nlohmann::json::from_msgpack(message_pack).get<ProfileRecord>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace

Expected<std::vector<StoredProfile>> ProfileStorage::list(Scope scope) const {
  try {
    // Write access, where the file allows it, lets SQLite roll back what a killed writer left half done.
    const SQLite::Database database(path_, SQLite::OPEN_READWRITE, busy_timeout_ms);
    // Binding 1 makes the condition true for every row, binding 0 leaves it to the column. The id
    // settles the order of equal positions.
    SQLite::Statement query(database, "SELECT id, record FROM profiles WHERE published OR ? ORDER BY position, id");
    query.bind(1, scope == Scope::all || qEnvironmentVariableIsSet("VELANTOR_TEST_MODE_PROFILES") ? 1 : 0);

    std::vector<StoredProfile> profiles;
    while (query.executeStep()) {
      profiles.push_back({query.getColumn(0).getString(), decoded(query.getColumn(1).getString())});
    }
    return profiles;
  } catch (const SQLite::Exception& exception) {
    return tl::unexpected(store_error(path_, exception));
  }
}

Error ProfileStorage::save(const std::vector<ProfileRecord>& records) const {
  try {
    SQLite::Database database(path_, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, busy_timeout_ms);
    // Takes the write lock at once, so a wait for another writer comes before any change. If
    // anything below throws, the destructor rolls back, the new table included.
    SQLite::Transaction transaction(database, SQLite::TransactionBehavior::IMMEDIATE);
    database.exec(
        "CREATE TABLE IF NOT EXISTS profiles "
        "(id TEXT PRIMARY KEY, position INTEGER NOT NULL, published INTEGER NOT NULL, record BLOB NOT NULL)");
    for (const ProfileRecord& record : records) {
      const std::vector<std::uint8_t> message_pack = nlohmann::json::to_msgpack(record);
      // When `records` holds an id twice, the later one stays.
      SQLite::Statement insert(database, "INSERT OR REPLACE INTO profiles VALUES (?, ?, ?, ?)");
      insert.bind(1, record.id);
      insert.bind(2, record.position);
      insert.bind(3, record.published ? 1 : 0);
      insert.bind(4, message_pack.data(), static_cast<int>(message_pack.size()));
      insert.exec();
    }
    transaction.commit();
    return Error();
  } catch (const SQLite::Exception& exception) {
    return store_error(path_, exception);
  }
}

}  // namespace velantor::platform
