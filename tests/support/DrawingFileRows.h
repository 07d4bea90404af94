// The rows of a table of a drawing file as text, for tests that compare what two saves wrote: each row's
// columns in order, blobs in hex, separated by '|', the rows in the order of their first column. Programs
// that include it link SQLite.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

inline std::vector<std::string> DrawingFileRows(const std::string& path, const char* table)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY 1";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            {
                if (sqlite3_column_type(stmt, c) == SQLITE_BLOB)
                {
                    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c));
                    for (int i = 0; i < sqlite3_column_bytes(stmt, c); ++i)
                    {
                        row += "0123456789abcdef"[bytes[i] >> 4];
                        row += "0123456789abcdef"[bytes[i] & 15];
                    }
                }
                else if (const unsigned char* text = sqlite3_column_text(stmt, c))
                    row += reinterpret_cast<const char*>(text);
                row += '|';
            }
            rows.push_back(row);
        }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}
