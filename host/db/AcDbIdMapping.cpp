// The id mapping of deep clones.
#include "db/AcDbIdMapping.h"

// Keeps one pair per source id, so assigning a key again replaces its earlier pair. The first key
// assigned also fixes the original database, which later pairs and deletions leave unchanged;
// until then origDb gives null.
Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair)
{
    if (pair.key().isNull())
        return Acad::eNullObjectId;
    if (m_origDb == nullptr)
        m_origDb = pair.key().database();
    m_pairs[pair.key()] = pair;
    return Acad::eOk;
}

// The caller sets the key first; when it is not found, the pair is left untouched.
bool AcDbIdMapping::compute(AcDbIdPair& pair) const
{
    auto it = m_pairs.find(pair.key());
    if (it == m_pairs.end())
        return false;
    pair = it->second;
    return true;
}

bool AcDbIdMapping::del(AcDbObjectId key)
{
    return m_pairs.erase(key) != 0;
}

Acad::ErrorStatus AcDbIdMapping::destDb(AcDbDatabase*& db) const
{
    db = m_destDb;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbIdMapping::setDestDb(AcDbDatabase* db)
{
    m_destDb = db;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbIdMapping::origDb(AcDbDatabase*& db) const
{
    db = m_origDb;
    return Acad::eOk;
}
